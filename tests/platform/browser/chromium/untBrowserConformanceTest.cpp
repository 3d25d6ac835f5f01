// One suite for both browser implementations: what the page translator
// relies on must behave the same in the in-memory model and in Chromium.

#include <gtest/gtest.h>

#include <memory>

#include "BrowserUnderTest.h"

namespace {

// Fixture for the tests that run once per browser. The string parameter picks the browser, and
// each test drives it through browser_ without knowing which one it got.
class BrowserConformance : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // browser_ is a plain pointer that the fixture does not free; memory_ is handed over so
        // that the call has a place that lives as long as the test.
        browser_ = browser_test::Browser(GetParam(), memory_);
        // A skip raised in SetUp keeps the test body from running, which is why the tests below
        // use browser_ without checking it.
        if (!browser_) GTEST_SKIP() << "chromium is not installed: the Chromium host is not tested here";
    }
    browser_test::BrowserUnderTest* browser_ = nullptr;
    std::unique_ptr<browser_test::MemoryUnderTest> memory_;
};

}  // namespace

TEST_P(BrowserConformance, ListsWindowsAndReadsAndWritesTitleAndBody) {
    // A page spec is the title, the body, the specs of its frames, and a flag that makes it a
    // frameset page.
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
    // The entities must survive in the HTML but come out decoded in the text: "&amp; &lt;x&gt;"
    // reads as "& <x>". Body() is fetched again afterwards, so the check reads the page and not
    // the element written through.
    body->SetInnerHtml(u"<p>Witaj <b>świecie</b> &amp; &lt;x&gt;</p>");
    EXPECT_EQ(doc->Body()->InnerHtml(), u"<p>Witaj <b>świecie</b> &amp; &lt;x&gt;</p>");
    EXPECT_EQ(doc->Body()->InnerText(), u"Witaj świecie & <x>");
}

