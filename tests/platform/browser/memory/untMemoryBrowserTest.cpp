/*
 * Checks the in-memory browser and the text helpers beneath it, without a browser process. Word
 * movement and HTML decoding are tested on plain strings first, because the ranges move by words
 * and the documents turn markup into page text. The document tests then select part of that text,
 * take a range from the selection, and compare what it reads and writes with both the page text
 * and the stored markup. The last tests cover frames, event sinks, switched failures and the
 * callbacks of the window list. Each test builds its own objects, so their order does not matter.
 */
#include "untMemoryBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "untBrowserInt.h"
#include "untHtmlText.h"

namespace {

class RecordingSink : public IDocumentEventSink {
public:
    int clicks = 0, doubleClicks = 0, menus = 0;
    // The comma counts the event first and then returns true, which the Fire calls below are
    // expected to pass back.
    bool OnClick() override { return ++clicks, true; }
    bool OnDblClick() override { return ++doubleClicks, true; }
    bool OnContextMenu() override { return ++menus, true; }
};

}  // namespace

TEST(WordMoves, WordsCarryTheirTrailingBlanks) {
    const std::u16string text = u"La casa, grande.\r\nSí";
    // Offsets in UTF-16 units: "La " at 0, "casa" at 3, ", " at 7, "grande" at 9, "." at 15, CR LF
    // at 16 and "Sí" at 18. Punctuation and line ends are words of their own.
    const std::vector<std::size_t> expected = {0, 3, 7, 9, 15, 16, 18};
    EXPECT_EQ(WordStarts(text), expected);
    int moved = 0;
    EXPECT_EQ(MoveByWords(text, 5, -1, moved), 3u);  // inside "casa": back to its start
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(MoveByWords(text, 3, -1, moved), 0u);
    EXPECT_EQ(MoveByWords(text, 7, 1, moved), 9u);  // "," with its blank
    EXPECT_EQ(MoveByWords(text, 16, 1, moved), 18u);  // CR LF is one word
    // Five steps are asked for but one reaches the end at 20, so moved reports 1: it tells the
    // steps made, not those requested.
    EXPECT_EQ(MoveByWords(text, 18, 5, moved), text.size());
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(MoveByWords(text, 0, -1, moved), 0u);
    EXPECT_EQ(moved, 0);
    // Blanks at the very start have no word to trail, so they form one themselves.
    EXPECT_EQ(WordStarts(u"  hola"), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(WordStarts(u"αβγ δ"), (std::vector<std::size_t>{0, 4}));
}

TEST(HtmlText, DecodesReferencesAndEscapesText) {
    struct Row {
        std::u16string source, decoded;
    } rows[] = {
        {u"a &amp; b", u"a & b"},          {u"&lt;b&gt;", u"<b>"},
        {u"caf&eacute; &#233;&#xE9;", u"café éé"}, {u"x&nbsp;y", u"x\u00A0y"},
        {u"&unknown; &amp", u"&unknown; &amp"},  {u"&#0; &#xD800;", u"\uFFFD \uFFFD"},
        {u"&#128512;", u"\U0001F600"},      {u"", u""},
    };
    // Unknown names and a reference without its semicolon stay as they are. The code points 0 and
    // D800, a lone surrogate, become U+FFFD, while 128512 lies above FFFF and takes two UTF-16
    // units.
    for (const auto& row : rows) EXPECT_EQ(DecodeHtmlText(row.source), row.decoded);
    // A quotation mark stays unescaped, as this is for text and not for attribute values; the
    // no-break space is written as a reference.
    EXPECT_EQ(EscapeHtmlText(u"<script>&\u00A0\""), u"&lt;script&gt;&amp;&nbsp;\"");
}

TEST(MemoryDocument, PageTextSkipsTagsScriptsAndDecodes) {
    // The script contains "<p>" inside a string, which must neither show up as text nor start a
    // paragraph.
    auto doc = std::make_shared<MemoryDocument>(
        u"Título", u"<p>Hola <b>mundo</b></p><script>var a = '<p>';</script><p>a &amp; b</p>");
    EXPECT_EQ(doc->PageText(), u"Hola mundo\r\na & b");
    EXPECT_EQ(doc->Body()->InnerText(), u"Hola mundo\r\na & b");
    EXPECT_EQ(doc->Body()->TagName(), u"BODY");
    EXPECT_EQ(doc->Body()->OuterHtml().substr(0, 6), u"<body>");
}

TEST(BlockBoundaryTags, AreSortedForTheirSearch) {
    const auto& tags = BlockBoundaryTags();
    // With greater_equal the search finds a pair out of order and also a pair of equals, so the
    // list must be strictly ascending.
    EXPECT_TRUE(std::adjacent_find(tags.begin(), tags.end(), std::greater_equal<>()) == tags.end());
    EXPECT_TRUE(IsBlockBoundaryTag(u"TD"));
    EXPECT_FALSE(IsBlockBoundaryTag(u"B"));
}

// Writing over a block separator puts the text where the next text begins;
// the elements found around a range begin after a separator, not with it.
TEST(MemoryTextRange, SeparatorsBetweenBlocksStandForNoMarkup) {
    auto doc = std::make_shared<MemoryDocument>(u"", u"<table><tr><td>lunes</td><td>mar</td></tr></table>");
    EXPECT_EQ(doc->PageText(), u"lunes\r\nmar");
    ASSERT_TRUE(doc->SelectWord(u"mar"));
    auto range = doc->SelectionRange();
    EXPECT_EQ(range->ParentElement()->TagName(), u"TD");
    EXPECT_EQ(range->ParentElement()->InnerText(), u"mar");
    // "lunes" fills 0 to 5 and CR LF 5 to 7, so this selects just the separator, which has no
    // characters of its own in the markup. The new text therefore lands in the second cell, before
    // "mar".
    doc->SelectText(5, 7);
    doc->SelectionRange()->SetText(u" y ");
    EXPECT_EQ(doc->bodyHtml, u"<table><tr><td>lunes</td><td> y mar</td></tr></table>");
}

TEST(MemoryTextRange, MovesReadsWritesAndFindsParent) {
    auto doc = std::make_shared<MemoryDocument>(u"", u"<p>La <b>casa</b> grande</p><p>otra &amp; más</p>");
    ASSERT_TRUE(doc->SelectWord(u"casa"));
    auto range = doc->SelectionRange();
    EXPECT_EQ(range->Text(), u"casa");
    EXPECT_EQ(range->ParentElement()->TagName(), u"B");
    // The start goes from 3 to 0, and the range now reaches outside the B element, so its parent
    // becomes the P around it. The return value is the number of steps, positive even for a move
    // backwards.
    EXPECT_EQ(range->MoveStart(RangeUnit::Word, -1), 1);
    EXPECT_EQ(range->Text(), u"La casa");
    EXPECT_EQ(range->ParentElement()->TagName(), u"P");
    EXPECT_EQ(range->ParentElement()->InnerText(), u"La casa grande");
    // The end moves from 7, behind "casa", to 8, where "grande" begins, and so takes in the blank.
    EXPECT_EQ(range->MoveEnd(RangeUnit::Word, 1), 1);
    EXPECT_EQ(range->Text(), u"La casa ");
    EXPECT_EQ(range->MoveStart(RangeUnit::Character, 3), 3);
    EXPECT_EQ(range->MoveEnd(RangeUnit::Character, -1), 1);
    EXPECT_EQ(range->Text(), u"casa");
    // The text is escaped on its way into the markup but read back plain. The range then covers
    // what was written: five characters from 3, hence the selection 3 to 8 below.
    range->SetText(u"<dom>");
    EXPECT_EQ(doc->bodyHtml, u"<p>La <b>&lt;dom&gt;</b> grande</p><p>otra &amp; más</p>");
    EXPECT_EQ(range->Text(), u"<dom>");
    range->Select();
    EXPECT_EQ(doc->selection->first, 3u);
    EXPECT_EQ(doc->selection->second, 8u);
}

TEST(MemoryTextRange, WritingAcrossTagsKeepsTheMarkup) {
    auto doc = std::make_shared<MemoryDocument>(u"", u"dos <i>palabras</i> juntas");
    doc->SelectText(0, 13);  // "dos palabras " spans the <i> element
    auto range = doc->SelectionRange();
    EXPECT_EQ(range->Text(), u"dos palabras ");
    range->SetText(u"dwa słowa ");
    EXPECT_EQ(doc->bodyHtml, u"dwa słowa <i></i>juntas");
    EXPECT_EQ(doc->PageText(), u"dwa słowa juntas");
}

TEST(MemoryDocument, FramesEventsAndFailures) {
    auto top = std::make_shared<MemoryDocument>(u"top", u"", u"FRAMESET");
    auto inner = std::make_shared<MemoryDocument>(u"inner", u"<p>hola</p>");
    top->AddFrame(inner);
    top->embeddings.push_back(nullptr);  // an embedded object that is no browser
    // The embedded object without a browser counts as a frame too, so indexes agree with
    // Embeddings(), where its place holds null.
    EXPECT_EQ(top->FramesLength(), 2);
    auto embedded = top->Embeddings();
    ASSERT_EQ(embedded.size(), 2u);
    EXPECT_EQ(embedded[0]->Document()->Title(), u"inner");
    EXPECT_EQ(embedded[1], nullptr);
    EXPECT_EQ(top->Body()->OuterHtml().substr(0, 10), u"<frameset>");

    RecordingSink sink;
    inner->ConnectEvents(&sink);
    // Connecting the same sink twice must not deliver an event twice; one disconnect is then
    // enough to silence it.
    inner->ConnectEvents(&sink);
    EXPECT_EQ(inner->ConnectedSinks(), 1);
    EXPECT_TRUE(inner->FireDblClick());
    EXPECT_TRUE(inner->FireClick());
    EXPECT_EQ(sink.doubleClicks, 1);
    EXPECT_EQ(sink.clicks, 1);
    inner->DisconnectEvents(&sink);
    inner->FireContextMenu();
    EXPECT_EQ(sink.menus, 0);

    inner->failReads = true;
    EXPECT_THROW(inner->Title(), BrowserError);
    EXPECT_THROW(inner->Body(), BrowserError);
    inner->failReads = false;
    inner->failWrites = true;
    EXPECT_THROW(inner->SetTitle(u"x"), BrowserError);
    EXPECT_THROW(inner->Body()->SetInnerHtml(u"x"), BrowserError);
    // Reads the field directly to show that the refused SetTitle left the old title in place.
    EXPECT_EQ(inner->title, u"inner");
    EXPECT_THROW(inner->SelectionRange(), BrowserError);  // nothing selected
}

TEST(MemoryShellWindows, RegistersAndRevokesWindows) {
    MemoryShellWindows windows;
    int registered = 0, revoked = 0;
    windows.OnWindowRegistered = [&] { ++registered; };
    windows.OnWindowRevoked = [&] { ++revoked; };
    auto doc = std::make_shared<MemoryDocument>(u"Página", u"hola");
    windows.Add(std::make_shared<MemoryWebBrowser>("t1", u"Página", u"file:///a%20b.html", doc));
    windows.Add(nullptr);  // an explorer window showing a folder
    windows.Add(std::make_shared<MemoryWebBrowser>("t2", u"Otra", u"file:///c.html", nullptr));
    // The null entry counts as a window and is announced like the others, so a null from Item(1)
    // does not mean that the index is out of range.
    EXPECT_EQ(windows.Count(), 3);
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(windows.Item(0)->LocationUrl(), u"file:///a%20b.html");
    EXPECT_EQ(windows.Item(1), nullptr);
    EXPECT_EQ(windows.Item(2)->Document(), nullptr);
    EXPECT_EQ(windows.Item(7), nullptr);
    EXPECT_EQ(windows.Item(-1), nullptr);
    EXPECT_TRUE(windows.Remove("t1"));
    // The id is already gone: the second call returns false and tells nobody, so revoked stays at
    // 1.
    EXPECT_FALSE(windows.Remove("t1"));
    EXPECT_EQ(revoked, 1);
    // Removing t1 moves the rest down by one: the null entry goes to 0 and t2 from 2 to 1.
    EXPECT_EQ(windows.Item(1)->Id(), "t2");
}
