/*
 * Starts Chromium as a child process wired to two pipes, and turns the messages of a transport,
 * piped or attached, into blocking calls and a queue of events. A command goes from
 * DevToolsPipe::Call to the transport's Send; the reader thread takes what Receive yields and
 * either fills the waiting call's slot in replies_ or queues it in events_. One mutex guards that
 * shared state, and one condition variable tells waiters that a reply, an event or the end has
 * come. Teardown has a fixed order: Shutdown wakes the reader, the reader is joined, and only then
 * is the transport destroyed.
 */
#include "untDevToolsPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "untBrowserInt.h"

// Handed to posix_spawn unchanged, so the browser inherits our environment.
extern char** environ;

namespace {

bool isExecutable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

// An XDG_DATA_HOME that is set but empty counts as unset. With neither variable set the profile
// lands in /tmp/.local/share/velquor/chromium-profile.
std::string defaultProfileDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "/tmp") + "/.local/share";
    }
    return base + "/velquor/chromium-profile";
}

// A pipe may take only part of the data at once, so this goes on from Done until all is written.
// An interrupted write is tried again; any other failure becomes a BrowserError.
void writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw BrowserError("the browser connection is closed");
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string FindChromiumExecutable(const std::string& configured) {
    // A configured path that cannot be executed gives an empty result; PATH is not searched in its
    // place.
    if (!configured.empty()) return isExecutable(configured) ? configured : std::string();
    const char* path = std::getenv("PATH");
    if (!path) return {};
    // The name is the outer loop, so "chromium" in a late directory wins over "chromium-browser"
    // in an early one.
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::string dirs = path;
        std::size_t start = 0;
        // Start may equal the size: after the last colon, as in "/bin:", there is one more, empty
        // entry. Empty entries are passed over, so the current directory is not searched.
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::string dir = dirs.substr(start, end - start);
            if (!dir.empty()) {
                const std::string candidate = dir + "/" + name;
                if (isExecutable(candidate)) return candidate;
            }
            start = end + 1;
        }
    }
    return {};
}

