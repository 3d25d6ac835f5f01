/*
 * Runs the page translator against in-memory documents, with fake workers that look words up in a
 * small table, so that a page's result can be compared exactly. A test opens a page, calls
 * TranslateDocument and then checks titles, bodies, event sinks and reported progress. The menu
 * tests go on from there: they record alternatives by hand, select a word and fire a double click,
 * which only requests the popup. Idle then builds the menu, and AlternativeClick puts the chosen
 * item into the page.
 */
#include "untTranslatorIE.h"

#include <gtest/gtest.h>

#include <map>

#include "FakeTranslation.h"
#include "untMemoryBrowser.h"
#include "untUtils.h"

namespace {

// Wires the translator to the fakes through its constructor callbacks. The callbacks capture this,
// so a test can change failOn_ or meanings_ after construction and the next worker or lookup sees
// the change.
class TranslatorTest : public testing::Test {
protected:
    TranslatorTest()
        : translator_(
              pump_,
              [this](FragmentRequest request) -> std::unique_ptr<IFragmentWorker> {
                  ++workersStarted_;
                  // An empty failOn_ has to be ruled out first, because find of an empty string
                  // returns 0 and every worker would fail. The text is searched here, before the
                  // next line moves the request away.
                  const bool fail = !failOn_.empty() && request.InputHtml.find(failOn_) != std::u16string::npos;
                  return std::make_unique<FakeWorker>(std::move(request), words_, fail);
              },
              [this] { return std::make_unique<RecordingPopup>(&shownMenu_); },
              [this](const std::string& source) {
                  auto it = meanings_.find(source);
                  // A source word without an entry yields an empty list, which leaves the menu
                  // with the clicked word alone.
                  return it == meanings_.end() ? std::vector<std::string>{} : it->second;
              }) {
        translator_.OnProgress = [this](void*, int, int, int pos) { progress_.push_back(pos); };
    }

    // Puts the document into a browser window, which the tests do before TranslateDocument. It
    // returns the same pointer, so a test can create and open a page in one expression.
    std::shared_ptr<MemoryDocument> openPage(std::shared_ptr<MemoryDocument> doc) {
        translator_.Browser = std::make_shared<MemoryWebBrowser>("w1", doc->title, u"file:///p.html", doc);
        return doc;
    }

    FakePump pump_;
    std::map<std::u16string, std::u16string> words_ = {
        {u"Hola", u"Cześć"}, {u"casa", u"dom"}, {u"grande", u"duży"}, {u"perro", u"pies"},
        {u"gato", u"kot"},   {u"Título", u"Tytuł"}, {u"marco", u"ramka"}};
    // Keyed by the source word, not by the translation on the page: a click on "dom" recorded from
    // "casa" looks up "casa".
    std::map<std::string, std::vector<std::string>> meanings_;
    std::u16string failOn_;
    int workersStarted_ = 0;
    std::vector<int> progress_;
    // Written by the popup through a pointer. It stays empty while no menu is shown, so tests use
    // emptiness as proof that none appeared; clear it before expecting a second menu.
    std::vector<std::u16string> shownMenu_;
    // Declared last, so it is built after the pump it receives and destroyed before the members
    // its callbacks use.
    TTranslatorIE translator_;
};

}  // namespace

TEST_F(TranslatorTest, TranslatesTitleBodyAndNestedFramesWithTheirShares) {
    auto top = std::make_shared<MemoryDocument>(u"Título", u"<p>Hola casa</p>\n<p>perro</p>");
    auto middle = std::make_shared<MemoryDocument>(u"m", u"<p>gato</p>");
    auto deep = std::make_shared<MemoryDocument>(u"d", u"<p>marco</p>");
    auto other = std::make_shared<MemoryDocument>(u"o", u"<p>grande</p>");
    middle->AddFrame(deep);
    top->AddFrame(middle);
    top->AddFrame(other);
    openPage(top);
    translator_.TranslateDocument(top);

    EXPECT_EQ(top->title, u"Tytuł");
    // A body of several lines comes back with CR LF after each line, the last included; the
    // one-line bodies below gain no break.
    EXPECT_EQ(top->bodyHtml, u"<p>Cześć dom</p>\r\n<p>pies</p>\r\n");
    EXPECT_EQ(middle->bodyHtml, u"<p>kot</p>");
    EXPECT_EQ(deep->bodyHtml, u"<p>ramka</p>");
    EXPECT_EQ(other->bodyHtml, u"<p>duży</p>");
    EXPECT_EQ(middle->title, u"m");  // only the top document's title is translated
    // One sink for each of the four documents, nested frames included.
    EXPECT_EQ(translator_.Sinks.size(), 4u);
    EXPECT_EQ(deep->ConnectedSinks(), 1);
    EXPECT_FALSE(translator_.Busy);

    // Each frame reports its share's start and end; its body's lines are
    // mapped onto the whole range.  The middle frame holds 0..500 (and its
    // only frame the same), the other frame 500..1000.
    const std::vector<int> expected = {
        0, 0, 500, 1000, 1000,  // top: start, body lines 0, 1, 2, end of scan
        0, 0, 1000, 1000,       // middle: start, body
        0, 0, 1000, 1000, 500,  // deep: start, body, end
        500,                    // middle: end
        500, 0, 1000, 1000, 1000,  // other: start, body, end
        1000,                   // top: end
        1000};                  // the document
    EXPECT_EQ(progress_, expected);
}

