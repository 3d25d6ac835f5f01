#include "untChromiumBrowser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path scratchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("velquor-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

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
        auto doc = window->Document();
        ASSERT_TRUE(doc);

        windows.CloseWindow(id);
        for (int i = 0; i < 600 && windows.Count() > before; ++i) windows.WaitAndPump(std::chrono::milliseconds(50));
        EXPECT_EQ(windows.Count(), before);
        EXPECT_EQ(revoked, 1);
        EXPECT_THROW(doc->Title(), BrowserError);
        EXPECT_TRUE(windows.IsConnected());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

TEST(ChromiumAttach, OnlyLoopbackAddressesAreAccepted) {
    struct Row {
        const char* host;
        bool loopback;
    } rows[] = {{"127.0.0.1", true}, {"127.1.2.3", true}, {"localhost", true}, {"::1", true},
                {"10.0.0.1", false}, {"192.168.1.5", false}, {"example.org", false}, {"", false},
                {"0.0.0.0", false},  {"::", false}};
    for (const auto& row : rows) EXPECT_EQ(IsLoopbackHost(row.host), row.loopback) << row.host;
    ChromiumLaunchOptions options;
    options.attachAddress = "192.168.1.5:9222";
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
    options.attachAddress = "example.org:9222";
    EXPECT_THROW(ChromiumShellWindows windows(options), BrowserError);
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
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The file is whole once its second line (the browser's path) is there;
    // a half-written first line would name another port.
    std::string port;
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
