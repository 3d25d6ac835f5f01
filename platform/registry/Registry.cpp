/*
 * Keeps the settings hives usable by several programs at once. A session loads its hive into two
 * stores, a baseline and a working copy; each mutator goes through record(), which tries the
 * change on the working copy and queues it only if that succeeds. commit() then takes the lock,
 * loads the file afresh, replays the queue on that fresh store and saves it, so the working copy
 * itself is not what gets written. The locations are process-wide state behind a mutex, and are
 * consulted when a session opens, not afterwards.
 */
#include "Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

namespace registry {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgramFolder = "velquor";
constexpr std::string_view kHiveFile = "registry.reg";
constexpr std::string_view kMachineConfigFolder = "/etc/xdg";

// Guards gLocations, the only state here shared by all sessions of the process.
std::mutex gLocationsMutex;
// Empty means no override: registryLocations() then works out the defaults on each call.
std::optional<RegistryLocations> gLocations;

// Holds an advisory lock on "<hive>.lock" so that two programs committing
// at once take turns; released when it goes out of scope.
class HiveLock {
public:
    // The lock sits on a separate file because a save renames a new file over the hive: a lock on
    // the hive itself would stay with the replaced file, and the next program would lock the new
    // one without waiting. The constructor does not throw on a failed open or lock; callers check
    // held() and read message().
    explicit HiveLock(const fs::path& hive) {
        const fs::path lockFile = hive.string() + ".lock";
        // flock belongs to the open file description, so a child program inheriting the descriptor
        // would keep the lock after this object closed it. O_CLOEXEC prevents that.
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            message_ = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            message_ = "not a regular file: " + lockFile.string();
            ::close(fd_);
            fd_ = -1;
            return;
        }
        // Waits as long as another holder has the lock; a signal only interrupts the wait, so
        // EINTR tries again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            message_ = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // A copy would share the descriptor, and the first destructor to run would release the lock
    // under the other.
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& message() const { return message_; }

private:
    // Negative whenever the lock is not held; every failure path in the constructor restores this,
    // and the destructor relies on it.
    int fd_ = -1;
    std::string message_;
};

}  // namespace

// An unset, empty or relative XDG_CONFIG_HOME falls through to HOME. With only HOME=/home/u set,
// the user's hive lies under /home/u/.config. When neither is an absolute path, currentUser stays
// empty, which open() turns into an error.
RegistryLocations defaultRegistryLocations() {
    RegistryLocations locations;
    fs::path config;
    // A relative XDG_CONFIG_HOME is invalid by definition and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        config = fs::path(home) / ".config";
    }
    if (!config.empty()) locations.currentUser = config / kProgramFolder / kHiveFile;
    locations.localMachine = fs::path(kMachineConfigFolder) / kProgramFolder / kHiveFile;
    return locations;
}

// Returns a copy, so the caller can use it after the mutex is released while another thread sets
// new locations.
RegistryLocations registryLocations() {
    std::lock_guard lock(gLocationsMutex);
    return gLocations ? *gLocations : defaultRegistryLocations();
}

// Sessions already open keep the path they copied when they opened.
void setRegistryLocations(RegistryLocations locations) {
    std::lock_guard lock(gLocationsMutex);
    gLocations = std::move(locations);
}

void resetRegistryLocations() {
    std::lock_guard lock(gLocationsMutex);
    gLocations.reset();
}

RegistrySession::RegistrySession(RegistryRoot root, bool readOnly, fs::path file)
    : root_(root), readOnly_(readOnly), file_(std::move(file)) {}

std::optional<RegistrySession> RegistrySession::open(RegistryRoot root, bool readOnly,
                                                     std::string* message) {
    auto fail = [&](std::string why) -> std::optional<RegistrySession> {
        if (message) *message = std::move(why);
        return std::nullopt;
    };
    // Refused before any file is touched, so this holds even where the machine-wide file does not
    // exist.
    if (root == RegistryRoot::LocalMachine && !readOnly)
        return fail("the machine-wide settings are read-only");
    const RegistryLocations locations = registryLocations();
    const fs::path& file =
        root == RegistryRoot::CurrentUser ? locations.currentUser : locations.localMachine;
    if (file.empty()) return fail("no place for the settings file (HOME is not set)");
    LoadedRegistry loaded = loadRegistryFile(file);
    // Only Unreadable stops the opening. Missing passes through with an empty store, which is how
    // a first run starts.
    if (loaded.status == LoadStatus::Unreadable) return fail(loaded.message);
    RegistrySession session(root, readOnly, file);
    // Both stores start equal: opened_ is what discard() goes back to, store_ is what record()
    // changes.
    session.opened_ = std::move(loaded.store);
    session.store_ = session.opened_;
    session.skipped_ = std::move(loaded.skipped);
    return session;
}

