#pragma once

// Reading what the browser sent.  Every field is checked against the type
// the protocol gives it before it is used: a field that is missing, null or
// of another type makes the message a protocol error, which is logged once
// (where it is found) and thrown as BrowserError to the caller of that
// call, like any other failure of the browser.  Nothing the browser sends
// can end the program.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "untBrowserInt.h"

// Where the browser layer tells what went wrong; empty: standard error.
using DevToolsLog = std::function<void(const std::string& line)>;

// A message of the browser that does not fit the protocol.
class DevToolsProtocolError : public BrowserError {
public:
    using BrowserError::BrowserError;
};

// A value in a message, with the path that names it in errors
// ("Target.getTargets.targetInfos[1].title").  Values taken from it keep
// the message alive.
class DevToolsValue {
public:
    DevToolsValue(nlohmann::json message, std::string path, std::shared_ptr<const DevToolsLog> log);

    const nlohmann::json& Json() const { return *value_; }
    const std::string& Path() const { return path_; }

    // The field Name of this object; throws when this is no object or the
    // field is missing.
    DevToolsValue Field(const char* name) const;
    // The field when it is there (and not null); throws when this is no
    // object.
    std::optional<DevToolsValue> OptionalField(const char* name) const;
    bool Has(const char* name) const;

    std::string String() const;
    long long Integer() const;
    // An integer from 0 up.
    std::size_t Index() const;
    double Number() const;
    bool Boolean() const;
    // The items of an array.
    std::vector<DevToolsValue> Items() const;
    // This value, which must be an object.
    const DevToolsValue& Object() const;

    // A string field that may be missing: Fallback then.
    std::string StringOr(const char* name, const std::string& fallback) const;

    // Logs What about this value and returns the error to throw.
    DevToolsProtocolError Error(const std::string& what) const;

private:
    DevToolsValue(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value, std::string path,
                  std::shared_ptr<const DevToolsLog> log)
        : root_(std::move(root)), value_(value), path_(std::move(path)), log_(std::move(log)) {}
    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
    std::string path_;
    std::shared_ptr<const DevToolsLog> log_;
};

// Writes Line to the log, or to standard error when there is none.
void WriteDevToolsLog(const DevToolsLog* log, const std::string& line);
