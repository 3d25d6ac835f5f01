/*
 * Keeps a tree of named keys and typed values in memory and answers every lookup by splitting a
 * path and walking down from the top node one component at a time. Each node holds its children
 * and values in creation order beside hash indexes keyed by lowered names, and the node helpers
 * change list and index together. Public reads go through find and then findValue; typed writes
 * build a Value and meet in writeValue, which needs the key to have been created first. Copies
 * duplicate the whole tree, so two stores share no nodes.
 */
#include "RegistryStore.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace registry {

namespace {

// Bounds of a key path, as generous as any settings need; deeper paths from
// a damaged file would only cost stack in the recursive walks.
constexpr std::size_t kDeepestPath = 512;
constexpr std::size_t kLongestKeyName = 255;

// Works on the byte alone, independent of locale. Bytes above 0x7F pass unchanged, so accented
// letters that differ in case remain different names.
char asciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& ch : out) ch = asciiLower(ch);
    return out;
}

}  // namespace

// A key with its sub-keys and values in the order they were created, each
// also found by its name without regard to case: a damaged or hostile file
// may hold hundreds of thousands of them, and a search down the list would
// make reading it cost the square of its size.
struct RegistryStore::Node {
    // The spelling given at creation; lookups use the lowered form held in the parent's index.
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    // Pointers stay valid when children grows, because the vector moves the owning unique_ptrs and
    // not the nodes themselves.
    std::unordered_map<std::string, Node*> childByName;  // lowered name
    std::vector<std::pair<std::string, Value>> values;
    // Holds positions rather than pointers, since values stores its pairs directly and they move
    // when it grows.
    std::unordered_map<std::string, std::size_t> valueByName;  // lowered name -> index

    // The value index can be copied as it is because positions mean the same in the copy. The
    // child index cannot: its pointers lead into the source tree, so addChild rebuilds it from the
    // cloned children.
    std::unique_ptr<Node> clone() const {
        auto copy = std::make_unique<Node>();
        copy->name = name;
        copy->values = values;
        copy->valueByName = valueByName;
        copy->children.reserve(children.size());
        for (const auto& child : children) copy->addChild(child->clone());
        return copy;
    }

    Node* child(std::string_view childName) const {
        const auto it = childByName.find(lowered(childName));
        return it == childByName.end() ? nullptr : it->second;
    }
    // The node's name must be set before this call, as it becomes the index key. Callers make sure
    // the name is not there yet: emplace would keep the old entry, leaving the new node in the
    // list but out of reach by name.
    Node* addChild(std::unique_ptr<Node> node) {
        Node* added = node.get();
        childByName.emplace(lowered(added->name), added);
        children.push_back(std::move(node));
        return added;
    }
    bool removeChild(std::string_view childName) {
        const auto it = childByName.find(lowered(childName));
        if (it == childByName.end()) return false;
        const Node* gone = it->second;
        // The index entry goes first, while the node it points to still exists; erasing from
        // children then destroys the node and its whole subtree.
        childByName.erase(it);
        children.erase(std::find_if(children.begin(), children.end(),
                                    [&](const auto& c) { return c.get() == gone; }));
        return true;
    }

    // nullptr when there is no value of that name.
    Value* value(std::string_view valueName) {
        // The pointer returned leads into the values vector, so adding or removing a value in this
        // key can invalidate it.
        const auto it = valueByName.find(lowered(valueName));
        return it == valueByName.end() ? nullptr : &values[it->second].second;
    }
    const Value* value(std::string_view valueName) const {
        const auto it = valueByName.find(lowered(valueName));
        return it == valueByName.end() ? nullptr : &values[it->second].second;
    }
    void addValue(std::string_view valueName, Value v) {
        // The size before the append is the position the new value will take.
        valueByName.emplace(lowered(valueName), values.size());
        values.emplace_back(std::string(valueName), std::move(v));
    }
    bool removeValue(std::string_view valueName) {
        const auto it = valueByName.find(lowered(valueName));
        if (it == valueByName.end()) return false;
        const std::size_t index = it->second;
        valueByName.erase(it);
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
        // Later values have moved down one place. With A, B, C at 0, 1, 2, removing B leaves C at
        // 1, so its index entry drops from 2 to 1.
        for (auto& entry : valueByName)
            if (entry.second > index) --entry.second;
        return true;
    }

    // Stricter than lookup: names must match in case and order too. The indexes are not compared,
    // as they follow from the lists.
    bool operator==(const Node& other) const {
        if (name != other.name || values != other.values || children.size() != other.children.size())
            return false;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (!(*children[i] == *other.children[i])) return false;
        return true;
    }
};

bool sameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many bytes from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The parts are views into the caller's text and must not outlive it. One separator is dropped at
// each end, so "\A\B\" gives A and B, while "A\\" with two trailing separators leaves an empty
// last component and is invalid.
std::optional<std::vector<std::string_view>> splitKeyPath(std::string_view path) {
    if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    std::vector<std::string_view> parts;
    // An empty list is a valid result meaning the top, distinct from nullopt.
    if (path.empty()) return parts;
    while (true) {
        const std::size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
        // Checked before the push, so 512 components pass and the 513th is refused.
        if (part.empty() || part.size() > kLongestKeyName || parts.size() == kDeepestPath)
            return std::nullopt;
        parts.push_back(part);
        if (cut == std::string_view::npos) return parts;
        path.remove_prefix(cut + 1);
    }
}

