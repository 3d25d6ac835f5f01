#pragma once

// An in-memory tree of keys holding typed values: what the program keeps of
// its settings between runs.  Files, sessions and locations are built on it
// (RegistryFile.h, Registry.h).
//
// Key paths name keys from the top, components separated by '\'
// ("SOFTWARE\Ardenit\Tolvane\EspPolInternet"); one leading or trailing '\'
// is ignored; an empty component, one longer than 255 bytes or more than
// 512 components make the path invalid.  The empty path is
// the top itself, which holds keys but no values.  Key and value names are
// compared ignoring ASCII case and keep the case they were created with.
// Strings are bytes: the store neither knows nor changes their code page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

enum class ValueKind : std::uint8_t { Integer, String, Binary };

struct Value {
    ValueKind kind = ValueKind::Integer;
    std::int32_t integer = 0;  // Integer
    std::string bytes;         // String and Binary

    static Value ofInteger(std::int32_t v) { return {ValueKind::Integer, v, {}}; }
    static Value ofString(std::string_view s) { return {ValueKind::String, 0, std::string(s)}; }
    static Value ofBinary(std::string_view b) { return {ValueKind::Binary, 0, std::string(b)}; }
    bool operator==(const Value&) const = default;
};

// Whether two names are the same key or value name.
bool sameName(std::string_view a, std::string_view b);

// The components of a key path; nullopt when it is invalid.
std::optional<std::vector<std::string_view>> splitKeyPath(std::string_view path);

class RegistryStore {
public:
    RegistryStore();
    RegistryStore(const RegistryStore& other);
    RegistryStore& operator=(const RegistryStore& other);
    RegistryStore(RegistryStore&&) noexcept;
    RegistryStore& operator=(RegistryStore&&) noexcept;
    ~RegistryStore();

    bool keyExists(std::string_view path) const;
    // Creates the key and its missing parents; true also when it existed.
    // False only for an invalid path.
    bool createKey(std::string_view path);
    // Removes the key with its sub-keys and values; false when it does not
    // exist or is the top.
    bool deleteKey(std::string_view path);
    // Names in the order they were created; empty for a missing key.
    std::vector<std::string> subKeyNames(std::string_view path) const;
    std::vector<std::string> valueNames(std::string_view path) const;

    bool valueExists(std::string_view path, std::string_view name) const;
    // nullptr when the key or the value does not exist.
    const Value* findValue(std::string_view path, std::string_view name) const;
    // Each is nullopt when the value is missing or of another kind.
    std::optional<std::int32_t> readInteger(std::string_view path, std::string_view name) const;
    std::optional<std::string> readString(std::string_view path, std::string_view name) const;
    std::optional<std::string> readBinary(std::string_view path, std::string_view name) const;

    // Writes into an existing key (a value of the same name is replaced,
    // whatever its kind); false when the key does not exist or is the top.
    bool writeValue(std::string_view path, std::string_view name, Value value);
    bool writeInteger(std::string_view path, std::string_view name, std::int32_t v);
    bool writeString(std::string_view path, std::string_view name, std::string_view s);
    bool writeBinary(std::string_view path, std::string_view name, std::string_view b);
    // False when the value does not exist.
    bool deleteValue(std::string_view path, std::string_view name);

    // Equal trees: the same keys, names and values in the same order.
    bool operator==(const RegistryStore& other) const;

private:
    struct Node;
    const Node* find(std::string_view path) const;
    Node* find(std::string_view path);

    std::unique_ptr<Node> top_;
};

}  // namespace registry
