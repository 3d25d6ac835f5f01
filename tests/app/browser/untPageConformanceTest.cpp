// Pages translated in place through the real workers on the sample data, in
// both browsers: what is not text comes back as it was (comments whatever
// they hold, CDATA, conditional comments, scripts, attributes), the title
// stays plain text, words in neighbouring cells get their menu, frames
// nested in frames are translated once they have loaded, and the window
// list follows the windows' titles and addresses.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FakeTranslation.h"
#include "BrowserUnderTest.h"
#include "untAltMeanings.h"
#include "untCodePage.h"
#include "untMainInternet.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

using namespace std::chrono_literals;

// Each test gets a fresh fixture whose parameter names the browser to drive. The members are
// declared in dependency order: pump_ is built on ui_, and translator_ uses pump_, ui_ and
// shownMenu_, so it comes last and is destroyed first.
class PageConformance : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A null result skips the test before the engine starts. googletest still runs TearDown
        // after a skip or a failed assertion here, so TearDown has to cope with a translator_ that
        // was never created.
        browser_ = browser_test::Browser(GetParam(), memory_);
        if (!browser_) GTEST_SKIP() << "chromium is not installed: the Chromium host is not tested here";
        StartEngine();
        std::string error;
        ASSERT_TRUE(LoadDirection(3, VELQUOR_BUILD_DIR, false, error)) << error;
        // The popup factory hands out RecordingPopup objects that write to shownMenu_, so a test
        // can read the menu's entries without a real menu on screen.
        translator_ = std::make_unique<TTranslatorIE>(
            pump_, MakeHtmlWorkerFactory(ui_), [this] { return std::make_unique<RecordingPopup>(&shownMenu_); },
            [](const std::string& source) { return PopupMeanings(source); });
    }
    void TearDown() override {
        // The translator goes before the engine it works with. The folder and mode are
        // process-wide settings, so they are put back for the next test.
        translator_.reset();
        StopEngine();
        SetDictionaryFolder("");
        SetMode(AppMode::SpanishToPolish);
    }

    // Tests read the page as soon as this returns, without waiting, so they rely on
    // TranslateDocument having finished its work by then.
    void translate(const std::shared_ptr<IWebBrowser>& window) {
        translator_->Browser = window;
        translator_->PopupLang = TargetLang;
        translator_->TranslateDocument(window->Document());
    }

    // What the browser makes of Html as a body: its own spelling of the same
    // markup, which the translated page is compared with.
    std::u16string asBrowserWrites(IHtmlElement& body, const std::u16string& html) {
        // This overwrites the live body, so anything still needed from the page must be read
        // beforehand.
        body.SetInnerHtml(html);
        return body.InnerHtml();
    }

    browser_test::BrowserUnderTest* browser_ = nullptr;
    std::unique_ptr<browser_test::MemoryUnderTest> memory_;
    threads::QueuedDispatcher ui_;
    QueuedPump pump_{ui_};
    std::vector<std::u16string> shownMenu_;
    std::unique_ptr<TTranslatorIE> translator_;
};

}  // namespace