// Replays one recorded change on a freshly loaded store. The results are ignored on purpose of
// merging: a key or value this session deleted may already be gone from the file, and the outcome
// is then the wanted one.
void RegistrySession::apply(RegistryStore& store, const Change& change) {
    switch (change.kind) {
        case Change::Kind::CreateKey:
            store.createKey(change.path);
            break;
        case Change::Kind::DeleteKey:
            store.deleteKey(change.path);
            break;
        case Change::Kind::WriteValue:
            // Another writer may have removed the key since this session
            // read it; the value still goes where this session put it.
            store.createKey(change.path);
            store.writeValue(change.path, change.name, change.value);
            break;
        case Change::Kind::DeleteValue:
            store.deleteValue(change.path, change.name);
            break;
    }
}

// Tries the change on store_ first and queues it only on success, so changes_ holds nothing the
// store refused. The order of the queue is the order of the calls.
bool RegistrySession::record(Change change) {
    if (readOnly_) return false;
    bool done = false;
    switch (change.kind) {
        case Change::Kind::CreateKey:
            done = store_.createKey(change.path);
            break;
        case Change::Kind::DeleteKey:
            done = store_.deleteKey(change.path);
            break;
        case Change::Kind::WriteValue:
            done = store_.writeValue(change.path, change.name, change.value);
            break;
        case Change::Kind::DeleteValue:
            done = store_.deleteValue(change.path, change.name);
            break;
    }
    // The change is moved only here, after the store call above has used its path, name and value.
    if (done) changes_.push_back(std::move(change));
    return done;
}

bool RegistrySession::createKey(std::string_view path) {
    return record({Change::Kind::CreateKey, std::string(path), {}, {}});
}

bool RegistrySession::deleteKey(std::string_view path) {
    return record({Change::Kind::DeleteKey, std::string(path), {}, {}});
}

bool RegistrySession::writeValue(std::string_view path, std::string_view name, Value value) {
    return record({Change::Kind::WriteValue, std::string(path), std::string(name), std::move(value)});
}

bool RegistrySession::writeInteger(std::string_view path, std::string_view name, std::int32_t v) {
    return writeValue(path, name, Value::ofInteger(v));
}

bool RegistrySession::writeString(std::string_view path, std::string_view name,
                                  std::string_view s) {
    return writeValue(path, name, Value::ofString(s));
}

bool RegistrySession::writeBinary(std::string_view path, std::string_view name,
                                  std::string_view b) {
    return writeValue(path, name, Value::ofBinary(b));
}

bool RegistrySession::deleteValue(std::string_view path, std::string_view name) {
    return record({Change::Kind::DeleteValue, std::string(path), std::string(name), {}});
}

// The order matters: folder, lock, re-read, replay, copy of damaged lines, save. Each early return
// leaves changes_ and both stores untouched, so the caller can simply call commit() again.
SaveOutcome RegistrySession::commit() {
    SaveOutcome outcome;
    // A read-only session never has changes: it has nothing to write.
    if (changes_.empty()) {
        outcome.ok = true;
        return outcome;
    }
    std::error_code error;
    // The folder has to exist before locking, since the lock file is created beside the hive. A
    // bare file name has no parent and skips this step.
    if (const fs::path folder = file_.parent_path(); !folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            outcome.message = "cannot create " + folder.string() + ": " + error.message();
            return outcome;
        }
    }
    // Held until the function returns, so it covers everything from the re-read to the rename.
    // Loading before this point would let another program's save slip in between and be lost.
    HiveLock lock(file_);
    if (!lock.held()) {
        outcome.message = lock.message();
        return outcome;
    }
    LoadedRegistry current = loadRegistryFile(file_);
    if (current.status == LoadStatus::Unreadable) {
        outcome.message = current.message;
        return outcome;
    }
    // Replayed in recording order: deleting a key and then creating it leaves an empty key, while
    // the reverse leaves none.
    for (const Change& change : changes_) apply(current.store, change);
    // The rewrite drops the lines that could not be read: they are kept
    // first where no later save reaches them, or nothing is written.
    std::optional<fs::path> kept;
    // This looks at the lines skipped by the re-read, not at skipped_, because the file may have
    // been damaged or repaired since the session opened.
    if (!current.skipped.empty()) {
        std::string why;
        kept = keepDamagedCopy(file_, why);
        if (!kept) {
            outcome.message = file_.string() +
                              ": not written: its unreadable lines could not be kept: " + why;
            return outcome;
        }
    }
    outcome = saveRegistryFile(current.store, file_);
    if (!outcome.ok) return outcome;
    // Reported only once the save has succeeded, as the lines are still in the file until then.
    // The loop body runs only when there are skipped lines, and in that case kept was set above.
    for (const SkippedLine& line : current.skipped)
        std::fprintf(stderr, "%s:%zu: %s near \"%s\", dropped (kept in %s)\n", file_.c_str(),
                     line.number, line.reason.c_str(), line.text.c_str(), kept->c_str());
    // The baseline moves to what was written, including other programs' changes, so a later
    // discard() returns to this state and not to the one at opening.
    opened_ = current.store;
    store_ = std::move(current.store);
    skipped_ = std::move(current.skipped);
    changes_.clear();
    return outcome;
}

std::string RegistrySession::damageReport() const {
    return skipped_.empty() ? std::string() : describeSkippedLines(file_, skipped_);
}

void RegistrySession::discard() {
    changes_.clear();
    store_ = opened_;
}

}  // namespace registry
