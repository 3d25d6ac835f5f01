/*
 * Checks the texts, the layout and the key handling of the about window, and the hidden window
 * reached from it. AboutWindowLogic keeps the modifier keys of the last key event; a click on the
 * logo turns them into a HiddenWindowMode and uses them up. HiddenWindowText then gives the
 * allocator's figures or the dedication for that mode. The about text depends on the globals Mode
 * and AppExtra, so a changed value is put back.
 */
#include "untInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "untCodePage.h"
#include "untFun.h"
#include "untStaleApp.h"
#include "untUtilsTrans.h"

namespace {

// The text comes in the code page of the Polish language; as UTF-8 it can be compared with the
// literals here.
std::string aboutTextUtf8() { return WideToUtf8(AnsiToWide(AboutText(), kPolishLangIndex, false)); }

}  // namespace

TEST(AboutWindow, TextNamesTheProductAndTheDirectionWithItsVersion) {
    const struct {
        int mode;
        const char* start;
    } rows[] = {{AppMode::SpanishToPolish, "Drovask\n\nBrennic  wersja 1.1\n\n"},
                {AppMode::PolishToSpanish, "Drovask\n\nCaldrel  wersja 1.1\n\n"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        SetMode(row.mode);
        const std::string text = aboutTextUtf8();
        // With position 0, rfind can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(text.rfind(row.start, 0), 0u) << text;
        // The notices follow, each block closed by a blank line.
        EXPECT_NE(text.find("Prawa autorskie © Ardenit."), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    }
    SetMode(AppMode::SpanishToPolish);
}

TEST(AboutWindow, AReleaseNumberJoinsTheVersionOnlyWhenThereIsOne) {
    SetMode(AppMode::SpanishToPolish);
    const int saved = AppExtra;
    // The number becomes a third part of the version: 3 turns 1.1 into 1.1.3.
    AppExtra = 3;
    EXPECT_NE(aboutTextUtf8().find("Brennic  wersja 1.1.3\n"), std::string::npos);
    AppExtra = saved;
}

TEST(AboutWindow, OnlyExactModifierCombinationsOpenTheHiddenWindow) {
    constexpr std::uint8_t ctrl = kShiftStateCtrl, alt = kShiftStateAlt, shift = kShiftStateShift;
    const struct {
        std::uint8_t state;
        HiddenWindowMode mode;
    } rows[] = {
        {0, HiddenWindowMode::None},
        {alt | shift, HiddenWindowMode::MemoryStatistics},
        {ctrl | alt | shift, HiddenWindowMode::Dedication},
        {ctrl | alt, HiddenWindowMode::None},
        {ctrl | shift, HiddenWindowMode::None},
        {alt, HiddenWindowMode::None},
        {shift, HiddenWindowMode::None},
    };
    AboutWindowLogic logic;
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.state));
        // One logic object serves all the rows, so each starts by showing the window, which clears
        // the keys left from before.
        logic.Shown();
        logic.KeyEvent(row.state);
        EXPECT_EQ(logic.LogoClicked(), row.mode);
        // The keys are used up: the next click does nothing.
        EXPECT_EQ(logic.LogoClicked(), HiddenWindowMode::None);
    }
    // The last key event counts: letting go of Ctrl leaves Alt + Shift.
    logic.KeyEvent(ctrl | alt | shift);
    logic.KeyEvent(alt | shift);
    EXPECT_EQ(logic.LogoClicked(), HiddenWindowMode::MemoryStatistics);
    // Showing the window forgets the keys held before.
    logic.KeyEvent(alt | shift);
    logic.Shown();
    EXPECT_EQ(logic.LogoClicked(), HiddenWindowMode::None);
}

TEST(HiddenWindow, ShowsFourFiguresOfTheAllocatorOrTheDedication) {
    // Four different figures, so that two swapped ones would show in the text; the 0 must be
    // printed and not left out.
    AllocatorFigures figures{1234, 56, 7890, 0};
    const std::string text = WideToUtf8(
        AnsiToWide(HiddenWindowText(HiddenWindowMode::MemoryStatistics, figures), kPolishLangIndex, false));
    EXPECT_EQ(text,
              "Pamięć zajęta: 1234\nPamięć wolna: 56\n\nPamięć zajęta (system): 7890\nPamięć wolna (system): 0\n");
    const std::string dedication =
        WideToUtf8(AnsiToWide(HiddenWindowText(HiddenWindowMode::Dedication, figures), kPolishLangIndex, false));
    EXPECT_EQ(dedication.find("Pamięć"), std::string::npos);
    EXPECT_GE(std::count(dedication.begin(), dedication.end(), '\n'), 2);
}

TEST(HiddenWindow, FiguresComeFromTheAllocatorInUse) {
    const AllocatorFigures before = CurrentAllocatorFigures();
    // 8 MiB, or 8388608 bytes, large enough to stand out from small allocations made between the
    // two readings.
    constexpr std::size_t kBlock = 8 << 20;
    std::unique_ptr<char[]> block(new char[kBlock]);
    block[0] = block[kBlock - 1] = 1;
    const AllocatorFigures during = CurrentAllocatorFigures();
    EXPECT_GE(during.Allocated - before.Allocated, static_cast<std::int64_t>(kBlock));
    EXPECT_GE(during.Committed, during.Allocated);
    EXPECT_GE(during.Free, 0);
    EXPECT_GE(during.Uncommitted, 0);
    block.reset();
    // Only a fall is asked for, not a return to the figure before, since other allocations may
    // have been made meanwhile.
    EXPECT_LT(CurrentAllocatorFigures().Allocated, during.Allocated);
}

TEST(AboutWindow, ControlsOfTheAboutWindow) {
    const auto looks = AboutWindowLogic::Controls();
    const struct {
        const char* name;
        ControlBounds bounds;
    } rows[] = {{"imgLogo", {8, 8, 60, 209}},         {"Bevel1", {8, 216, 385, 10}},
                {"lblOstrzezenie", {8, 230, 249, 27}}, {"lblInfo", {80, 8, 309, 211}},
                {"btnOK", {269, 234, 123, 23}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // FindControl gives null for a name it does not know, so the test stops here before the
        // pointer is used.
        ASSERT_NE(FindControl(looks, row.name), nullptr);
        EXPECT_EQ(FindControl(looks, row.name)->Bounds, row.bounds);
    }
    EXPECT_EQ(AboutWindowLogic::Caption(), u"Informacje");
}
