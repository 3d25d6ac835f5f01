#include "untChromiumBrowser.h"

#include <gtest/gtest.h>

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
        for (int i = 0; i < 40 && windows.Count() > before; ++i) windows.WaitAndPump(std::chrono::milliseconds(50));
        EXPECT_EQ(windows.Count(), before);
        EXPECT_EQ(revoked, 1);
        EXPECT_THROW(doc->Title(), BrowserError);
        EXPECT_TRUE(windows.IsConnected());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
