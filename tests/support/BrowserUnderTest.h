#pragma once

// The two browser implementations behind one face, for suites that must
// behave the same on both: the in-memory model, and a headless Chromium
// (one for the whole test program, started on first use; none when
// Chromium is not installed).  Pages are given as a title, a body and
// their frames.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "untChromiumBrowser.h"
#include "untCodePage.h"
#include "untMemoryBrowser.h"
#include "SharedShellWindows.h"

namespace browser_test {

struct PageSpec {
    std::u16string title;
    std::u16string body;  // inner HTML of the body, frame tags included
    std::vector<PageSpec> frames;
    bool frameset = false;
};

class RecordingSink : public IDocumentEventSink {
public:
    int doubleClicks = 0;
    bool OnClick() override { return true; }
    bool OnDblClick() override { return ++doubleClicks, true; }
    bool OnContextMenu() override { return true; }
};

class BrowserUnderTest {
public:
    virtual ~BrowserUnderTest() = default;
    virtual IShellWindows& windows() = 0;
    virtual std::shared_ptr<IWebBrowser> open(const PageSpec& page) = 0;
    // The page of the window sets another title.
    virtual void setTitle(IWebBrowser& window, const std::u16string& title) = 0;
    // The window goes to another page, Name its file name.
    virtual void navigate(IWebBrowser& window, const std::string& name, const PageSpec& page) = 0;
    // Double-clicks the first appearance of Word in the page's text.
    virtual void doubleClick(IWebBrowser& window, const std::u16string& word) = 0;
    virtual void pump() {}
    // Serves the browser's events until Done holds or a long while passed;
    // whether it holds.
    virtual bool waitUntil(const std::function<bool()>& done) { return done(); }
};

inline std::shared_ptr<MemoryDocument> memoryDocument(const PageSpec& page) {
    auto doc = std::make_shared<MemoryDocument>(page.title, page.frameset ? u"" : page.body,
                                                page.frameset ? u"FRAMESET" : u"BODY");
    for (const auto& frame : page.frames) doc->AddFrame(memoryDocument(frame));
    return doc;
}

class MemoryUnderTest : public BrowserUnderTest {
public:
    IShellWindows& windows() override { return windows_; }
    std::shared_ptr<IWebBrowser> open(const PageSpec& page) override {
        auto window = std::make_shared<MemoryWebBrowser>("w" + std::to_string(++count_), page.title,
                                                         u"file:///page.html", memoryDocument(page));
        windows_.Add(window);
        return window;
    }
    void doubleClick(IWebBrowser& window, const std::u16string& word) override {
        auto doc = static_cast<MemoryWebBrowser&>(window).MemoryDoc();
        ASSERT_TRUE(doc->SelectWord(word));
        doc->FireDblClick();
    }
    void setTitle(IWebBrowser& window, const std::u16string& title) override {
        auto doc = static_cast<MemoryWebBrowser&>(window).MemoryDoc();
        doc->title = title;
        windows_.SetLocation(window.Id(), title, window.LocationUrl());
    }
    void navigate(IWebBrowser& window, const std::string& name, const PageSpec& page) override {
        static_cast<MemoryWebBrowser&>(window).SetDocument(memoryDocument(page));
        // The address as a browser writes it: a blank is "%20".
        std::u16string url = u"file:///";
        for (char16_t c : Utf8ToWide(name)) url += c == u' ' ? std::u16string(u"%20") : std::u16string(1, c);
        windows_.SetLocation(window.Id(), page.title, url + u".html");
    }

private:
    MemoryShellWindows windows_;
    int count_ = 0;
};

inline std::string writePage(const std::filesystem::path& dir, const std::string& name, const PageSpec& page) {
    std::string frames;
    for (std::size_t i = 0; i < page.frames.size(); ++i)
        writePage(dir, name + "-" + std::to_string(i), page.frames[i]);
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + WideToUtf8(page.title) +
                       "</title></head>";
    if (page.frameset) {
        html += "<frameset cols=\"50%,50%\">";
        for (std::size_t i = 0; i < page.frames.size(); ++i)
            html += "<frame src=\"" + name + "-" + std::to_string(i) + ".html\">";
        html += "</frameset></html>";
    } else {
        std::string body = WideToUtf8(page.body);
        for (std::size_t i = 0; i < page.frames.size(); ++i) {
            const std::string marker = "FRAME" + std::to_string(i);
            const auto at = body.find(marker);
            if (at != std::string::npos) body.replace(at, marker.size(), name + "-" + std::to_string(i) + ".html");
        }
        html += "<body>" + body + "</body></html>";
    }
    std::ofstream(dir / (name + ".html")) << html;
    return "file://" + (dir / (name + ".html")).string();
}

class ChromiumUnderTest : public BrowserUnderTest {
public:
    ChromiumUnderTest() {
        dir_ = std::filesystem::temp_directory_path() / ("velquor-conformance-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ChromiumLaunchOptions options;
        options.headless = true;
        options.callTimeout = std::chrono::seconds(60);  // a loaded CI machine is slow
        options.profileDir = (dir_ / "profile").string();
        windows_ = std::make_unique<ChromiumShellWindows>(options);
    }
    ~ChromiumUnderTest() override {
        windows_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    IShellWindows& windows() override { return *windows_; }
    std::shared_ptr<IWebBrowser> open(const PageSpec& page) override {
        const std::string url = writePage(dir_, "page" + std::to_string(++count_), page);
        const std::string id = windows_->OpenWindow(url);
        EXPECT_TRUE(windows_->WaitForLoad(id, std::chrono::seconds(60)));
        for (int i = 0; i < windows_->Count(); ++i)
            if (auto w = windows_->Item(i); w && w->Id() == id) return w;
        ADD_FAILURE() << "the opened window is not listed";
        return nullptr;
    }
    void setTitle(IWebBrowser& window, const std::u16string& title) override { window.Document()->SetTitle(title); }
    void navigate(IWebBrowser& window, const std::string& name, const PageSpec& page) override {
        const std::string url = writePage(dir_, name, page);
        windows_->Navigate(window.Id(), url);
        EXPECT_TRUE(windows_->WaitForLoad(window.Id(), std::chrono::seconds(60)));
    }
    void doubleClick(IWebBrowser& window, const std::u16string& word) override {
        auto doc = window.Document();
        const std::u16string text = doc->Body()->InnerText();
        const auto at = text.find(word);
        ASSERT_NE(at, std::u16string::npos);
        windows_->DoubleClickText(window.Id(), at, at + word.size());
        // The click selects the word; a loaded machine may take its time.
        waitUntil([&] {
            try {
                return !doc->SelectionRange()->Text().empty();
            } catch (const BrowserError&) {
                return false;
            }
        });
    }
    bool waitUntil(const std::function<bool()>& done) override {
        // Generous: a machine busy building may answer slowly.
        for (int i = 0; i < 600; ++i) {
            windows_->WaitAndPump(std::chrono::milliseconds(50));
            if (done()) return true;
        }
        return done();
    }
    void pump() override { windows_->WaitAndPump(std::chrono::milliseconds(200)); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<ChromiumShellWindows> windows_;
    int count_ = 0;
};

// One headless Chromium for the whole program: starting it costs a second.
inline ChromiumUnderTest* sharedChromium() {
    static std::unique_ptr<ChromiumUnderTest> instance;
    if (!instance && !FindChromiumExecutable("").empty()) instance = std::make_unique<ChromiumUnderTest>();
    return instance.get();
}

// The browser a parameter names ("Memory" or "Chromium"); null when it is
// Chromium and Chromium is not there.  Memory holds the in-memory one.
inline BrowserUnderTest* Browser(const std::string& name, std::unique_ptr<MemoryUnderTest>& memory) {
    if (name == "Memory") {
        memory = std::make_unique<MemoryUnderTest>();
        return memory.get();
    }
    return sharedChromium();
}

inline auto BothBrowsers() { return testing::Values(std::string("Memory"), std::string("Chromium")); }

}  // namespace browser_test
