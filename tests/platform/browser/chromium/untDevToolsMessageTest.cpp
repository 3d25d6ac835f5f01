// The browser layer against a scripted browser on the other end of the
// connection: messages of every shape the protocol does not give, and a
// browser that never answers.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "untChromiumBrowser.h"
#include "untDevToolsMessage.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// What the scripted browser answers: for each method a result, or a raw
// reply text (sent as it stands), or nothing at all.
struct Script {
    // Guards the queue, the closed flag and the tables. Send and Receive take it, and so do the
    // tests where they edit the tables while windows are open.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> toUs;
    bool closed = false;
    std::map<std::string, json> results;       // method (or "Runtime.callFunctionOn:op") -> result
    std::map<std::string, std::string> raw;    // method -> a reply text with "ID" for the id
    std::set<std::string> silent;              // methods never answered

    // Queues an unasked message, such as an event, behind the replies already waiting. Receive
    // hands messages out in the order they were queued, whichever way they came in.
    void push(std::string message) {
        std::lock_guard lock(mutex);
        toUs.push_back(std::move(message));
        changed.notify_all();
    }
};

// Plays the browser without a thread of its own: Send works out the reply on the caller's thread
// and queues it, and Receive blocks on the same queue until there is something to hand over. An
// answer may therefore be waiting before Send has returned.
class ScriptedTransport : public DevToolsTransport {
public:
    explicit ScriptedTransport(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    void Send(const std::string& message) override {
        const json command = json::parse(message);
        std::string key = command["method"].get<std::string>();
        // Page operations share one protocol method and differ in their first argument, so that
        // argument joins the key: a call for the title is looked up as
        // "Runtime.callFunctionOn:title". A command of this method without a string as its first
        // argument makes the lookup throw.
        if (key == "Runtime.callFunctionOn") key += ":" + command["params"]["arguments"][0]["value"].get<std::string>();
        std::lock_guard lock(script_->mutex);
        const std::string id = std::to_string(command["id"].get<long long>());
        // Nothing is queued for a silent method, so the caller gets no reply and has to rely on
        // its own time limit.
        if (script_->silent.count(key)) return;
        std::string reply;
        // A raw text wins over an entry in results for the same key. It can express replies that
        // results cannot, such as one without a "result" or one with a malformed "error".
        if (auto raw = script_->raw.find(key); raw != script_->raw.end()) {
            reply = raw->second;
            // Replaces the first upper-case "ID" and leaves the lower-case key "id" alone: for
            // command 3, {"id":ID,"result":[]} becomes {"id":3,"result":[]}. A raw text must
            // contain "ID", because replace throws when find returns npos.
            reply.replace(reply.find("ID"), 2, id);
        } else {
            auto result = script_->results.find(key);
            // A method nobody scripted is answered with an empty object as its result. This is why
            // onePageBrowser has no entry for Target.setDiscoverTargets.
            reply = json{{"id", command["id"]}, {"result", result != script_->results.end() ? result->second : json::object()}}
                        .dump();
        }
        script_->toUs.push_back(reply);
        script_->changed.notify_all();
    }
    bool Receive(std::string& message) override {
        std::unique_lock lock(script_->mutex);
        // Waking on closed as well as on a message lets a blocked reader end after Shutdown.
        script_->changed.wait(lock, [&] { return script_->closed || !script_->toUs.empty(); });
        // An empty queue here means that the script was closed. Messages queued before the closing
        // are still delivered, and false comes after the last of them.
        if (script_->toUs.empty()) return false;
        message = std::move(script_->toUs.front());
        script_->toUs.pop_front();
        return true;
    }
    void Shutdown() override {
        std::lock_guard lock(script_->mutex);
        script_->closed = true;
        script_->changed.notify_all();
    }

private:
    // Shared with the test, which goes on changing answers and pushing events after the transport
    // has been handed to ChromiumShellWindows.
    std::shared_ptr<Script> script_;
};

json page(const char* id, const char* title) {
    return {{"targetId", id}, {"type", "page"}, {"title", title}, {"url", "file:///a.html"}, {"attached", false}};
}

// Builds the inner part of a page call's reply. Send adds the outer "result", so value(12) arrives
// as result.result.value == 12. The type says "object" whatever the value is, so a misfit lies in
// the value itself.
json value(json v) { return {{"result", {{"type", "object"}, {"value", std::move(v)}}}}; }

// A small browser with one page whose document reads as the script says.
std::shared_ptr<Script> onePageBrowser() {
    // The answers form a chain: target P1, session S1, frame F1, execution context 7, and then the
    // page operations. The tests start from this working set and break one link, so that a failure
    // can be traced to that link.
    auto script = std::make_shared<Script>();
    script->results["Target.getTargets"] = {{"targetInfos", json::array({page("P1", "Una página")})}};
    script->results["Target.attachToTarget"] = {{"sessionId", "S1"}};
    script->results["Page.getFrameTree"] = {{"frameTree", {{"frame", {{"id", "F1"}, {"url", "file:///a.html"}}}}}};
    script->results["Page.createIsolatedWorld"] = {{"executionContextId", 7}};
    script->results["Runtime.callFunctionOn:isHtml"] = value(true);
    script->results["Runtime.callFunctionOn:title"] = value("Una página");
    script->results["Runtime.callFunctionOn:selection"] = value(json::array({1, 3}));
    script->results["Runtime.callFunctionOn:frames"] = value(0);
    return script;
}

// Holds what has to outlive the windows: the log callback captures this object. Declare a
// Connection before the windows opened from it, so that they are destroyed first.
struct Connection {
    explicit Connection(std::shared_ptr<Script> s) : script(std::move(s)) {}
    std::shared_ptr<Script> script;
    std::vector<std::string> log;
    // Log lines may be written while the test counts them, so the callback and protocolErrors both
    // take this mutex.
    std::mutex logMutex;

