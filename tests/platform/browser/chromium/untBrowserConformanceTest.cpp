// One suite for both browser implementations: what the page translator
// relies on must behave the same in the in-memory model and in Chromium.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "untChromiumBrowser.h"
#include "untCodePage.h"
#include "untMemoryBrowser.h"

namespace {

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
    // Double-clicks the first appearance of Word in the page's text.
    virtual void doubleClick(IWebBrowser& window, const std::u16string& word) = 0;
    virtual void pump() {}
    // Serves the browser's events until Done holds or a long while passed;
    // whether it holds.
    virtual bool waitUntil(const std::function<bool()>& done) { return done(); }
};

std::shared_ptr<MemoryDocument> memoryDocument(const PageSpec& page) {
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

private:
    MemoryShellWindows windows_;
    int count_ = 0;
};

std::string writePage(const std::filesystem::path& dir, const std::string& name, const PageSpec& page) {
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
ChromiumUnderTest* sharedChromium() {
    static std::unique_ptr<ChromiumUnderTest> instance;
    if (!instance && !FindChromiumExecutable("").empty()) instance = std::make_unique<ChromiumUnderTest>();
    return instance.get();
}

class BrowserConformance : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "Memory") {
            memory_ = std::make_unique<MemoryUnderTest>();
            browser_ = memory_.get();
        } else {
            browser_ = sharedChromium();
            if (!browser_) GTEST_SKIP() << "chromium is not installed: the Chromium host is not tested here";
        }
    }
    BrowserUnderTest* browser_ = nullptr;
    std::unique_ptr<MemoryUnderTest> memory_;
};

}  // namespace

TEST_P(BrowserConformance, ListsWindowsAndReadsAndWritesTitleAndBody) {
    auto window = browser_->open({u"Mi página", u"<p>Hola <b>mundo</b></p>", {}, false});
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Id().empty());
    auto doc = window->Document();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Title(), u"Mi página");
    doc->SetTitle(u"Moja strona");
    EXPECT_EQ(doc->Title(), u"Moja strona");
    auto body = doc->Body();
    EXPECT_EQ(body->TagName(), u"BODY");
    EXPECT_EQ(body->InnerHtml(), u"<p>Hola <b>mundo</b></p>");
    EXPECT_EQ(body->InnerText(), u"Hola mundo");
    body->SetInnerHtml(u"<p>Witaj <b>świecie</b> &amp; &lt;x&gt;</p>");
    EXPECT_EQ(doc->Body()->InnerHtml(), u"<p>Witaj <b>świecie</b> &amp; &lt;x&gt;</p>");
    EXPECT_EQ(doc->Body()->InnerText(), u"Witaj świecie & <x>");
}

