#pragma once

// The connection to a Chromium started by us with --remote-debugging-pipe:
// commands go out on the browser's descriptor 3, replies and events come back
// on its descriptor 4, each message a JSON text ended by a NUL byte.  No
// network port is opened, so no other local process can drive the browser.
//
// A reader thread collects the replies; Call blocks its caller until the
// reply arrives (or the timeout, or the browser goes away).  Events wait in
// a queue until the user-interface thread takes them.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

struct ChromiumLaunchOptions {
    std::string executable;   // empty: "chromium" or "chromium-browser" found on PATH
    std::string profileDir;   // empty: $XDG_DATA_HOME/velquor/chromium-profile
    bool headless = false;
    std::vector<std::string> urls;  // pages to open at start
    std::chrono::milliseconds callTimeout{15000};
};

// The chromium executable to start: the given one when set (it must be
// executable), else the first of "chromium", "chromium-browser" on PATH;
// empty when there is none.
std::string FindChromiumExecutable(const std::string& configured);

class DevToolsPipe {
public:
    // Starts the browser; throws BrowserError when it cannot be started.
    explicit DevToolsPipe(const ChromiumLaunchOptions& options);
    ~DevToolsPipe();
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    // Sends a command and waits for its result; throws BrowserError on an
    // error reply, a timeout or a closed connection.
    nlohmann::json Call(const std::string& method, nlohmann::json params = nlohmann::json::object(),
                        const std::string& sessionId = "");

    // Events received since the last call, oldest first.
    std::vector<nlohmann::json> TakeEvents();
    // Waits until an event is queued or the timeout passes.
    void WaitForEvent(std::chrono::milliseconds timeout);

    bool IsOpen() const;

private:
    void readLoop();
    void closeAll();

    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::chrono::milliseconds timeout_;
    std::thread reader_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    long long nextId_ = 1;
    std::map<long long, std::optional<nlohmann::json>> replies_;
    std::deque<nlohmann::json> events_;
};
