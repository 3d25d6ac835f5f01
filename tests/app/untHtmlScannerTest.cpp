/*
 * Feeds HTML to ScanHtmlFragment with a translator that puts brackets round the runs it gets, so
 * the expected strings show where text ends and markup begins. Tags, comments, CDATA sections and
 * the bodies of script and style come through without brackets. Text reaches the translator
 * decoded and is escaped again on the way out if it was changed. Further hooks report progress and
 * ask for a stop.
 */
#include "untHtmlScanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Marks every run it translates, so the tests see exactly which runs reached
// the engine and what came back.
HtmlScanHooks markingHooks(std::vector<std::u16string>* seen = nullptr) {
    HtmlScanHooks hooks;
    // Only the pointer is captured, so the vector must outlive the hooks; with a null pointer
    // nothing is recorded.
    hooks.translateRun = [seen](const std::u16string& text) {
        if (seen) seen->push_back(text);
        return u"[" + text + u"]";
    };
    return hooks;
}

struct ScanCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

}  // namespace

// A quote opens an attribute value only after an equals sign. In <a title="1 > 0"> the inner > is
// therefore passed over, while in <a b'c> the apostrophe is an ordinary character and the > ends
// the tag.
TEST(HtmlScanner, CopiesTagsAndTranslatesRuns) {
    // LF, CR and CR LF all come out as CR LF, and with several lines the last one gets a break
    // too. A single line gets none, even if the input had one: "hola" with CR LF gives just
    // "[hola]".
    const ScanCase cases[] = {
        {"empty", u"", u""},
        {"one line keeps no break", u"hola\r\n", u"[hola]"},
        {"several lines end with CR LF", u"a\nb\rc", u"[a]\r\n[b]\r\n[c]\r\n"},
        {"runs around inline tags", u"uno <b>dos</b> tres", u"[uno ]<b>[dos]</b>[ tres]"},
        {"blank runs are copied", u"<p> </p>  <br>", u"<p> </p>  <br>"},
        {"script untouched", u"a<script>if (a<b) x='>';</script>b",
         u"[a]<script>if (a<b) x='>';</script>[b]"},
        {"script tag with blanks and case", u"x< ScRiPt >y<z</sCrIpT >w",
         u"[x]< ScRiPt >y<z</sCrIpT >[w]"},
        {"style untouched", u"<style>p > a { color: red }</style>texto",
         u"<style>p > a { color: red }</style>[texto]"},
        {"script across lines", u"<script>\nvar a = 1 > 0;\n</script>fin",
         u"<script>\r\nvar a = 1 > 0;\r\n</script>[fin]\r\n"},
        {"tag across lines", u"<a\nhref=x>texto</a>", u"<a\r\nhref=x>[texto]</a>\r\n"},
        {"quoted > does not end a tag", u"<a title=\"1 > 0\">sí</a>", u"<a title=\"1 > 0\">[sí]</a>"},
        {"single-quoted value across lines", u"<a title='a\n>b'>c</a>",
         u"<a title='a\r\n>b'>[c]</a>\r\n"},
        {"apostrophe not after = is no quote", u"<a b'c>d</a>", u"<a b'c>[d]</a>"},
        {"stray closing script", u"a</script>b>c<i>d", u"[a]</script>b>[c]<i>[d]"},
        {"unclosed tag keeps the rest", u"a<b c", u"[a]<b c"},
        // A comment is copied whole whatever it holds; the text after it is
        // translated, never taken into it.
        {"comment holding >", u"<!-- a > el perro -->\n<p>El perro</p>",
         u"<!-- a > el perro -->\r\n<p>[El perro]</p>\r\n"},
        {"comment holding -- and markup", u"a<!-- <p>x</p> -- y -->b", u"[a]<!-- <p>x</p> -- y -->[b]"},
        {"comment across lines", u"<!-- uno\n> dos --\n-->tres", u"<!-- uno\r\n> dos --\r\n-->[tres]\r\n"},
        {"empty comments", u"<!-->a<!--->b<!---->c", u"<!-->[a]<!--->[b]<!---->[c]"},
        {"comment closed by --!>", u"<!-- x --!>y", u"<!-- x --!>[y]"},
        {"unclosed comment keeps the rest", u"a<!-- b > c\nd", u"[a]<!-- b > c\r\nd\r\n"},
        {"script tag inside a comment", u"<!-- <script> -->texto", u"<!-- <script> -->[texto]"},
        {"comment inside a script", u"<script>a<!-- b</script>c", u"<script>a<!-- b</script>[c]"},
        {"conditional comment", u"<!--[if IE]><p>Hola</p><![endif]-->fin",
         u"<!--[if IE]><p>Hola</p><![endif]-->[fin]"},
        {"revealed conditional comment", u"<![if !IE]><p>Hola</p><![endif]>", u"<![if !IE]><p>[Hola]</p><![endif]>"},
        {"CDATA holding markup", u"<![CDATA[ a > <b>x</b> ]]>fin", u"<![CDATA[ a > <b>x</b> ]]>[fin]"},
        {"CDATA across lines", u"<![CDATA[ a\n]] > ]]>b", u"<![CDATA[ a\r\n]] > ]]>[b]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScanHtmlFragment(c.input, markingHooks()), c.expected);
    }
}

TEST(HtmlScanner, RunsReachTheTranslatorDecodedAndComeBackEscaped) {
    std::vector<std::u16string> seen;
    // Escaping does not restore the original spelling: the translator changed the run, so &#233;
    // comes back as the letter itself, while &, <, > and the non-breaking space become entities
    // again.
    EXPECT_EQ(ScanHtmlFragment(u"<p>a &amp; b&nbsp;&lt;c&gt; &#233;</p>", markingHooks(&seen)),
              u"<p>[a &amp; b&nbsp;&lt;c&gt; é]</p>");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], u"a & b\u00A0<c> é");

    // A run the translator leaves alone is written exactly as it was.
    HtmlScanHooks same;
    same.translateRun = [](const std::u16string& t) { return t; };
    // Decoding and escaping this run would turn &#x41; into a plain A, so the unchanged result has
    // to be recognised and the source text written instead.
    const std::u16string page = u"<p>&eacute;l &#x41; &unknown; &amp;</p>";
    EXPECT_EQ(ScanHtmlFragment(page, same), page);

    // A translation that produces markup characters is escaped.
    HtmlScanHooks evil;
    evil.translateRun = [](const std::u16string&) { return u"<img src=x onerror=alert(1)>"; };
    EXPECT_EQ(ScanHtmlFragment(u"<p>x</p>", evil), u"<p>&lt;img src=x onerror=alert(1)&gt;</p>");
}