RegistryStore::RegistryStore() : top_(std::make_unique<Node>()) {}
RegistryStore::RegistryStore(const RegistryStore& other) : top_(other.top_->clone()) {}
RegistryStore& RegistryStore::operator=(const RegistryStore& other) {
    // The clone is finished before the old tree is released, so a failed allocation leaves this
    // store unchanged.
    if (this != &other) top_ = other.top_->clone();
    return *this;
}
// A moved-from store is left empty, never without its top.
RegistryStore::RegistryStore(RegistryStore&& other) noexcept
    : top_(std::exchange(other.top_, std::make_unique<Node>())) {}
RegistryStore& RegistryStore::operator=(RegistryStore&& other) noexcept {
    if (this != &other) top_ = std::exchange(other.top_, std::make_unique<Node>());
    return *this;
}
// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares it.
RegistryStore::~RegistryStore() = default;

const RegistryStore::Node* RegistryStore::find(std::string_view path) const {
    const auto parts = splitKeyPath(path);
    if (!parts) return nullptr;
    const Node* node = top_.get();
    for (std::string_view part : *parts) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

RegistryStore::Node* RegistryStore::find(std::string_view path) {
    // as_const selects the const overload; without it this function would call itself. Casting the
    // result back is sound because this store is not const here.
    return const_cast<Node*>(std::as_const(*this).find(path));
}

bool RegistryStore::keyExists(std::string_view path) const { return find(path) != nullptr; }

bool RegistryStore::createKey(std::string_view path) {
    // The whole path is checked before any node is made, so an invalid one creates no parents. The
    // empty path creates nothing and succeeds.
    const auto parts = splitKeyPath(path);
    if (!parts) return false;
    Node* node = top_.get();
    for (std::string_view part : *parts) {
        Node* next = node->child(part);
        if (!next) {
            auto created = std::make_unique<Node>();
            created->name = std::string(part);
            next = node->addChild(std::move(created));
        }
        node = next;
    }
    return true;
}

bool RegistryStore::deleteKey(std::string_view path) {
    const auto parts = splitKeyPath(path);
    if (!parts || parts->empty()) return false;
    Node* parent = top_.get();
    // Stops one short of the end, at the parent, since only the parent can unlink the key. For
    // A\B\C it walks to B and removes C there.
    for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
        parent = parent->child((*parts)[i]);
        if (!parent) return false;
    }
    return parent->removeChild(parts->back());
}

std::vector<std::string> RegistryStore::subKeyNames(std::string_view path) const {
    std::vector<std::string> names;
    if (const Node* node = find(path))
        for (const auto& c : node->children) names.push_back(c->name);
    return names;
}

std::vector<std::string> RegistryStore::valueNames(std::string_view path) const {
    std::vector<std::string> names;
    if (const Node* node = find(path))
        for (const auto& v : node->values) names.push_back(v.first);
    return names;
}

bool RegistryStore::valueExists(std::string_view path, std::string_view name) const {
    return findValue(path, name) != nullptr;
}

const Value* RegistryStore::findValue(std::string_view path, std::string_view name) const {
    const Node* node = find(path);
    return node ? node->value(name) : nullptr;
}

std::optional<std::int32_t> RegistryStore::readInteger(std::string_view path,
                                                       std::string_view name) const {
    const Value* v = findValue(path, name);
    // No conversion between kinds: a string "3" gives nullopt here.
    if (!v || v->kind != ValueKind::Integer) return std::nullopt;
    return v->integer;
}

std::optional<std::string> RegistryStore::readString(std::string_view path,
                                                     std::string_view name) const {
    const Value* v = findValue(path, name);
    if (!v || v->kind != ValueKind::String) return std::nullopt;
    return v->bytes;
}

std::optional<std::string> RegistryStore::readBinary(std::string_view path,
                                                     std::string_view name) const {
    const Value* v = findValue(path, name);
    if (!v || v->kind != ValueKind::Binary) return std::nullopt;
    return v->bytes;
}

bool RegistryStore::writeValue(std::string_view path, std::string_view name, Value value) {
    Node* node = find(path);
    if (!node || node == top_.get()) return false;
    // The field the kind does not use is reset, because Value equality compares both fields and
    // leftovers would make equal settings differ.
    if (value.kind == ValueKind::Integer) value.bytes.clear();
    else value.integer = 0;
    if (Value* existing = node->value(name))
        *existing = std::move(value);  // keeps the name's first spelling
    else
        node->addValue(name, std::move(value));
    return true;
}

bool RegistryStore::writeInteger(std::string_view path, std::string_view name, std::int32_t v) {
    return writeValue(path, name, Value::ofInteger(v));
}

bool RegistryStore::writeString(std::string_view path, std::string_view name, std::string_view s) {
    return writeValue(path, name, Value::ofString(s));
}

bool RegistryStore::writeBinary(std::string_view path, std::string_view name, std::string_view b) {
    return writeValue(path, name, Value::ofBinary(b));
}

bool RegistryStore::deleteValue(std::string_view path, std::string_view name) {
    Node* node = find(path);
    // The empty path finds the top, which holds no values, so the result is false.
    return node && node->removeValue(name);
}

bool RegistryStore::operator==(const RegistryStore& other) const { return *top_ == *other.top_; }

}  // namespace registry