TEST_P(PageConformance, WhatIsNotTextComesBackAsItWas) {
    struct Case {
        const char* name;
        std::u16string body;
        std::u16string expected;
    };
    // Every case also holds Spanish text that must change, so a page left wholly untranslated
    // fails too. In the first one "el perro duerme" stays inside the comment while the paragraph
    // becomes "Pies śpi."
    const Case cases[] = {
        {"a comment holding >", u"<!-- a > el perro duerme --><p>El perro duerme.</p>",
         u"<!-- a > el perro duerme --><p>Pies śpi.</p>"},
        {"a comment holding -- and markup",
         u"<p>El perro duerme.</p><!-- <p>El perro</p> -- <b>duerme</b> --><p>Hoy el día es bonito.</p>",
         u"<p>Pies śpi.</p><!-- <p>El perro</p> -- <b>duerme</b> --><p>Dzisiaj dzień jest ładny.</p>"},
        {"a conditional comment", u"<!--[if IE]><p>El perro duerme.</p><![endif]--><p>El perro duerme.</p>",
         u"<!--[if IE]><p>El perro duerme.</p><![endif]--><p>Pies śpi.</p>"},
        {"a revealed conditional comment", u"<!--[if !IE]>--><p>El perro duerme.</p><!--<![endif]-->",
         u"<!--[if !IE]>--><p>Pies śpi.</p><!--<![endif]-->"},
        {"CDATA", u"<![CDATA[ el perro duerme ]]><p>El perro duerme.</p>",
         u"<![CDATA[ el perro duerme ]]><p>Pies śpi.</p>"},
        {"adjacent cells", u"<table><tbody><tr><td>lunes</td><td>pan</td><td>leche</td></tr></tbody></table>",
         u"<table><tbody><tr><td>poniedziałek</td><td>chleb</td><td>mleko</td></tr></tbody></table>"},
        {"a script holding markup", u"<script>var a = \"<p>El perro</p>\";</script><p>El perro duerme.</p>",
         u"<script>var a = \"<p>El perro</p>\";</script><p>Pies śpi.</p>"},
        {"an attribute holding >", u"<p title=\"a > b\">El perro duerme.</p>", u"<p title=\"a > b\">Pies śpi.</p>"},
        {"character references", u"<p>El perro &amp; el gato</p>", u"<p>Pies &amp; kot</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = browser_->open({u"T", c.body, {}, false});
        // A failure here ends the whole test, leaving the remaining cases unrun, whereas a
        // mismatch in the comparison below lets the loop go on.
        ASSERT_TRUE(window);
        translate(window);
        auto body = window->Document()->Body();
        // The result is saved in its own statement because asBrowserWrites replaces the body, and
        // the order in which the arguments of one call are evaluated is not fixed.
        const std::u16string translated = body->InnerHtml();
        EXPECT_EQ(WideToUtf8(translated), WideToUtf8(asBrowserWrites(*body, c.expected)));
    }
}

TEST_P(PageConformance, TheTitleStaysPlainText) {
    auto window = browser_->open({u"Mi página & mi casa <2>", u"<p>pan</p>", {}, false});
    ASSERT_TRUE(window);
    translate(window);
    // The ampersand and "<2>" must come back as literal characters, not as "&amp;" or "&lt;2&gt;",
    // and not be dropped as a tag.
    EXPECT_EQ(WideToUtf8(window->Document()->Title()), "Moja strona & mój dom <2>");
}

TEST_P(PageConformance, AWordInANeighbouringCellHasItsMenu) {
    auto window = browser_->open({u"T", u"<table><tbody><tr><td>lunes</td><td>mercado</td></tr></tbody></table>", {}, false});
    ASSERT_TRUE(window);
    translate(window);
    // The double click below needs "rynek" on the page, so a wrong translation stops the test
    // here.
    ASSERT_EQ(WideToUtf8(window->Document()->Body()->InnerText()), "poniedziałek\r\nrynek");
    browser_->doubleClick(*window, u"rynek");
    // The click arrives through the browser's events, so the request is awaited first, and Idle()
    // then acts on it.
    ASSERT_TRUE(browser_->waitUntil([&] { return translator_->PopupRequested; }));
    translator_->Idle();
    EXPECT_GE(translator_->MatchedIndex, 0);
    // The menu offers the word already on the page first, then the other meaning of "mercado".
    EXPECT_EQ(shownMenu_, (std::vector<std::u16string>{u"rynek", u"targ"}));
    EXPECT_EQ(translator_->ClickedWord, "rynek");
}

// A frame in a frame of a frameset: writing its parent's body back makes it
// load again, and it used to be reached while it did, so that it kept its
// text now and then (the browser layer's own test makes that load slow).
TEST_P(PageConformance, FramesInFramesAreTranslatedOnceTheyHaveLoaded) {
    browser_test::PageSpec inner{u"Dentro", u"<p>Hoy el día es bonito.</p>", {}, false};
    // FRAME0 refers to the first entry of the page's own frame list, here inner.
    browser_test::PageSpec left{u"Izquierda", u"<p>El perro duerme.</p><iframe src=\"FRAME0\"></iframe>", {inner}, false};
    browser_test::PageSpec right{u"Derecha", u"<p>Mi padre trabaja en la ciudad.</p>", {}, false};
    auto window = browser_->open({u"Marcos", u"", {left, right}, true});
    ASSERT_TRUE(window);
    translate(window);
    // Frames are fetched only after translation, since rewriting a parent's body loads its nested
    // frames anew. The size checks guard the indexing that follows.
    auto frames = window->Document()->Embeddings();
    ASSERT_EQ(frames.size(), 2u);
    auto leftDoc = frames[0]->Document();
    EXPECT_EQ(WideToUtf8(leftDoc->Body()->InnerText()), "Pies śpi.");
    auto nested = leftDoc->Embeddings();
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(WideToUtf8(nested[0]->Document()->Body()->InnerText()), "Dzisiaj dzień jest ładny.");
    EXPECT_EQ(WideToUtf8(frames[1]->Document()->Body()->InnerText()), "Mój ojciec pracuje w mieście.");
}

TEST_P(PageConformance, TheWindowListFollowsTitlesAndAddresses) {
    MainWindowLogic logic(*Settings, *translator_,
                          [this] { return std::make_unique<browser_test::SharedShellWindows>(browser_->windows()); });
    auto window = browser_->open({u"Primera", u"<p>uno</p>", {}, false});
    ASSERT_TRUE(window);
    // The id is what finds the row again, as both title and address change during the test.
    const std::string id = window->Id();
    // Looks the row up afresh on each call and gives null while the window is not listed, so
    // callers test the pointer first and do not keep it across list updates.
    auto row = [&]() -> const WindowRow* {
        for (const auto& r : logic.Rows())
            if (r.Id == id) return &r;
        return nullptr;
    };
    // This is the only explicit refresh; the later title change and navigation must reach the rows
    // without another call from the test.
    logic.RefreshWindowList();
    EXPECT_TRUE(browser_->waitUntil([&] { return row() && row()->Name == u"Primera"; }));
    browser_->setTitle(*window, u"Otro título");
    EXPECT_TRUE(browser_->waitUntil([&] { return row() && row()->Name == u"Otro título"; }));
    browser_->navigate(*window, "segunda pagina", {u"Segunda", u"<p>dos</p>", {}, false});
    // Name and address are checked in the same poll, so a moment when only one has changed does
    // not pass. The address must show the space as it is, not as "%20".
    EXPECT_TRUE(browser_->waitUntil([&] {
        return row() && row()->Name == u"Segunda" &&
               WideToUtf8(row()->Address).find("segunda pagina.html") != std::string::npos;
    })) << (row() ? WideToUtf8(row()->Name + u" " + row()->Address) : "no row");
}

// The parameter itself becomes the test name's suffix, so it must be unique and made of characters
// googletest accepts in names.
INSTANTIATE_TEST_SUITE_P(BothBrowsers, PageConformance, browser_test::BothBrowsers(),
                         [](const auto& info) { return info.param; });
