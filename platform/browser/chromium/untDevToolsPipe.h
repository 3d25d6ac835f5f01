#pragma once

// The connection to Chromium's DevTools protocol.  By default we start the
// browser ourselves with --remote-debugging-pipe: commands go out on its
// descriptor 3, replies and events come back on its descriptor 4, each
// message a JSON text ended by a NUL byte.  No network port is opened, so no
// other local process can drive that browser.  On request we attach instead
// to a browser the user started with --remote-debugging-port, through a
// WebSocket, at a loopback address only.
//
// A reader thread collects the replies; Call blocks its caller until the
// reply arrives (or the timeout, or the browser goes away).  Events wait in
// a queue until the user-interface thread takes them.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "untDevToolsMessage.h"

struct ChromiumLaunchOptions {
    std::string executable;   // empty: "chromium" or "chromium-browser" found on PATH
    std::string profileDir;   // empty: $XDG_DATA_HOME/velquor/chromium-profile
    bool headless = false;
    std::vector<std::string> urls;  // pages to open at start
    // "host:port" of a browser started by the user with
    // --remote-debugging-port: attach to it instead of starting one.  Only
    // loopback hosts (127.x.x.x, ::1, localhost) are accepted.
    std::string attachAddress;
    // Every wait on the browser has an end: a call waits this long for its
    // answer; attaching waits this long for each step (the connection, the
    // version query, the WebSocket handshake).
    std::chrono::milliseconds callTimeout{15000};
    std::chrono::milliseconds connectTimeout{10000};
    // A frame whose document is being replaced is waited for this long
    // before it is given up.
    std::chrono::milliseconds frameLoadTimeout{15000};
    // Where the browser layer reports what it gives up on and what the
    // browser sent that does not fit the protocol; empty: standard error.
    DevToolsLog log;
};

// The chromium executable to start: the given one when set (it must be
// executable), else the first of "chromium", "chromium-browser" on PATH;
// empty when there is none.
std::string FindChromiumExecutable(const std::string& configured);

// Whether Host names this machine's loopback interface.
bool IsLoopbackHost(const std::string& host);

// How messages travel to and from the browser.
class DevToolsTransport {
public:
    virtual ~DevToolsTransport() = default;
    // Sends one message; throws BrowserError when the connection is closed.
    virtual void Send(const std::string& message) = 0;
    // Waits for the next message; false once the connection is closed.
    virtual bool Receive(std::string& message) = 0;
    // Asks the browser to end (our own) or leaves it (an attached one), and
    // makes a waiting Receive return.
    virtual void Shutdown() = 0;
};

// Starts a browser of our own on a pipe; throws BrowserError when it cannot.
std::unique_ptr<DevToolsTransport> StartPipeBrowser(const ChromiumLaunchOptions& options);
// Attaches to the browser at a loopback address; throws BrowserError when
// the address is not loopback, no browser answers there, or a step of the
// attachment takes longer than Timeout.
std::unique_ptr<DevToolsTransport> AttachToBrowser(const std::string& address, std::chrono::milliseconds timeout);

class DevToolsPipe {
public:
    // Starts or attaches to the browser as Options say.
    explicit DevToolsPipe(const ChromiumLaunchOptions& options);
    // Over a transport that is open already (a scripted browser in tests).
    DevToolsPipe(std::unique_ptr<DevToolsTransport> transport, const ChromiumLaunchOptions& options);
    ~DevToolsPipe();
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    // Sends a command and waits for its result, an object; throws
    // BrowserError on an error reply, a reply that does not fit the
    // protocol, a timeout or a closed connection.
    DevToolsValue Call(const std::string& method, nlohmann::json params = nlohmann::json::object(),
                       const std::string& sessionId = "");

    // Events received since the last call, oldest first: objects with a
    // string "method" (their other fields are for the reader to check).
    std::vector<DevToolsValue> TakeEvents();
    // Waits until an event is queued or the timeout passes.
    void WaitForEvent(std::chrono::milliseconds timeout);

    bool IsOpen() const;

    // Writes a line to the layer's log.
    void Log(const std::string& line) const { WriteDevToolsLog(log_.get(), line); }
    const std::shared_ptr<const DevToolsLog>& LogSink() const { return log_; }

private:
    void start();
    void readLoop();

    std::unique_ptr<DevToolsTransport> transport_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<const DevToolsLog> log_;
    std::thread reader_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    long long nextId_ = 1;
    std::map<long long, std::optional<nlohmann::json>> replies_;
    std::deque<DevToolsValue> events_;
};
