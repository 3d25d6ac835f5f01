#include "RegistryStore.h"

#include <algorithm>
#include <utility>

namespace registry {

namespace {

// Bounds of a key path, as generous as any settings need; deeper paths from
// a damaged file would only cost stack in the recursive walks.
constexpr std::size_t kDeepestPath = 512;
constexpr std::size_t kLongestKeyName = 255;

char asciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

struct RegistryStore::Node {
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::pair<std::string, Value>> values;

    std::unique_ptr<Node> clone() const {
        auto copy = std::make_unique<Node>();
        copy->name = name;
        copy->values = values;
        copy->children.reserve(children.size());
        for (const auto& child : children) copy->children.push_back(child->clone());
        return copy;
    }

    Node* child(std::string_view childName) const {
        for (const auto& c : children)
            if (sameName(c->name, childName)) return c.get();
        return nullptr;
    }

    auto valueIt(std::string_view valueName) {
        return std::find_if(values.begin(), values.end(),
                            [&](const auto& v) { return sameName(v.first, valueName); });
    }
    auto valueIt(std::string_view valueName) const {
        return std::find_if(values.begin(), values.end(),
                            [&](const auto& v) { return sameName(v.first, valueName); });
    }

    bool operator==(const Node& other) const {
        if (name != other.name || values != other.values || children.size() != other.children.size())
            return false;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (!(*children[i] == *other.children[i])) return false;
        return true;
    }
};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::optional<std::vector<std::string_view>> splitKeyPath(std::string_view path) {
    if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    std::vector<std::string_view> parts;
    if (path.empty()) return parts;
    while (true) {
        const std::size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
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
    return const_cast<Node*>(std::as_const(*this).find(path));
}

bool RegistryStore::keyExists(std::string_view path) const { return find(path) != nullptr; }

bool RegistryStore::createKey(std::string_view path) {
    const auto parts = splitKeyPath(path);
    if (!parts) return false;
    Node* node = top_.get();
    for (std::string_view part : *parts) {
        Node* next = node->child(part);
        if (!next) {
            auto created = std::make_unique<Node>();
            created->name = std::string(part);
            next = created.get();
            node->children.push_back(std::move(created));
        }
        node = next;
    }
    return true;
}

bool RegistryStore::deleteKey(std::string_view path) {
    const auto parts = splitKeyPath(path);
    if (!parts || parts->empty()) return false;
    Node* parent = top_.get();
    for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
        parent = parent->child((*parts)[i]);
        if (!parent) return false;
    }
    auto& siblings = parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& c) { return sameName(c->name, parts->back()); });
    if (it == siblings.end()) return false;
    siblings.erase(it);
    return true;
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
    if (!node) return nullptr;
    const auto it = node->valueIt(name);
    return it == node->values.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> RegistryStore::readInteger(std::string_view path,
                                                       std::string_view name) const {
    const Value* v = findValue(path, name);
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
    if (value.kind == ValueKind::Integer) value.bytes.clear();
    else value.integer = 0;
    const auto it = node->valueIt(name);
    if (it != node->values.end())
        it->second = std::move(value);  // keeps the name's first spelling
    else
        node->values.emplace_back(std::string(name), std::move(value));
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
    if (!node) return false;
    const auto it = node->valueIt(name);
    if (it == node->values.end()) return false;
    node->values.erase(it);
    return true;
}

bool RegistryStore::operator==(const RegistryStore& other) const { return *top_ == *other.top_; }

}  // namespace registry
