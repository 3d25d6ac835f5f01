/*
 * Runs the Chromium side against a real browser, either launched headless with its own profile or
 * attached to through a debugging port, and checks which executables and addresses are refused.
 * The browser tests share one path: write or serve a page, open it to get an id, wait for that id
 * to load, then find the window in the list and work on its document. They skip when no executable
 * is found. The windows object sits in an inner scope, so it is gone before the scratch directory
 * is removed. A small local web server supplies pages that load late or not at all.
 */
#include "untChromiumBrowser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// The process id in the name keeps test runs going on at the same time apart. The caller removes
// the directory.
std::filesystem::path scratchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("velquor-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// A configured path that does not exist is not replaced by a search for another browser: the
// lookup gives an empty string and the constructor throws.
TEST(ChromiumLaunch, AConfiguredExecutableMustExist) {
    EXPECT_EQ(FindChromiumExecutable("/nonexistent/chromium"), "");
    ChromiumLaunchOptions options;
    options.executable = "/nonexistent/chromium";
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
}

TEST(ChromiumWindows, AClosedWindowLeavesTheListAndItsCallsFail) {
    if (FindChromiumExecutable("").empty()) GTEST_SKIP() << "chromium is not installed";
    const auto dir = scratchDir("closing");
    std::ofstream(dir / "a.html") << "<html><head><title>A</title></head><body><p>uno</p></body></html>";
    ChromiumLaunchOptions options;
    options.headless = true;
    options.callTimeout = std::chrono::seconds(60);
    options.profileDir = (dir / "profile").string();
    {
        ChromiumShellWindows windows(options);
        int registered = 0, revoked = 0;
        windows.OnWindowRegistered = [&] { ++registered; };
        windows.OnWindowRevoked = [&] { ++revoked; };
        // The browser may already have windows of its own, so the later counts are compared with
        // this number and not with zero.
        const int before = windows.Count();
        const std::string id = windows.OpenWindow("file://" + (dir / "a.html").string());
        ASSERT_TRUE(windows.WaitForLoad(id, std::chrono::seconds(60)));
        EXPECT_EQ(windows.Count(), before + 1);
        EXPECT_GE(registered, 1);
        std::shared_ptr<IWebBrowser> window;
        for (int i = 0; i < windows.Count(); ++i)
            if (auto w = windows.Item(i); w && w->Id() == id) window = w;
        ASSERT_TRUE(window);
        EXPECT_EQ(window->LocationName(), u"A");
        // Taken before the window closes and kept, to see what a document does once its window is
        // gone.
        auto doc = window->Document();
        ASSERT_TRUE(doc);

        windows.CloseWindow(id);
        // Closing is not expected to be complete when CloseWindow returns. The loop pumps until
        // the count drops, for at most 600 waits of 50 ms, about 30 seconds.
        for (int i = 0; i < 600 && windows.Count() > before; ++i) windows.WaitAndPump(std::chrono::milliseconds(50));
        EXPECT_EQ(windows.Count(), before);
        EXPECT_EQ(revoked, 1);
        // The document still exists as an object, but a call on it must fail with BrowserError
        // instead of giving an old title.
        EXPECT_THROW(doc->Title(), BrowserError);
        // Losing one window must not end the connection to the browser.
        EXPECT_TRUE(windows.IsConnected());
    }
    // With an error code, remove_all reports a leftover file there instead of throwing, so cleanup
    // cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

// POSIX leaves it to the program to declare this; it is passed to posix_spawn so the browser gets
// the test's environment.
extern char** environ;

TEST(ChromiumAttach, OnlyLoopbackAddressesAreAccepted) {
    struct Row {
        const char* host;
        bool loopback;
    } rows[] = {{"127.0.0.1", true}, {"127.1.2.3", true}, {"localhost", true}, {"::1", true},
                {"10.0.0.1", false}, {"192.168.1.5", false}, {"example.org", false}, {"", false},
                {"0.0.0.0", false},  {"::", false}};
    for (const auto& row : rows) EXPECT_EQ(IsLoopbackHost(row.host), row.loopback) << row.host;
    // The same rule has to hold in the constructor, where the address also carries a port.
    ChromiumLaunchOptions options;
    options.attachAddress = "192.168.1.5:9222";
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
    options.attachAddress = "example.org:9222";
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
    // This address passes the loopback rule, so here the exception comes from the failed
    // connection.
    options.attachAddress = "127.0.0.1:1";  // nothing listens there
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
}

TEST(ChromiumAttach, AttachesToABrowserTheUserStartedWithAPort) {
    const std::string exe = FindChromiumExecutable("");
    if (exe.empty()) GTEST_SKIP() << "chromium is not installed";
    const auto dir = scratchDir("attach");
    std::ofstream(dir / "a.html") << "<html><head><title>Adjunta</title></head><body><p>uno</p></body></html>";
    // The user's browser, with a port of its choosing written to its profile.
    std::vector<std::string> args = {exe, "--headless", "--disable-gpu", "--remote-debugging-port=0",
                                     "--user-data-dir=" + (dir / "profile").string(), "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "about:blank"};
    // Chromium refuses to start as root with its sandbox on. The argument has to be added before
    // argv is built.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    // The entries point into the strings in args, so args must stay unchanged until the spawn. The
    // list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error go to /dev/null, which keeps the browser's messages out
    // of the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so success is 0.
    ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The file is whole once its second line (the browser's path) is there;
    // a half-written first line would name another port.
    std::string port;
    // Polls for up to 1200 waits of 50 ms, about a minute. The file is opened afresh in each
    // round, so a round sees what has been written since.
    for (int i = 0; i < 1200 && port.empty(); ++i) {
        std::ifstream in(dir / "profile" / "DevToolsActivePort");
        std::string first, second;
        if (std::getline(in, first) && std::getline(in, second) && second.rfind("/devtools/", 0) == 0)
            port = first;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(port.empty()) << "the browser wrote no port";
    {
        // With an attach address there is no executable or profile to set. The scope ends the
        // connection before the process is checked below.
        ChromiumLaunchOptions options;
        options.attachAddress = "127.0.0.1:" + port;
        options.callTimeout = std::chrono::seconds(60);
        ChromiumShellWindows windows(options);
        const std::string id = windows.OpenWindow("file://" + (dir / "a.html").string());
        ASSERT_TRUE(windows.WaitForLoad(id, std::chrono::seconds(60)));
        std::shared_ptr<IWebBrowser> window;
        for (int i = 0; i < windows.Count(); ++i)
            if (auto w = windows.Item(i); w && w->Id() == id) window = w;
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Document()->Title(), u"Adjunta");
        window->Document()->Body()->SetInnerHtml(u"<p>jeden</p>");
        EXPECT_EQ(window->Document()->Body()->InnerText(), u"jeden");
    }
    // Our connection ended; the user's browser is still there until we stop it.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// ---- Frames that load again -------------------------------------------------

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// A web server on a loopback port for pages that take their time: each
// path has a body and a delay before it is sent; a path without a body is
// never answered.
class SlowServer {
public:
    // An empty body means the request is left unanswered, whatever the delay.
    struct Page {
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    // The port is left at zero, so the system picks a free one and getsockname reads it back. The
    // socket listens before the constructor returns, so a connection made right away is queued
    // even if the thread has not reached accept.
    explicit SlowServer(std::map<std::string, Page> pages) : pages_(std::move(pages)) {
        // Close-on-exec keeps a browser started later from inheriting the listening socket.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t size = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        // Accepts until accept fails, which the destructor brings about. Each connection gets its
        // own thread, so a slow page does not hold up the others.
        accepter_ = std::thread([this] {
            for (;;) {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                std::lock_guard lock(mutex_);
                handlers_.emplace_back([this, client] { serve(client); });
            }
        });
    }
    // The order matters: wake the waiting handlers, make accept fail, join the accepting thread,
    // then join the handlers. The accepting thread adds to handlers_, so the list is final only
    // after its join.
    ~SlowServer() {
        {
            // The flag is set under the mutex so that a handler about to wait cannot miss the
            // wake-up. The lock is released before the joins, because handlers need it to go on.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            stop_.notify_all();
        }
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        accepter_.join();
        for (auto& h : handlers_) h.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Counts requests that arrived, answered or not; a path not asked for gives 0.
    int requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return counts_[path];
    }

private:
    void serve(int client) {
        std::string request;
        char chunk[4096];
        // Reads up to the blank line that ends the request header, or until the connection closes
        // or fails.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<std::size_t>(n));
        }
        // The path lies between the first two spaces: "GET /slow.html HTTP/1.1" gives start 4 and
        // "/slow.html".
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        // The wait below releases this lock while it sleeps, so other handlers and requests() can
        // go on meanwhile.
        std::unique_lock lock(mutex_);
        ++counts_[path];
        const auto page = pages_.find(path);
        const bool never = page == pages_.end() || page->second.body.empty();
        // Stopping ends the wait early. A page that is never answered keeps its connection open
        // for up to an hour, so the browser sees a load in progress and not an error.
        stop_.wait_for(lock, never ? std::chrono::hours(1) : page->second.delay, [&] { return stopping_; });
        if (!never && !stopping_) {
            const std::string& body = page->second.body;
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        lock.unlock();
        ::close(client);
    }

    // Not changed after construction, so the handler may keep a reference to a body while it
    // sends.
    std::map<std::string, Page> pages_;
    int fd_ = -1;
    int port_ = 0;
    std::thread accepter_;
    std::mutex mutex_;
    std::condition_variable stop_;
    // Guarded by mutex_, like handlers_ and counts_.
    bool stopping_ = false;
    std::vector<std::thread> handlers_;
    std::map<std::string, int> counts_;
};

}  // namespace

// Writing a body back makes its frames load their pages again.  A frame
// used to be read at once, while it still showed its empty first document,
// and its page came after: it kept its text.  It is read once its page has
// loaded, and a frame that does not load in time is given up, and told.
TEST(ChromiumFrames, AFrameIsReadOnceItsPageHasLoadedAgain) {
    if (FindChromiumExecutable("").empty()) GTEST_SKIP() << "chromium is not installed";
    const std::string slowBody = "<html><head><title>L</title></head><body><p>texto lento</p></body></html>";
    SlowServer server({
        {"/top.html", {"<html><head><title>Arriba</title></head><body><p>arriba</p>"
                       "<iframe src=\"/slow.html\"></iframe></body></html>", {}}},
        {"/slow.html", {slowBody, std::chrono::milliseconds(1500)}},
    });
    const auto dir = scratchDir("frames");
    std::vector<std::string> log;
    // Starts a browser with its own profile directory and frame timeout. Its log lines go to the
    // shared list, which the second half checks.
    auto launch = [&](const char* profile, std::chrono::milliseconds frameLoadTimeout) {
        ChromiumLaunchOptions options;
        options.headless = true;
        options.callTimeout = std::chrono::seconds(60);
        options.frameLoadTimeout = frameLoadTimeout;
        options.profileDir = (dir / profile).string();
        options.log = [&](const std::string& line) { log.push_back(line); };
        return std::make_unique<ChromiumShellWindows>(options);
    };
    // Opens a page from the server and returns its window once loaded, or nullptr if the list does
    // not have it.
    auto open = [&](ChromiumShellWindows& windows, const std::string& path) -> std::shared_ptr<IWebBrowser> {
        const std::string id = windows.OpenWindow(server.url(path));
        EXPECT_TRUE(windows.WaitForLoad(id, std::chrono::seconds(60)));
        for (int i = 0; i < windows.Count(); ++i)
            if (auto w = windows.Item(i); w && w->Id() == id) return w;
        return nullptr;
    };
    {
        // Twenty seconds is well above the 1.5 seconds the slow page takes, so the read has to
        // wait and succeed.
        auto windows = launch("patient", std::chrono::seconds(20));
        auto window = open(*windows, "/top.html");
        ASSERT_TRUE(window);
        auto doc = window->Document();
        auto body = doc->Body();
        body->SetInnerHtml(body->InnerHtml());  // the frame loads its page again, slowly
        auto frames = doc->Embeddings();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->Document()->Body()->InnerText(), u"texto lento");
        // One request from opening the page and one from writing the body back: 2 shows that the
        // frame really loaded again.
        EXPECT_EQ(server.requests("/slow.html"), 2);
    }
    {
        // A page that never comes, within a shorter wait.
        auto windows = launch("impatient", std::chrono::milliseconds(1500));
        auto window = open(*windows, "/top.html");
        ASSERT_TRUE(window);
        auto doc = window->Document();
        // The server has no such path, so the request is held without an answer.
        doc->Body()->SetInnerHtml(u"<p>arriba</p><iframe src=\"/never.html\"></iframe>");
        auto frames = doc->Embeddings();
        ASSERT_EQ(frames.size(), 1u);
        // Drops lines from opening the page, so that the count below covers just the call on the
        // frame.
        log.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(frames[0]->Document(), BrowserError);
        // The limit lies between the 1.5 second frame timeout and the 60 second call timeout,
        // which shows that the frame timeout ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // Giving up must be told once, not once per attempt to read the frame.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("did not finish loading"), std::string::npos) << log[0];
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
