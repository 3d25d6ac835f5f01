/*
 * Checks small decisions of the user interface: which help file and context to open, where to
 * place a box below a control, and which of two texts to show. The file test and the opener are
 * passed in as functions, so no viewer is started.
 */
#include "untHtmlHelp.h"

#include <gtest/gtest.h>

#include "untStaleApp.h"

TEST(Help, ContextComesFromTheFirstControlUpTheChainThatHasOne) {
    auto none = [](const std::string&) { return false; };
    // No control of the chain has a context: context 1, below the library's
    // range, so the file opens in the viewer.
    HelpRequest r = DecideHelp("trans.chm", 30, true, {0, 0}, "", false, none);
    EXPECT_EQ(r.Context, 1);
    EXPECT_FALSE(r.ThroughLibrary);
    // The first non-zero entry wins, so 1047 is taken and 12 is never reached.
    r = DecideHelp("trans.chm", 30, true, {0, 1047, 12}, "", false, none);
    EXPECT_EQ(r.Context, 1047);
    EXPECT_FALSE(r.ThroughLibrary);  // the library is never present here
    // With the flag off the chain is ignored and the given context 30 stands.
    r = DecideHelp("trans.chm", 30, false, {1047}, "", false, none);
    EXPECT_EQ(r.Context, 30);
    // A negative context ends up as 1, just like no context.
    r = DecideHelp("trans.chm", 30, true, {-5}, "", false, none);
    EXPECT_EQ(r.Context, 1);
}

TEST(Help, TheAlternativeFileIsUsedOnlyWhenPreferredAndPresent) {
    auto present = [](const std::string& f) { return f == "trans_es.html"; };
    EXPECT_EQ(DecideHelp("trans.html", 30, false, {}, "trans_es.html", true, present).File, "trans_es.html");
    EXPECT_EQ(DecideHelp("trans.html", 30, false, {}, "trans_es.html", false, present).File, "trans.html");
    EXPECT_EQ(DecideHelp("trans.html", 30, false, {}, "missing.html", true, present).File, "trans.html");
    std::string opened, folder;
    ShowHelp("trans.html", 30, true, {}, "", false, [&](const std::string& f, const std::string& w) {
        opened = f;
        folder = w;
    });
    EXPECT_TRUE(opened.ends_with("/trans.html"));
    EXPECT_FALSE(folder.ends_with("/"));
}

// The expected values are the second and third arguments plus a gap that depends on the kind: 40 +
// 17 + 20 = 77 for a check box, 40 + 50 + 8 = 98 for both group kinds, 40 + 21 + 24 = 85 for a
// combo box. Other kinds give back the first argument, and with the flag off the result is the
// second.
TEST(Placement, GroupBoxesGoBelowTheControlByItsKind) {
    EXPECT_EQ(PlaceBelowControl(100, 40, 17, false, ControlKind::CheckBox), 40);
    EXPECT_EQ(PlaceBelowControl(100, 40, 17, true, ControlKind::CheckBox), 77);
    EXPECT_EQ(PlaceBelowControl(100, 40, 50, true, ControlKind::GroupBox), 98);
    EXPECT_EQ(PlaceBelowControl(100, 40, 50, true, ControlKind::RadioGroup), 98);
    EXPECT_EQ(PlaceBelowControl(100, 40, 21, true, ControlKind::ComboBox), 85);
    EXPECT_EQ(PlaceBelowControl(100, 40, 21, true, ControlKind::Other), 100);
    std::u16string res;
    SelectTextForLanguage(ForeignLang, false, u"Ayuda", res, u"Pomoc");
    EXPECT_EQ(res, u"Ayuda");
    SelectTextForLanguage(0, false, u"Ayuda", res, u"Pomoc");
    EXPECT_EQ(res, u"Pomoc");
}
