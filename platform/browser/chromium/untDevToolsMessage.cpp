/*
 * Wraps a parsed JSON message in typed readers that check a value's type before handing it out.
 * Field and Items step down into the message, and each step returns a new DevToolsValue that
 * shares ownership of the whole message, points at one node in it and carries a longer path. A
 * failed check goes through Error, which logs the path with the reason and builds the exception
 * that the reader throws.
 */
#include "untDevToolsMessage.h"

#include <climits>
#include <cmath>
#include <cstdio>

using nlohmann::json;

namespace {

const char* kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

}  // namespace

void WriteDevToolsLog(const DevToolsLog* log, const std::string& line) {
    // Both tests matter: the pointer may be null, and calling an empty std::function would throw
    // std::bad_function_call.
    if (log && *log) {
        (*log)(line);
    } else {
        std::fprintf(stderr, "velquor: browser: %s\n", line.c_str());
    }
}

// value_ points into the JSON that root_ owns, so root_ must stay declared before value_, because
// members are initialized in declaration order.
DevToolsValue::DevToolsValue(json message, std::string path, std::shared_ptr<const DevToolsLog> log)
    : root_(std::make_shared<const json>(std::move(message))), value_(root_.get()), path_(std::move(path)),
      log_(std::move(log)) {}

// Logs at once but only returns the exception, so calling it without throw still leaves a line in
// the log.
DevToolsProtocolError DevToolsValue::Error(const std::string& what) const {
    const std::string line = "protocol error: " + path_ + " " + what;
    WriteDevToolsLog(log_.get(), line);
    return DevToolsProtocolError(line);
}

const DevToolsValue& DevToolsValue::Object() const {
    if (!value_->is_object()) throw Error(std::string("is ") + kindOf(*value_) + ", not an object");
    return *this;
}

// A field set to null counts as absent here, while Field returns it and leaves the typed reader to
// reject it.
bool DevToolsValue::Has(const char* name) const {
    Object();
    const auto it = value_->find(name);
    return it != value_->end() && !it->is_null();
}

DevToolsValue DevToolsValue::Field(const char* name) const {
    Object();
    const auto it = value_->find(name);
    if (it == value_->end()) throw Error(std::string("has no ") + name);
    return DevToolsValue(root_, &*it, path_ + "." + name, log_);
}

std::optional<DevToolsValue> DevToolsValue::OptionalField(const char* name) const {
    if (!Has(name)) return std::nullopt;
    return Field(name);
}

std::string DevToolsValue::String() const {
    if (!value_->is_string()) throw Error(std::string("is ") + kindOf(*value_) + ", not a string");
    return value_->get<std::string>();
}

long long DevToolsValue::Integer() const {
    if (value_->is_number_integer()) return value_->get<long long>();
    if (value_->is_number_unsigned() && value_->get<unsigned long long>() <= static_cast<unsigned long long>(LLONG_MAX))
        return static_cast<long long>(value_->get<unsigned long long>());
    // A whole number sent as a floating value is still a whole number.
    if (value_->is_number_float()) {
        const double d = value_->get<double>();
        // 3.0 gives 3, while 3.5 falls through to the error. Below 9.0e15 a double still holds
        // each whole number exactly, so the cast loses nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
    }
    throw Error(std::string("is ") + kindOf(*value_) + ", not an integer");
}

std::size_t DevToolsValue::Index() const {
    const long long n = Integer();
    // Checked before the cast, which would turn -1 into the largest std::size_t.
    if (n < 0) throw Error("is negative");
    return static_cast<std::size_t>(n);
}

double DevToolsValue::Number() const {
    if (!value_->is_number()) throw Error(std::string("is ") + kindOf(*value_) + ", not a number");
    const double d = value_->get<double>();
    if (!std::isfinite(d)) throw Error("is not a finite number");
    return d;
}

bool DevToolsValue::Boolean() const {
    if (!value_->is_boolean()) throw Error(std::string("is ") + kindOf(*value_) + ", not a boolean");
    return value_->get<bool>();
}

std::vector<DevToolsValue> DevToolsValue::Items() const {
    if (!value_->is_array()) throw Error(std::string("is ") + kindOf(*value_) + ", not an array");
    std::vector<DevToolsValue> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.push_back(DevToolsValue(root_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]", log_));
    return items;
}

// The fallback covers a missing or null field only; a number there still throws.
std::string DevToolsValue::StringOr(const char* name, const std::string& fallback) const {
    const auto field = OptionalField(name);
    return field ? field->String() : fallback;
}