TEST(HtmlScanner, ReportsProgressPerLine) {
    std::vector<int> positions;
    int min = -1, max = -1;
    HtmlScanHooks hooks = markingHooks();
    hooks.progressStart = [&](int lo, int hi, int pos) {
        min = lo;
        max = hi;
        positions.push_back(pos);
    };
    hooks.progress = [&](int pos) { positions.push_back(pos); };
    ScanHtmlFragment(u"a\nb\nc", hooks);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 3);
    // Three lines give the start position 0, then 1, 2 and 3, and the end position once more.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 3}));

    positions.clear();
    // The hooks refer to the same variables, so this scan overwrites max. An empty input has the
    // range 0 to 0 and still reports both its start and its end.
    ScanHtmlFragment(u"", hooks);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(positions, (std::vector<int>{0, 0}));
}

TEST(HtmlScanner, TerminationCopiesTheRestUnchanged) {
    int runs = 0;
    bool stop = false;
    HtmlScanHooks hooks;
    hooks.translateRun = [&](const std::u16string& t) {
        if (++runs == 2) stop = true;  // the stop arrives while the second run is translated
        return u"[" + t + u"]";
    };
    hooks.terminated = [&] { return stop; };
    // The run under way when the stop arrives is still written translated. "tres" and "cuatro" are
    // copied without reaching the translator, but their line breaks still become CR LF.
    EXPECT_EQ(ScanHtmlFragment(u"uno<b>dos</b>tres\ncuatro", hooks),
              u"[uno]<b>[dos]</b>tres\r\ncuatro\r\n");
    EXPECT_EQ(runs, 2);
}