// The third constructor argument makes the body a FRAMESET. Such a body is neither written nor
// hooked, but the walk still goes down into its frames.
TEST_F(TranslatorTest, FramesetBodyIsLeftAloneWithoutASink) {
    auto top = std::make_shared<MemoryDocument>(u"Título", u"<frame src=a>", u"FRAMESET");
    auto frame = std::make_shared<MemoryDocument>(u"f", u"casa");
    top->AddFrame(frame);
    openPage(top);
    translator_.TranslateDocument(top);
    EXPECT_EQ(top->bodyHtml, u"<frame src=a>");
    EXPECT_EQ(top->bodyWrites, 0);
    EXPECT_EQ(top->ConnectedSinks(), 0);
    EXPECT_EQ(frame->bodyHtml, u"dom");
    EXPECT_EQ(frame->ConnectedSinks(), 1);
}

TEST_F(TranslatorTest, CancelDuringTheFirstBodyKeepsWhatWasDoneAndStartsNoFrame) {
    auto top = std::make_shared<MemoryDocument>(u"Título", u"casa<b>perro</b>\ngato");
    auto frame = std::make_shared<MemoryDocument>(u"f", u"casa");
    top->AddFrame(frame);
    openPage(top);
    pump_.onPump = [this] {
        // Worker 1 translates the title and worker 2 the body, so a count of 2 places the cancel
        // inside the body, after the title is finished.
        if (workersStarted_ == 2) translator_.Cancel();  // the body's worker runs
    };
    translator_.TranslateDocument(top);
    EXPECT_EQ(top->title, u"Tytuł");
    // The first run was translated, the rest of the body is as it was.
    EXPECT_EQ(top->bodyHtml, u"dom<b>perro</b>\r\ngato\r\n");
    EXPECT_EQ(frame->bodyHtml, u"casa");
    // The count stays at 2 because the frame's worker is never created.
    EXPECT_EQ(workersStarted_, 2);
    EXPECT_FALSE(translator_.Busy);
    // The request is cleared when the run ends; left set, it would carry over into the next
    // translation.
    EXPECT_FALSE(translator_.CancelRequested);
    translator_.Cancel();  // nothing runs: nothing happens
    EXPECT_FALSE(translator_.CancelRequested);
}

TEST_F(TranslatorTest, AFailedWorkerLeavesItsFragmentUnchanged) {
    auto top = std::make_shared<MemoryDocument>(u"Título", u"<p>perro casa</p>");
    openPage(top);
    // The word occurs in the body only, so the title's worker still succeeds and the failure is
    // confined to one fragment.
    failOn_ = u"perro";
    translator_.TranslateDocument(top);
    EXPECT_EQ(top->title, u"Tytuł");
    EXPECT_EQ(top->bodyHtml, u"<p>perro casa</p>");
    // The body is not even written back with its old text.
    EXPECT_EQ(top->bodyWrites, 0);

    auto broken = std::make_shared<MemoryDocument>(u"Título", u"casa");
    broken->failReads = true;
    openPage(broken);
    translator_.TranslateDocument(broken);  // every read throws: nothing changes, no hang
    EXPECT_EQ(broken->title, u"Título");
    EXPECT_FALSE(translator_.Busy);
    // Progress reaches the end of the range even when nothing could be read.
    EXPECT_EQ(progress_.back(), 1000);
}