namespace {

// A browser of our own, on its descriptors 3 and 4.
class PipeTransport : public DevToolsTransport {
public:
    explicit PipeTransport(const ChromiumLaunchOptions& options);
    ~PipeTransport() override;
    void Send(const std::string& message) override {
        // One message may need several writes, and the lock keeps two senders from mixing their
        // bytes.
        std::lock_guard lock(writeMutex_);
        // The NUL has to be added as a counted string; a plain "\0" literal would add nothing, and
        // the browser would not see the end of the message.
        writeAll(toBrowser_, message + std::string(1, '\0'));
    }
    bool Receive(std::string& message) override;
    void Shutdown() override;

private:
    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::mutex writeMutex_;
    // Bytes read but not yet returned. It has no lock of its own, so Receive must stay with a
    // single thread.
    std::string buffer_;
};

PipeTransport::PipeTransport(const ChromiumLaunchOptions& options) {
    const std::string exe = FindChromiumExecutable(options.executable);
    if (exe.empty()) throw BrowserError("no chromium executable found");
    const std::string profile = options.profileDir.empty() ? defaultProfileDir() : options.profileDir;
    std::error_code ec;
    // With the error code given, a failure does not throw here and the start goes on.
    std::filesystem::create_directories(profile, ec);

    std::vector<std::string> args = {exe,
                                     "--remote-debugging-pipe",
                                     "--user-data-dir=" + profile,
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     // The page is translated by us; the browser must not offer to.
                                     "--disable-features=Translate"};
    if (options.headless) {
        args.push_back("--headless");
        args.push_back("--disable-gpu");
    }
    // The sandbox will not start as root; users of the program are not root.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    for (const auto& url : options.urls) args.push_back(url);
    if (options.urls.empty()) args.push_back("about:blank");

    int toChild[2], fromChild[2];
    // Close-on-exec keeps the original ends out of the child. A child holding a copy of our write
    // end would not see the end of its input when we close ours.
    if (::pipe2(toChild, O_CLOEXEC) != 0) throw BrowserError("cannot create the browser pipe");
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        throw BrowserError("cannot create the browser pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added. The pipe ends are copied to 3 and 4 before 0,
    // 1 and 2 are reopened, so an end that happened to have one of those low numbers is copied
    // before it is replaced.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 3);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 4);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // These are pointers into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The result is the error number itself; errno is not what tells of a failure here.
    const int rc = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's ends are closed on our side whether or not the spawn worked. If we kept the
    // write end of the reply pipe, our read would not report the end of the file after the browser
    // exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The destructor does not run for a constructor that throws, so our own ends are closed by
    // hand.
    if (rc != 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        pid_ = -1;
        throw BrowserError("cannot start " + exe);
    }
    toBrowser_ = toChild[1];
    fromBrowser_ = fromChild[0];
    ::signal(SIGPIPE, SIG_IGN);  // a browser that went away must not end the program
}

bool PipeTransport::Receive(std::string& message) {
    char chunk[65536];
    for (;;) {
        // The buffer is looked at before the pipe, since one read can bring several messages. With
        // "A", NUL, "B", NUL, "C" buffered, two calls return A and B without reading, and a third
        // reads on until the NUL after C arrives.
        const std::size_t end = buffer_.find('\0');
        if (end != std::string::npos) {
            message = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        const ssize_t n = ::read(fromBrowser_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file, less is an error; an unfinished message left in the buffer
        // is not delivered.
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

void PipeTransport::Shutdown() {
    try {
        // Id 0 is one that Call does not give out, as its numbers start at 1, so an answer to this
        // finds no waiting slot. A failed send is ignored, because the wait and the kill below
        // work without it.
        Send(nlohmann::json{{"id", 0}, {"method", "Browser.close"}}.dump());
    } catch (...) {
    }
    if (pid_ > 0) {
        // Give the browser a moment to close its profile cleanly, then insist.
        for (int i = 0; i < 50; ++i) {
            // Up to 50 looks, 100 ms apart, give about five seconds. A successful waitpid also
            // reaps the process; pid_ is then cleared, so that a number the system may reuse is
            // not signalled.
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // The browser's end of the reply pipe is closed now: a waiting Receive
    // sees the end of the file.
}

PipeTransport::~PipeTransport() {
    // After an earlier Shutdown pid_ is -1 and this is skipped. The descriptors are closed only
    // here, not in Shutdown, because a reader may still be inside read at that time.
    if (pid_ > 0) Shutdown();
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
}

}  // namespace

std::unique_ptr<DevToolsTransport> StartPipeBrowser(const ChromiumLaunchOptions& options) {
    return std::make_unique<PipeTransport>(options);
}

namespace {

// The browser's connection as Options say; a browser that cannot be
// started or reached is told, since the program goes on without it.
std::unique_ptr<DevToolsTransport> openTransport(const ChromiumLaunchOptions& options) {
    try {
        return options.attachAddress.empty() ? StartPipeBrowser(options)
                                             : AttachToBrowser(options.attachAddress, options.connectTimeout);
    } catch (const BrowserError& e) {
        // There is no DevToolsPipe yet whose Log could be used, so the line goes straight to the
        // sink in the options.
        WriteDevToolsLog(&options.log, std::string("no browser: ") + e.what());
        throw;
    }
}

}  // namespace

DevToolsPipe::DevToolsPipe(const ChromiumLaunchOptions& options) : DevToolsPipe(openTransport(options), options) {}

DevToolsPipe::DevToolsPipe(std::unique_ptr<DevToolsTransport> transport, const ChromiumLaunchOptions& options)
    : transport_(std::move(transport)),
      timeout_(options.callTimeout),
      log_(std::make_shared<const DevToolsLog>(options.log)) {
    // The thread starts in the body, not in the initializer list, because reader_ is declared
    // before the mutex, the condition and the containers that readLoop uses. Open_ is set first,
    // so that a connection ending at once is not marked open again.
    open_ = true;
    reader_ = std::thread([this] { readLoop(); });
}

bool DevToolsPipe::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

DevToolsPipe::~DevToolsPipe() {
    // The reader may be blocked in Receive; joining before Shutdown would wait for a browser that
    // has no reason to stop.
    transport_->Shutdown();
    if (reader_.joinable()) reader_.join();
}

void DevToolsPipe::readLoop() {
    std::string text;
    while (transport_->Receive(text)) {
        // Parsed without exceptions: one that left this thread's function would end the whole
        // program.
        nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
        // What does not fit is dropped, once told: a reply that cannot be
        // matched to its call leaves the call to its time limit.
        if (message.is_discarded() || !message.is_object()) {
            Log("protocol error: a message that is no JSON object");
            continue;
        }
        const auto id = message.find("id");
        if (id != message.end()) {
            if (!id->is_number_integer()) {
                Log("protocol error: a reply whose id is no integer");
                continue;
            }
            std::lock_guard lock(mutex_);
            // A reply to a call that gave up waiting finds no one.
            auto it = replies_.find(id->get<long long>());
            // Only an existing slot is filled. Inserting here would let late replies pile up in
            // the map.
            if (it != replies_.end()) it->second = std::move(message);
            // All waiters are woken, as several calls and an event wait may share the condition,
            // and each checks its own.
            changed_.notify_all();
            continue;
        }
        const auto method = message.find("method");
        if (method == message.end() || !method->is_string()) {
            Log("protocol error: a message with neither an id nor a method");
            continue;
        }
        // The name is copied out first, since Method points into the message that is moved next.
        std::string path = "event " + method->get<std::string>();
        std::lock_guard lock(mutex_);
        events_.emplace_back(std::move(message), std::move(path), log_);
        changed_.notify_all();
    }
    // Closing under the lock means no waiter can miss it between its check and its sleep.
    std::lock_guard lock(mutex_);
    open_ = false;
    changed_.notify_all();
}

DevToolsValue DevToolsPipe::Call(const std::string& method, nlohmann::json params, const std::string& sessionId) {
    std::unique_lock lock(mutex_);
    if (!open_) throw BrowserError("the browser connection is closed");
    const long long id = nextId_++;
    nlohmann::json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!sessionId.empty()) message["sessionId"] = sessionId;
    // An empty slot means "still waiting". It is made before sending, and the lock is held until
    // wait_for releases it, so even an immediate reply finds its place.
    replies_[id] = std::nullopt;
    try {
        // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
        transport_->Send(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (...) {
        replies_.erase(id);
        throw;
    }
    // True for a reply and for a closed connection alike, false only when the time ran out.
    const bool answered = changed_.wait_for(lock, timeout_, [&] { return replies_[id].has_value() || !open_; });
    // The slot is removed on each outcome, so an answer that comes after the time limit is dropped
    // by readLoop.
    std::optional<nlohmann::json> reply = std::move(replies_[id]);
    replies_.erase(id);
    lock.unlock();
    // The reply is tested first: one that arrived just before the connection closed still counts.
    if (!reply) {
        if (answered) throw BrowserError("the browser went away during " + method);
        const std::string line = "no answer from the browser to " + method + " within " +
                                 std::to_string(timeout_.count()) + " ms";
        Log(line);
        throw BrowserError(line);
    }
    const DevToolsValue answer(std::move(*reply), method, log_);
    if (const auto error = answer.OptionalField("error")) {
        const auto text = error->Object().OptionalField("message");
        throw BrowserError(method + ": " + (text ? text->String() : std::string("failed")));
    }
    return answer.Field("result").Object();
}

std::vector<DevToolsValue> DevToolsPipe::TakeEvents() {
    std::lock_guard lock(mutex_);
    // The events are moved out and the moved-from ones cleared under the same lock, so none is
    // returned twice or lost. An empty result is normal.
    std::vector<DevToolsValue> out(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    return out;
}

void DevToolsPipe::WaitForEvent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // A closed connection ends the wait too. The caller is not told why it woke and has to look at
    // TakeEvents and IsOpen.
    changed_.wait_for(lock, timeout, [&] { return !events_.empty() || !open_; });
}
