/*
 * Checks how the desktop layer sets application-wide title, icon and fonts, and how it turns Qt
 * key events into key states, virtual key numbers and shift masks. The first kind of result is
 * read back from the application object, the second comes from synthetic events, so no real
 * keyboard is needed.
 */
#include "untQtDesktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "QtTestApp.h"

TEST(QtDesktop, TitleIconAndFontsReachTheApplication) {
    testApp();
    TQtDesktop desktop;
    desktop.SetApplicationTitle("Caldrel 1.1");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Caldrel 1.1"));

    desktop.SetApplicationIcon("TRPLES");
    // An icon's cache key identifies its contents, so comparing keys tells two icons apart without
    // looking at pixels.
    const qint64 polishToSpanish = QApplication::windowIcon().cacheKey();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    desktop.SetApplicationIcon("TRESPL");
    EXPECT_NE(QApplication::windowIcon().cacheKey(), polishToSpanish);
    const qint64 spanishToPolish = QApplication::windowIcon().cacheKey();
    desktop.SetApplicationIcon("NOSUCHICON");  // a missing icon leaves the old one
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), spanishToPolish);

    desktop.SetScreenFonts({"DejaVu Sans", 11});
    EXPECT_EQ(QToolTip::font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QToolTip::font().pointSize(), 11);
    EXPECT_EQ(QApplication::font("QMenu").pointSize(), 11);
}

TEST(QtDesktop, KeyStateIsThatOfTheKeyEventsSeen) {
    testApp();
    TQtDesktop desktop;
    QLineEdit edit;
    // sendEvent delivers before it returns, so the event may live on the stack and KeyState can be
    // read right after each call.
    auto send = [&](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&edit, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);  // the key going down counts at once
    TKeyState keys = desktop.KeyState();
    EXPECT_TRUE(keys.Ctrl);
    EXPECT_FALSE(keys.Alt);
    send(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    keys = desktop.KeyState();
    EXPECT_TRUE(keys.Ctrl);
    EXPECT_TRUE(keys.Alt);
    EXPECT_TRUE(keys.Shift);
    // The release still carries ControlModifier, so reading the modifiers alone would report Ctrl
    // as held.
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier);
    keys = desktop.KeyState();
    EXPECT_FALSE(keys.Ctrl);  // the key going up no longer counts
    EXPECT_TRUE(keys.Alt);
    EXPECT_FALSE(keys.CapsLock);  // this platform does not tell
}

TEST(QtDesktop, KeysOfEventsAsVirtualKeyNumbersAndShiftStates) {
    testApp();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t virtualKey;
    } rows[] = {
        {Qt::Key_N, Qt::NoModifier, 'N'},       {Qt::Key_1, Qt::NoModifier, '1'},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'}, {Qt::Key_Slash, Qt::NoModifier, 0xBF},
        {Qt::Key_Question, Qt::ShiftModifier, 0xBF}, {Qt::Key_F5, Qt::NoModifier, 0x74},
        {Qt::Key_Shift, Qt::NoModifier, 0},
    };
    // A shifted character leads back to its key: '1' and '!' both give '1', '/' and '?' both give
    // 0xBF. Shift by itself gives 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.virtualKey);
        QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers);
        EXPECT_EQ(VirtualKeyOf(event), row.virtualKey);
    }
    // A modifier key's own event is corrected by its direction: Alt going down adds Alt to the
    // Shift it carries, and Alt going up takes Alt out of Shift and Alt. A letter's modifiers are
    // used as they are.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
    EXPECT_EQ(ShiftStateOf(altDown), kShiftStateAlt | kShiftStateShift);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(ShiftStateOf(altUp), kShiftStateShift);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ShiftStateOf(letter), kShiftStateCtrl | kShiftStateAlt);
}