// Follows one entry through two replacements of the menu's first word: the clicked word leads, and
// the other meanings follow in dictionary order.
TEST_F(TranslatorTest, DoubleClickOffersAlternativesAndReplacesTheWord) {
    auto doc = openPage(std::make_shared<MemoryDocument>(u"t", u"<p>Widzę duży dom tutaj.</p>"));
    translator_.TranslateDocument(doc);  // nothing of it is Spanish: unchanged, but hooked
    // What the worker would have recorded for "dom" (from "casa").
    translator_.Alternatives.Insert("dom", std::string("duży,tutaj"_e), "casa", "");
    // Three of the six are dropped: "$", the empty string, and "DOM", which equals "dom" apart
    // from case. That leaves dom, kamienica, budynek at indexes 0 to 2.
    meanings_["casa"] = {"dom", "kamienica", "$", "", "DOM", "budynek"};

    ASSERT_TRUE(doc->SelectWord(u"dom"));
    EXPECT_TRUE(doc->FireDblClick());
    EXPECT_TRUE(translator_.PopupRequested);
    translator_.Idle();
    EXPECT_EQ(shownMenu_, (std::vector<std::u16string>{u"dom", u"kamienica", u"budynek"}));
    EXPECT_EQ(translator_.MatchedIndex, 0);

    // Index 2 is "budynek"; index 0 is the word already on the page.
    translator_.AlternativeClick(2);
    EXPECT_EQ(doc->PageText(), u"Widzę duży budynek tutaj.");
    // The new word can be clicked again and brings the same menu.
    shownMenu_.clear();
    // This works only if the recorded alternatives follow the replacement, since "budynek" was
    // never inserted by the test.
    ASSERT_TRUE(doc->SelectWord(u"budynek"));
    doc->FireDblClick();
    translator_.Idle();
    EXPECT_EQ(shownMenu_, (std::vector<std::u16string>{u"budynek", u"dom", u"kamienica"}));
}

// A translation of two tokens has one entry per token, each with its own left and right neighbour
// as context, and both carrying the whole "bardzo dobry". A click on either token can therefore
// find the full span to replace.
TEST_F(TranslatorTest, ATwoTokenWordIsReplacedAsAWhole) {
    auto doc = openPage(std::make_shared<MemoryDocument>(u"t", u"<p>Mam bardzo dobry dzień.</p>"));
    translator_.TranslateDocument(doc);
    translator_.Alternatives.Insert("bardzo", "Mam,dobry", "muy bueno", "bardzo dobry");
    translator_.Alternatives.Insert("dobry", std::string("bardzo,dzień"_e), "muy bueno", "bardzo dobry");
    meanings_["muy bueno"] = {"znakomity"};
    ASSERT_TRUE(doc->SelectWord(u"dobry"));
    doc->FireDblClick();
    translator_.Idle();
    // The menu opens with the clicked token, not with the whole translation, yet the click below
    // replaces both tokens.
    EXPECT_EQ(shownMenu_, (std::vector<std::u16string>{u"dobry", u"znakomity"}));
    translator_.AlternativeClick(1);
    EXPECT_EQ(doc->PageText(), u"Mam znakomity dzień.");
}

TEST_F(TranslatorTest, NoMenuForOneItemAnUnknownWordOrWhileBusy) {
    auto doc = openPage(std::make_shared<MemoryDocument>(u"t", u"<p>Un dom.</p>"));
    translator_.TranslateDocument(doc);
    // The context's right half is empty because only a full stop follows the word.
    translator_.Alternatives.Insert("dom", "Un,", "casa", "");
    ASSERT_TRUE(doc->SelectWord(u"dom"));
    doc->FireDblClick();
    translator_.Idle();  // no dictionary meanings: only the word itself
    EXPECT_TRUE(shownMenu_.empty());
    // The caption list is still built with its single item; it is the popup that is held back.
    EXPECT_EQ(translator_.Captions().size(), 1u);

    ASSERT_TRUE(doc->SelectWord(u"Un"));
    doc->FireDblClick();
    translator_.Idle();  // not recorded
    EXPECT_TRUE(shownMenu_.empty());
    // -1 means that no recorded entry matched the clicked word.
    EXPECT_EQ(translator_.MatchedIndex, -1);

    doc->selection.reset();  // a selection that yields no range
    doc->FireDblClick();
    translator_.Idle();
    EXPECT_TRUE(shownMenu_.empty());
    // Idle consumes the request even when there is no range to work on, so it is not tried again.
    EXPECT_FALSE(translator_.PopupRequested);
}

// The word exists only in the frame, so a lookup in the top document's selection would find
// nothing.
TEST_F(TranslatorTest, TheMenuUsesTheDocumentWhoseEventFired) {
    auto top = std::make_shared<MemoryDocument>(u"t", u"<p>arriba</p>");
    auto frame = std::make_shared<MemoryDocument>(u"f", u"<p>Un perro aquí.</p>");
    top->AddFrame(frame);
    openPage(top);
    translator_.TranslateDocument(top);
    EXPECT_EQ(frame->PageText(), u"Un pies aquí.");
    translator_.Alternatives.Insert("pies", std::string("Un,aquí"_e), "perro", "");
    meanings_["perro"] = {"pies", "piesek"};
    ASSERT_TRUE(frame->SelectWord(u"pies"));
    frame->FireDblClick();
    translator_.Idle();
    EXPECT_EQ(shownMenu_, (std::vector<std::u16string>{u"pies", u"piesek"}));
    // Disconnects the frame's sink as well as the top document's.
    translator_.UnhookDocuments();
    EXPECT_EQ(frame->ConnectedSinks(), 0);
    EXPECT_EQ(top->ConnectedSinks(), 0);
}
