#pragma once

// The program's two hives of settings: the current user's, read and
// written, and the machine-wide one, only read (an administrator's
// defaults).  Each lives in one file (RegistryFile.h):
//   current user:  $XDG_CONFIG_HOME/velquor/registry.reg (default ~/.config)
//   local machine: /etc/xdg/velquor/registry.reg
// Tests and special set-ups point both elsewhere with setRegistryLocations.
//
// A RegistrySession is a view of one hive: the file is read when the
// session opens, changes are kept in the session, and commit() writes all of
// them as one atomic replacement of the file.  commit() applies the changes
// to the file as it is at that moment (re-read under a lock), so two
// sessions, or two running programs, only override each other's values
// where they changed the same ones.  A failed commit leaves the file as it
// was and the changes pending.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RegistryFile.h"
#include "RegistryStore.h"

namespace registry {

enum class RegistryRoot { CurrentUser, LocalMachine };

struct RegistryLocations {
    std::filesystem::path currentUser;   // empty: no place for the user's hive
    std::filesystem::path localMachine;  // empty: no machine-wide hive
};

// The locations the environment gives now (XDG_CONFIG_HOME, else HOME).
RegistryLocations defaultRegistryLocations();
// The locations in use: the ones set last, else the defaults.
RegistryLocations registryLocations();
void setRegistryLocations(RegistryLocations locations);
void resetRegistryLocations();

class RegistrySession {
public:
    // A session on a hive.  A missing file is an empty hive.  Fails (with
    // the reason in message) when the hive has no location, its file cannot
    // be read, or a writable session is asked of the machine-wide hive.
    static std::optional<RegistrySession> open(RegistryRoot root, bool readOnly,
                                               std::string* message = nullptr);

    RegistryRoot root() const { return root_; }
    bool readOnly() const { return readOnly_; }
    // The hive as read, with this session's changes applied.
    const RegistryStore& store() const { return store_; }
    // Lines of the file that could not be read when the session opened, and
    // the message for the user about them ("" when there are none).
    const std::vector<SkippedLine>& skippedLines() const { return skipped_; }
    std::string damageReport() const;

    // Changes; each fails on a read-only session and where the store's own
    // call fails (see RegistryStore).
    bool createKey(std::string_view path);
    bool deleteKey(std::string_view path);
    bool writeValue(std::string_view path, std::string_view name, Value value);
    bool writeInteger(std::string_view path, std::string_view name, std::int32_t v);
    bool writeString(std::string_view path, std::string_view name, std::string_view s);
    bool writeBinary(std::string_view path, std::string_view name, std::string_view b);
    bool deleteValue(std::string_view path, std::string_view name);

    bool hasChanges() const { return !changes_.empty(); }
    // Writes the pending changes; nothing to write is a success.  After a
    // success the session shows the file as written.
    SaveOutcome commit();
    // Forgets the pending changes and shows the hive as read at opening.
    void discard();

private:
    struct Change {
        enum class Kind { CreateKey, DeleteKey, WriteValue, DeleteValue } kind;
        std::string path;
        std::string name;
        Value value;
    };

    RegistrySession(RegistryRoot root, bool readOnly, std::filesystem::path file);
    bool record(Change change);
    static void apply(RegistryStore& store, const Change& change);

    RegistryRoot root_;
    bool readOnly_;
    std::filesystem::path file_;
    RegistryStore opened_;  // as read
    RegistryStore store_;   // as read plus changes_
    std::vector<SkippedLine> skipped_;
    std::vector<Change> changes_;
};

}  // namespace registry