TEST_P(BrowserConformance, FramesAndFramesets) {
    browser_test::PageSpec inner{u"Dentro", u"<p>texto del marco</p>", {}, false};
    // FRAME0 in the markup stands for the first spec in the list of frames, so these specs nest
    // three deep: Arriba holds Medio, which holds Dentro.
    browser_test::PageSpec middle{u"Medio", u"<p>medio</p><iframe src=\"FRAME0\"></iframe>", {inner}, false};
    auto window = browser_->open({u"Arriba", u"<p>arriba</p><iframe src=\"FRAME0\"></iframe>", {middle}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    // The count covers direct frames: Arriba gives 1 although Medio has a frame of its own.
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
    // A frameset page has no BODY element, yet Body() must still return its root, here the
    // FRAMESET.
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
    // The end is pulled back one character at a time and the text read again; the empty check
    // stops the loop if nothing is left.
    while (!clicked.empty() && clicked.back() == u' ') {
        range->MoveEnd(RangeUnit::Character, -1);
        clicked = range->Text();
    }
    EXPECT_EQ(clicked, u"casa");
    // The result is the number of units moved, without the sign: a move of -1 is expected to give
    // 1.
    EXPECT_EQ(range->MoveStart(RangeUnit::Word, -1), 1);
    EXPECT_EQ(range->Text(), u"La casa");
    // The range began inside the B element but now also covers text before it, so the parent is
    // the enclosing P.
    EXPECT_EQ(range->ParentElement()->TagName(), u"P");
    EXPECT_EQ(range->ParentElement()->InnerText(), u"La casa grande.");
    // The blank after a word counts as a word step of its own, so the end moves from "La casa" to
    // "La casa " and not on to "grande".
    EXPECT_EQ(range->MoveEnd(RangeUnit::Word, 1), 1);
    EXPECT_EQ(range->Text(), u"La casa ");
    // Three characters drop "La ", leaving "casa "; taking one off the end then gives "casa".
    range->MoveStart(RangeUnit::Character, 3);
    range->MoveEnd(RangeUnit::Character, -1);
    EXPECT_EQ(range->Text(), u"casa");
    // The range must cover the new text after the replacement, since Select is called on it and
    // the selection is then expected to read "dom".
    range->SetText(u"dom");
    range->Select();
    EXPECT_EQ(doc->Body()->InnerText(), u"La dom grande.");
    EXPECT_EQ(doc->SelectionRange()->Text(), u"dom");
}

TEST_P(BrowserConformance, DoubleClickReachesTheConnectedSinkOnly) {
    auto window = browser_->open({u"E", u"<p>Una palabra aquí</p>", {}, false});
    ASSERT_TRUE(window);
    auto doc = window->Document();
    // The sink is a local that the document is given by address, so it has to be disconnected
    // before this test returns.
    browser_test::RecordingSink sink;
    doc->ConnectEvents(&sink);
    browser_->doubleClick(*window, u"palabra");
    // The event need not have arrived when doubleClick returns, so the count is polled.
    EXPECT_TRUE(browser_->waitUntil([&] { return sink.doubleClicks == 1; }));
    doc->DisconnectEvents(&sink);
    browser_->doubleClick(*window, u"aquí");
    EXPECT_EQ(sink.doubleClicks, 1);
}

// A window's row used to keep the file name it was opened with, and the
// page it left: the browser reports a window's title and address changes.
TEST_P(BrowserConformance, TitleAndAddressChangesOfAWindowAreReported) {
    int changes = 0;
    browser_->windows().OnWindowChanged = [&] { ++changes; };
    auto window = browser_->open({u"Primera", u"<p>uno</p>", {}, false});
    ASSERT_TRUE(window);
    const std::string id = window->Id();
    // Looks the window up in the list by its id on each call, so the checks see what the list
    // reports now. An entry may be null, and a window no longer listed gives nullptr.
    auto current = [&]() -> std::shared_ptr<IWebBrowser> {
        for (int i = 0; i < browser_->windows().Count(); ++i)
            if (auto w = browser_->windows().Item(i); w && w->Id() == id) return w;
        return nullptr;
    };
    EXPECT_TRUE(browser_->waitUntil([&] { return current() && current()->LocationName() == u"Primera"; }))
        << WideToUtf8(current() ? current()->LocationName() : u"(gone)");

    // Reset first, so that a report left from opening the page cannot satisfy the wait below.
    changes = 0;
    browser_->setTitle(*window, u"Otro título");
    EXPECT_TRUE(browser_->waitUntil([&] { return changes > 0 && current()->LocationName() == u"Otro título"; }));

    changes = 0;
    browser_->navigate(*window, "segunda", {u"Segunda", u"<p>dos</p>", {}, false});
    // Title and address may change at different moments, so one poll has to see the report, the
    // new title and the new address together.
    EXPECT_TRUE(browser_->waitUntil([&] {
        return changes > 0 && current()->LocationName() == u"Segunda" &&
               WideToUtf8(current()->LocationUrl()).find("segunda.html") != std::string::npos;
    }));
    EXPECT_EQ(current()->Document()->Body()->InnerText(), u"dos");
    // The handler refers to the local counter and must not stay set after it is gone.
    browser_->windows().OnWindowChanged = nullptr;
}

// Tests defined below this line run for both browsers too, because gtest expands the suite when it
// starts. The lambda makes the parameter the test name's suffix.
INSTANTIATE_TEST_SUITE_P(BothBrowsers, BrowserConformance, browser_test::BothBrowsers(),
                         [](const auto& info) { return info.param; });

// Neighbouring cells and blocks used to run together into one word
// ("lunesgrande"), so a word in them had no alternatives menu.
TEST_P(BrowserConformance, BlockBoundariesSeparateTheWordsOfThePageText) {
    struct Case {
        const char* name;
        std::u16string body;
        std::u16string text;
    };
    // Expected texts follow one rule: a block edge or BR gives "\r\n", but a run of edges gives
    // just one, and a line break already in the source stands alone as "\n". Inline edges,
    // comments and scripts add nothing.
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
        // Puts the row's name into a failure message, as the checks share the same lines.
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
    // The separator between cells is a word step by itself: moving back from "grande" takes in
    // "\r\n" and stops short of "lunes".
    EXPECT_EQ(range->MoveStart(RangeUnit::Word, -1), 1);
    EXPECT_EQ(range->Text(), u"\r\ngrande");
    // Gives the separator back before writing, so that the replacement stays inside the second
    // cell.
    range->MoveStart(RangeUnit::Word, 1);
    range->SetText(u"duży");
    EXPECT_EQ(doc->Body()->InnerText(), u"lunes\r\nduży");
}