TEST_P(BrowserConformance, FramesAndFramesets) {
    PageSpec inner{u"Dentro", u"<p>texto del marco</p>", {}, false};
    PageSpec middle{u"Medio", u"<p>medio</p><iframe src=\"FRAME0\"></iframe>", {inner}, false};
    auto window = browser_->open({u"Arriba", u"<p>arriba</p><iframe src=\"FRAME0\"></iframe>", {middle}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    EXPECT_EQ(doc->FramesLength(), 1);
    auto embedded = doc->Embeddings();
    ASSERT_EQ(embedded.size(), 1u);
    auto middleDoc = embedded[0]->Document();
    ASSERT_TRUE(middleDoc);
    EXPECT_EQ(middleDoc->Title(), u"Medio");
    auto innerFrames = middleDoc->Embeddings();
    ASSERT_EQ(innerFrames.size(), 1u);
    EXPECT_EQ(innerFrames[0]->Document()->Body()->InnerText(), u"texto del marco");

    auto frameset = browser_->open({u"Marcos", u"", {inner}, true});
    ASSERT_TRUE(frameset);
    EXPECT_EQ(frameset->Document()->Body()->TagName(), u"FRAMESET");
    EXPECT_EQ(frameset->Document()->FramesLength(), 1);
}

TEST_P(BrowserConformance, TextRangesMoveByWordsAndCharacters) {
    auto window = browser_->open({u"R", u"<p>La <b>casa</b> grande.</p>", {}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    browser_->doubleClick(*window, u"casa");
    auto range = doc->SelectionRange();
    // A double-click may take the blank after the word with it; the
    // alternatives menu trims it, so compare without it.
    std::u16string clicked = range->Text();
    while (!clicked.empty() && clicked.back() == u' ') {
        range->MoveEnd(RangeUnit::Character, -1);
        clicked = range->Text();
    }
    EXPECT_EQ(clicked, u"casa");
    EXPECT_EQ(range->MoveStart(RangeUnit::Word, -1), 1);
    EXPECT_EQ(range->Text(), u"La casa");
    EXPECT_EQ(range->ParentElement()->TagName(), u"P");
    EXPECT_EQ(range->ParentElement()->InnerText(), u"La casa grande.");
    EXPECT_EQ(range->MoveEnd(RangeUnit::Word, 1), 1);
    EXPECT_EQ(range->Text(), u"La casa ");
    range->MoveStart(RangeUnit::Character, 3);
    range->MoveEnd(RangeUnit::Character, -1);
    EXPECT_EQ(range->Text(), u"casa");
    range->SetText(u"dom");
    range->Select();
    EXPECT_EQ(doc->Body()->InnerText(), u"La dom grande.");
    EXPECT_EQ(doc->SelectionRange()->Text(), u"dom");
}

TEST_P(BrowserConformance, DoubleClickReachesTheConnectedSinkOnly) {
    auto window = browser_->open({u"E", u"<p>Una palabra aquí</p>", {}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    RecordingSink sink;
    doc->ConnectEvents(&sink);
    browser_->doubleClick(*window, u"palabra");
    EXPECT_TRUE(browser_->waitUntil([&] { return sink.doubleClicks == 1; }));
    doc->DisconnectEvents(&sink);
    browser_->doubleClick(*window, u"aquí");
    EXPECT_EQ(sink.doubleClicks, 1);
}

INSTANTIATE_TEST_SUITE_P(BothBrowsers, BrowserConformance, testing::Values("Memory", "Chromium"),
                         [](const auto& info) { return info.param; });

// Neighbouring cells and blocks used to run together into one word
// ("lunesgrande"), so a word in them had no alternatives menu.
TEST_P(BrowserConformance, BlockBoundariesSeparateTheWordsOfThePageText) {
    struct Case {
        const char* name;
        std::u16string body;
        std::u16string text;
    };
    const Case cases[] = {
        {"adjacent cells and rows", u"<table><tr><td>lunes</td><td>grande</td></tr><tr><td>mar</td></tr></table>",
         u"lunes\r\ngrande\r\nmar"},
        {"adjacent paragraphs", u"<p>uno</p><p>dos</p>", u"uno\r\ndos"},
        {"a line break already there", u"<p>uno</p>\n<p>dos</p>", u"uno\ndos"},
        {"a line-break element", u"uno<br>dos", u"uno\r\ndos"},
        {"inline elements join", u"<b>uno</b><i>dos</i>", u"unodos"},
        {"nested blocks give one separator", u"<div><p>uno</p></div><div><ul><li>dos</li></ul></div>",
         u"uno\r\ndos"},
        {"a comment is no text", u"a<!-- x > y -->b", u"ab"},
        {"a script between blocks", u"<p>a</p><script>var x = 1;</script><p>b</p>", u"a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = browser_->open({u"T", c.body, {}, false});
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Document()->Body()->InnerText(), c.text);
    }
}

TEST_P(BrowserConformance, ARangeInACellFindsItsCell) {
    auto window = browser_->open({u"C", u"<table><tr><td>lunes</td><td>grande</td></tr></table>", {}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    browser_->doubleClick(*window, u"grande");
    auto range = doc->SelectionRange();
    while (!range->Text().empty() && range->Text().back() == u' ') range->MoveEnd(RangeUnit::Character, -1);
    EXPECT_EQ(range->Text(), u"grande");
    EXPECT_EQ(range->ParentElement()->InnerText(), u"grande");
    EXPECT_EQ(range->MoveStart(RangeUnit::Word, -1), 1);
    EXPECT_EQ(range->Text(), u"\r\ngrande");
    range->MoveStart(RangeUnit::Word, 1);
    range->SetText(u"duży");
    EXPECT_EQ(doc->Body()->InnerText(), u"lunes\r\nduży");
}