    ChromiumLaunchOptions options(std::chrono::milliseconds timeout = 5s) {
        ChromiumLaunchOptions o;
        o.callTimeout = timeout;
        o.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        return o;
    }
    // Makes a new transport on the same script. The constructor of ChromiumShellWindows already
    // talks to the browser, so a script broken beforehand makes this call throw.
    std::unique_ptr<ChromiumShellWindows> open(std::chrono::milliseconds timeout = 5s) {
        return std::make_unique<ChromiumShellWindows>(std::make_unique<ScriptedTransport>(script), options(timeout));
    }
    // Counts just the lines that mention a protocol error; other log lines do not disturb the
    // expected numbers.
    int protocolErrors() {
        std::lock_guard lock(logMutex);
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& l) {
            return l.find("protocol error") != std::string::npos;
        }));
    }
};

}  // namespace

// Each of these used to end the program with an exception of the JSON
// library (or undefined behaviour): now the call fails as any failure of
// the browser does, and the misfit is logged once.
TEST(DevToolsMessages, AReplyThatDoesNotFitIsAProtocolErrorOfItsCall) {
    // One broken answer and the call that should stumble over it. The key has the form that Send
    // builds, with the operation after a colon for page calls.
    struct Case {
        const char* name;
        const char* key;  // the method (and page operation) whose answer is broken
        json result;      // its result instead of the right one
        std::function<void(ChromiumShellWindows&)> call;
    };
    // Enough for the cases that break the way to a document: session, frame tree, isolated world
    // and the isHtml check. The later cases go on to the member that reads the broken value.
    auto document = [](ChromiumShellWindows& w) { w.Item(0)->Document(); };
    const Case cases[] = {
        {"a context id given as a string", "Page.createIsolatedWorld", {{"executionContextId", "7"}}, document},
        {"no context id", "Page.createIsolatedWorld", json::object(), document},
        {"a session id that is a number", "Target.attachToTarget", {{"sessionId", 5}}, document},
        {"a frame tree of the wrong type", "Page.getFrameTree", {{"frameTree", "F1"}}, document},
        {"a frame without its id", "Page.getFrameTree", {{"frameTree", {{"frame", {{"url", "x"}}}}}}, document},
        {"an answer of the page that is no boolean", "Runtime.callFunctionOn:isHtml", value("yes"), document},
        {"a title that is a number", "Runtime.callFunctionOn:title", value(12),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->Title(); }},
        {"a selection of strings", "Runtime.callFunctionOn:selection", value(json::array({"a", 2})),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->SelectionRange(); }},
        {"a selection of one end", "Runtime.callFunctionOn:selection", value(json::array({1})),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->SelectionRange(); }},
        {"a negative selection", "Runtime.callFunctionOn:selection", value(json::array({-1, 2})),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->SelectionRange(); }},
        {"a count of frames that is an object", "Runtime.callFunctionOn:frames", value(json::object()),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->FramesLength(); }},
        {"a page result without its result", "Runtime.callFunctionOn:title", json::object(),
         [](ChromiumShellWindows& w) { w.Item(0)->Document()->Title(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection connection{onePageBrowser()};
        auto windows = connection.open();
        // The start runs on correct answers, and the answer is broken afterwards. The exception
        // then belongs to the call under test and not to the opening of the connection.
        ASSERT_EQ(windows->Count(), 1);
        connection.script->results[c.key] = c.result;
        EXPECT_THROW(c.call(*windows), BrowserError);
        // Exactly one line: zero would mean a silent failure, two that the same misfit was
        // reported at more than one level.
        EXPECT_EQ(connection.protocolErrors(), 1);
    }
}

// Here the script is broken before the connection is opened, so the constructor itself must throw.
// Edits of results spoil one field of an otherwise correct list, while raw replaces the whole
// reply text.
TEST(DevToolsMessages, AResultThatIsNoObjectOrATargetListThatDoesNotFitFailsTheStart) {
    struct Case {
        const char* name;
        std::function<void(Script&)> breakIt;
    };
    const Case cases[] = {
        {"a target whose title is null",
         [](Script& s) { s.results["Target.getTargets"]["targetInfos"][0]["title"] = nullptr; }},
        {"a type that is a number", [](Script& s) { s.results["Target.getTargets"]["targetInfos"][0]["type"] = 1; }},
        {"a list of targets that is an object", [](Script& s) { s.results["Target.getTargets"]["targetInfos"] = json::object(); }},
        {"a target that is an array", [](Script& s) { s.results["Target.getTargets"]["targetInfos"][0] = json::array(); }},
        {"a result that is an array", [](Script& s) { s.raw["Target.getTargets"] = R"({"id":ID,"result":[]})"; }},
        {"a reply without a result", [](Script& s) { s.raw["Target.setDiscoverTargets"] = R"({"id":ID})"; }},
        {"an error that is a string", [](Script& s) { s.raw["Target.setDiscoverTargets"] = R"({"id":ID,"error":"no"})"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection connection{onePageBrowser()};
        c.breakIt(*connection.script);
        EXPECT_THROW(connection.open(), BrowserError);
        EXPECT_EQ(connection.protocolErrors(), 1);
    }
}

// An event that does not fit is left out, once logged; the events around
// it still arrive.
TEST(DevToolsMessages, AnEventThatDoesNotFitIsLeftOut) {
    // Ten messages that do not fit are followed by one good event. The count at the end shows that
    // none of the ten was skipped without a log line and none was logged twice.
    Connection connection{onePageBrowser()};
    auto windows = connection.open();
    int registered = 0, changed = 0;
    windows->OnWindowRegistered = [&] { ++registered; };
    windows->OnWindowChanged = [&] { ++changed; };
    auto event = [&](const json& targetInfo) {
        connection.script->push(json{{"method", "Target.targetCreated"}, {"params", {{"targetInfo", targetInfo}}}}.dump());
    };
    json nullTitle = page("P2", "");
    // Set after page() has built a correct entry, so the null title is the one thing wrong with
    // this target.
    nullTitle["title"] = nullptr;
    event(nullTitle);
    json numberType = page("P3", "x");
    numberType["type"] = 7;
    event(numberType);
    // From here on the misfit moves outwards: first the params, then single fields in them, then
    // the method, and finally messages that are no object, no JSON, or a reply whose id is a
    // string.
    connection.script->push(R"({"method":"Target.targetCreated","params":[]})");
    connection.script->push(R"({"method":"Target.targetCreated"})");
    connection.script->push(R"({"method":"Target.targetDestroyed","params":{"targetId":null}})");
    // The context id is the right number, 7, but written as a string; a matching value of the
    // wrong type must still be refused.
    connection.script->push(R"({"method":"Runtime.bindingCalled","params":{"name":"__velquorEvent","executionContextId":"7","payload":"dblclick"}})");
    connection.script->push(R"({"method":5})");
    connection.script->push(R"([1,2,3])");
    connection.script->push("not json at all");
    connection.script->push(R"({"id":"1","result":{}})");
    {
        // As the browser lists its targets from now on.
        std::lock_guard lock(connection.script->mutex);
        // The list has to agree with the event that follows. The list is also read again by
        // itself, and a window missing from it counts as gone, as the next test shows.
        connection.script->results["Target.getTargets"]["targetInfos"].push_back(page("P4", "Otra"));
    }
    // Queued last, behind the ten misfits, so reading must get past all of them to reach it.
    event(page("P4", "Otra"));
    // Ends as soon as the window is told, and gives up after 100 rounds of up to 20 ms, about 2 s,
    // so a missing event fails the test instead of hanging it.
    for (int i = 0; i < 100 && registered == 0; ++i) windows->WaitAndPump(20ms);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(windows->Count(), 2);
    EXPECT_EQ(windows->Item(1)->LocationName(), u"Otra");
    // Two targets with bad fields, two events with bad or no params, a null target id, a string
    // context id, a numeric method, an array, a text that is no JSON and a string reply id make
    // ten.
    EXPECT_EQ(connection.protocolErrors(), 10);

    // A title that came later is reported as a change.
    {
        std::lock_guard lock(connection.script->mutex);
        // Index 1 is P4, appended above behind P1. The list changes before the event is pushed, so
        // that both give the same title.
        connection.script->results["Target.getTargets"]["targetInfos"][1] = page("P4", "Otra, ya cargada");
    }
    connection.script->push(
        json{{"method", "Target.targetInfoChanged"}, {"params", {{"targetInfo", page("P4", "Otra, ya cargada")}}}}.dump());
    for (int i = 0; i < 100 && changed == 0; ++i) windows->WaitAndPump(20ms);
    // The event and a fresh reading of the list can both bring the new title, yet one change is to
    // be told.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(windows->Item(1)->LocationName(), u"Otra, ya cargada");
}

// The browser does not report a title that a page sets after it loaded:
// the list of windows is read again now and then, and a change is told.
TEST(DevToolsMessages, ATitleTheBrowserDoesNotReportIsFoundByReadingTheListAgain) {
    Connection connection{onePageBrowser()};
    auto windows = connection.open();
    int changed = 0, revoked = 0;
    windows->OnWindowChanged = [&] { ++changed; };
    windows->OnWindowRevoked = [&] { ++revoked; };
    EXPECT_EQ(windows->Item(0)->LocationName(), u"Una página");
    {
        std::lock_guard lock(connection.script->mutex);
        // No event is pushed in this test, so reading the list again is the one way to learn of
        // the new title.
        connection.script->results["Target.getTargets"]["targetInfos"][0]["title"] = "Otro título";
    }
    for (int i = 0; i < 100 && changed == 0; ++i) windows->WaitAndPump(20ms);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(windows->Item(0)->LocationName(), u"Otro título");
    {
        std::lock_guard lock(connection.script->mutex);
        // An empty list stands for a closed window: it must be revoked although no
        // Target.targetDestroyed arrives.
        connection.script->results["Target.getTargets"]["targetInfos"] = json::array();
    }
    for (int i = 0; i < 100 && revoked == 0; ++i) windows->WaitAndPump(20ms);
    EXPECT_EQ(revoked, 1);
    EXPECT_EQ(windows->Count(), 0);
}

// ---- Time limits ------------------------------------------------------------

TEST(DevToolsTimeLimits, ACallWithoutAnswerEndsAndIsTold) {
    Connection connection{onePageBrowser()};
    // This command is sent while the connection is opened, so its missing answer must end the
    // constructor.
    connection.script->silent.insert("Target.setDiscoverTargets");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(connection.open(300ms), BrowserError);
    // The bound is far above the 300 ms limit to allow for a slow machine, but still tells a call
    // that ended from one that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_EQ(connection.log.size(), 1u);
    EXPECT_NE(connection.log[0].find("no answer from the browser to Target.setDiscoverTargets"), std::string::npos);
}

namespace {

// A listener on a loopback port of its own; Serve, when set, talks to each
// connection it accepts.
class Listener {
public:
    // With accept false no thread is started. The system still completes connections into the
    // listen queue, so a client can connect and send but gets no answer.
    explicit Listener(bool accept, std::function<void(int)> serve = {}) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0 from the zeroed address, so the system picks a free one; getsockname
        // then reads it back for address(). Tests running side by side do not compete for a fixed
        // port.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd_, 8), 0);
        socklen_t size = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        if (accept) {
            // Serve runs on this one thread, so connections are handled one after the other, and a
            // Serve that blocks would keep the next client from being accepted.
            thread_ = std::thread([this, serve] {
                for (;;) {
                    const int client = ::accept(fd_, nullptr, nullptr);
                    // Accept fails once the destructor has shut the socket down, and this is how
                    // the loop ends.
                    if (client < 0) return;
                    // The socket is kept open after Serve returns. Closing it here would give the
                    // client an end of stream, where the tests need silence.
                    clients_.push_back(client);
                    if (serve) serve(client);
                }
            });
        }
    }
    ~Listener() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // The thread appends to clients_, so it must have ended before the loop below reads the
        // list.
        if (thread_.joinable()) thread_.join();
        for (int c : clients_) ::close(c);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<int> clients_;
};

// Attaches to Address and says how long it took, or fails the test when it
// is still waiting long after its time limit.
std::chrono::milliseconds attachTime(const std::string& address, std::string& error) {
    ChromiumLaunchOptions options;
    options.attachAddress = address;
    options.connectTimeout = 300ms;
    options.callTimeout = 300ms;
    std::vector<std::string> log;
    options.log = [&](const std::string& line) { log.push_back(line); };
    const auto start = std::chrono::steady_clock::now();
    // The constructor blocks, so it runs on another thread and the test can watch the clock. A
    // success yields "attached", which contains none of the texts the callers look for and so
    // fails their checks.
    auto attach = std::async(std::launch::async, [&] {
        try {
            ChromiumShellWindows windows(options);
            return std::string("attached");
        } catch (const BrowserError& e) {
            return std::string(e.what());
        }
    });
    if (attach.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "the attachment still waits long after its time limit";
        // Leaving the function normally would not help: the future of std::async waits in its
        // destructor for the thread that hangs. _Exit ends the process without running
        // destructors.
        std::_Exit(1);  // the waiting thread cannot be called back
    }
    // Besides fetching the text, get() makes sure the other thread has finished, so log and its
    // lines can be read below without a mutex.
    error = attach.get();
    // The program goes on without the browser, and says so.
    EXPECT_EQ(log.size(), 1u);
    if (!log.empty()) {
        EXPECT_NE(log[0].find(error), std::string::npos) << log[0];
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace

TEST(DevToolsTimeLimits, APortThatAcceptsAndNeverAnswersIsGivenUp) {
    {
        Listener silent(false);  // never accepted: the connection waits in its queue
        std::string error;
        // Both limits are 300 ms; 5 s leaves room for a loaded machine.
        EXPECT_LT(attachTime(silent.address(), error), 5s);
        EXPECT_NE(error.find("no answer from the browser at " + silent.address() + " to the version query"),
                  std::string::npos)
            << error;
    }
    {
        // Unlike the case above, the connection is taken from the queue and held in clients_, so
        // the client faces a peer that is connected but silent.
        Listener mute(true);  // accepted, never a word
        std::string error;
        EXPECT_LT(attachTime(mute.address(), error), 5s);
        EXPECT_NE(error.find("to the version query"), std::string::npos) << error;
    }
}

TEST(DevToolsTimeLimits, AHandshakeWithoutAnswerIsGivenUp) {
    // The version query is answered; the WebSocket handshake is not.
    std::atomic<int> connections{0};
    int port = 0;
    Listener server(true, [&](int client) {
        // The first connection sees 0 and is served; the second sees 1 and returns at once, its
        // socket still open.
        if (connections++ > 0) return;  // the second connection: silence
        char buffer[4096];
        ::recv(client, buffer, sizeof buffer, 0);
        const std::string body = "{\"webSocketDebuggerUrl\":\"ws://127.0.0.1:" + std::to_string(port) +
                                 "/devtools/browser/x\"}";
        // The connection is not closed after the reply, so Content-Length is what tells the client
        // where the body ends.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    });
    // The lambda holds port by reference because the number is known only once the listener
    // exists. It must be set before attachTime makes the first connection, as it goes into the URL
    // of the reply.
    port = std::stoi(server.address().substr(server.address().find(':') + 1));
    std::string error;
    EXPECT_LT(attachTime(server.address(), error), 5s);
    EXPECT_NE(error.find("to the WebSocket handshake"), std::string::npos) << error;
    // One connection for the version query and one for the handshake: this proves that the address
    // in the reply was followed and that nothing was tried again.
    EXPECT_EQ(connections.load(), 2);
}
