#pragma once

// The browser interfaces over a Chromium driven through its DevTools
// protocol.  Page targets are the browser windows; each document is reached
// in an isolated world of its frame, so the page's own scripts neither see
// nor disturb ours, and every value goes to the page as an argument of a
// fixed function, never as script text.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "untBrowserInt.h"
#include "untDevToolsPipe.h"

class ChromiumHost;

class ChromiumShellWindows : public IShellWindows {
public:
    // Starts or attaches to the browser as Options say; throws BrowserError
    // when there is none, or it does not answer in time.
    explicit ChromiumShellWindows(const ChromiumLaunchOptions& options);
    // Over a connection that is open already (a scripted browser in tests).
    ChromiumShellWindows(std::unique_ptr<DevToolsTransport> transport, const ChromiumLaunchOptions& options);
    ~ChromiumShellWindows() override;

    int Count() override;
    std::shared_ptr<IWebBrowser> Item(int index) override;

    // Delivers what the browser reported since the last call: windows that
    // came or went, and document events for the sinks.  Call it from the
    // user-interface thread, from its idle time or a timer.
    void PumpEvents();
    // Waits up to Timeout for the browser to report something, then pumps.
    void WaitAndPump(std::chrono::milliseconds timeout);

    // Opens a new window on Url and returns its id.
    std::string OpenWindow(const std::string& url);
    // Sends the window to Url.
    void Navigate(const std::string& id, const std::string& url);
    // Waits until the window's page has finished loading; false on timeout.
    bool WaitForLoad(const std::string& id, std::chrono::milliseconds timeout);
    // Closes the window.
    void CloseWindow(const std::string& id);

    // Double-clicks the middle of the page text Start..End of the window, as a
    // user would (for automated runs).
    void DoubleClickText(const std::string& id, std::size_t start, std::size_t end);

    bool IsConnected() const;

private:
    void start();

    std::shared_ptr<ChromiumHost> host_;
    std::map<std::string, std::string> openedUrls_;  // window id -> the page it was opened on
};

// Where a Chromium call's JavaScript runs: one frame of one attached page.
struct ChromiumFrameRef {
    std::string sessionId;
    std::string frameId;
};
