/*
 * Connects the toolkit-free settings to Qt: key events become virtual-key numbers and shift
 * states, and titles, icons and fonts go to the application or to single widgets. An
 * application-wide event filter keeps the last known modifier state, and a filter on each hooked
 * edit hands its keys to the settings' shortcut handlers. Application filters run before an
 * object's own, so the stored state already covers the key that a hooked edit is handling. The
 * pictures are painted in code, with no image files loaded. Functions that need the settings do
 * nothing while Settings is null.
 */
#include "untQtDesktop.h"

#include <QApplication>
#include <QFont>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

#include "untQtPlatform.h"
#include "untStaleApp.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

// The Caps Lock bit of an X11 key event's state.
constexpr quint32 kX11LockMask = 0x2;

struct KeyToVirtualKey {
    int Key;
    std::uint16_t VirtualKey;
};

// Punctuation keys by their US-layout names; a shifted digit or symbol
// stands for its key.
constexpr KeyToVirtualKey kPunctuationKeys[] = {
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},       {Qt::Key_Equal, 0xBB},      {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},      {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},    {Qt::Key_Greater, 0xBE},     {Qt::Key_Slash, 0xBF},      {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0},  {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},         {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE},   {Qt::Key_Exclam, '1'},      {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},       {Qt::Key_Percent, '5'},     {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},     {Qt::Key_ParenLeft, '9'},   {Qt::Key_ParenRight, '0'},
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},         {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},       {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},        {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},        {Qt::Key_Insert, 0x2D},     {Qt::Key_Delete, 0x2E},
};
// The function keys are consecutive both in Qt and from this number on, so they are computed and
// need no table rows.
constexpr std::uint16_t kFirstFunctionVirtualKey = 0x70;  // F1

QFont fontOf(const TTransFont& font) {
    QFont result(QString::fromStdString(font.Name));
    // A size of zero or less keeps Qt's default, as setPointSize accepts only positive values.
    if (font.Size > 0) result.setPointSize(font.Size);
    return result;
}

// A direction's picture: the source language's code over the target's,
// joined by an arrow.
QPixmap directionPicture(const QString& from, const QString& to, const QColor& fromColour, const QColor& toColour) {
    constexpr int kSize = 64;
    QPixmap picture(kSize, kSize);
    // A new pixmap's content is undefined; without this fill the corners outside the rounded
    // square could show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x3A, 0x5F));
    painter.drawRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 10, 10);
    QFont font = painter.font();
    font.setBold(true);
    // Sized in pixels, not points, so that the two letters fit the 64-pixel picture at any screen
    // resolution.
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(fromColour);
    painter.drawText(QRect(4, 2, kSize - 8, kSize / 2), Qt::AlignLeft | Qt::AlignVCenter, from);
    painter.setPen(toColour);
    // The two text boxes overlap slightly: the first spans rows 2 to 34, this one 30 to 62.
    // Aligning the codes to opposite sides keeps them apart.
    painter.drawText(QRect(4, kSize / 2 - 2, kSize - 8, kSize / 2), Qt::AlignRight | Qt::AlignVCenter, to);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPointF(14, 40), QPointF(28, 48));
    painter.drawLine(QPointF(28, 48), QPointF(22, 50));
    return picture;
}

// Letter shortcuts of one edit: the edit's key events go to the settings'
// handlers, and a key that became a letter reaches the edit no further.
class ShortcutLineEdit : public QObject, public TShortcutEdit {
public:
    // The edit is the QObject parent, so it deletes this hook with itself and nobody else may own
    // it.
    explicit ShortcutLineEdit(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

    // An edit without the property yields 0, which counts as the source language.
    int Tag() const override { return edit_.property("Tag").toInt(); }
    bool ReadOnly() const override { return edit_.isReadOnly(); }
    bool IsWide() const override { return true; }
    void ReplaceSelection(const std::string& Text) override {
        // insert() puts the text in place of the selection, or at the cursor when nothing is
        // selected.
        edit_.insert(ToQString(AnsiToWide(Text, InterfaceLang, false)));
    }
    void ReplaceSelectionWide(const std::u16string& Text) override { edit_.insert(ToQString(Text)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &edit_ || !Settings) return false;
        if (event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            std::uint16_t virtualKey = VirtualKeyOf(key);
            Settings->EditKeyDown(this, virtualKey, ShiftStateOf(key));
            // Taken between the two handlers, so that the answer is the one the key-down handler
            // left, whatever EditKeyPress does to the flag.
            const bool typed = Settings->ShortcutHandled;
            // Keys that type nothing, such as the arrows, have empty text and are passed on as a
            // null character.
            char16_t character = key.text().isEmpty() ? u'\0' : static_cast<char16_t>(key.text().at(0).unicode());
            Settings->EditKeyPress(this, character);
            return typed;  // what the combination itself would type is swallowed
        }
        if (event->type() == QEvent::KeyRelease) {
            auto& key = static_cast<QKeyEvent&>(*event);
            std::uint16_t virtualKey = VirtualKeyOf(key);
            Settings->EditKeyUp(this, virtualKey, ShiftStateOf(key));
        }
        // Releases are reported but not swallowed, so the edit still sees them.
        return false;
    }

private:
    QLineEdit& edit_;
};

}  // namespace

TQtDesktop::TQtDesktop() { qApp->installEventFilter(this); }

TQtDesktop::~TQtDesktop() {
    // qApp is null once the application object is gone; the desktop may outlive it.
    if (qApp) qApp->removeEventFilter(this);
}

bool TQtDesktop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const std::uint8_t state = ShiftStateOf(key);
        keys_.Ctrl = (state & kShiftStateCtrl) != 0;
        keys_.Alt = (state & kShiftStateAlt) != 0;
        keys_.Shift = (state & kShiftStateShift) != 0;
        // Native modifier bits depend on the platform, and the lock mask holds for X11 only.
        // Elsewhere the Caps Lock field is left as it was.
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            keys_.CapsLock = (key.nativeModifiers() & kX11LockMask) != 0;
        sawKey_ = true;
    }
    // The base class returns false, so watching the keys does not hold back an event from its
    // receiver.
    return QObject::eventFilter(watched, event);
}

void TQtDesktop::SetApplicationTitle(const std::string& Title) {
    QGuiApplication::setApplicationDisplayName(ToQString(AnsiToWide(Title, InterfaceLang, false)));
}

void TQtDesktop::SetApplicationIcon(const std::string& ResName) {
    const QIcon icon = DirectionIcon(ResName);
    // An unknown name gives a null icon, and the window icon in use then stays.
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void TQtDesktop::SetScreenFonts(const TTransFont& Font) {
    const QFont font = fontOf(Font);
    QToolTip::setFont(font);
    // The class name limits the font to menus; without it the whole application would change.
    QApplication::setFont(font, "QMenu");
}

bool TQtDesktop::RegisterHotKey(int Id, std::uint8_t Modifiers, std::uint16_t Key) {
    return hotKeys_.RegisterHotKey(Id, Modifiers, Key);
}

void TQtDesktop::UnregisterHotKey(int Id) { hotKeys_.UnregisterHotKey(Id); }

TKeyState TQtDesktop::KeyState() {
    // The stored state is preferred because a live query may already be ahead of the key event
    // being handled.
    if (sawKey_) return keys_;
    const Qt::KeyboardModifiers now = QGuiApplication::queryKeyboardModifiers();
    TKeyState keys;
    keys.Ctrl = now.testFlag(Qt::ControlModifier);
    keys.Alt = now.testFlag(Qt::AltModifier);
    keys.Shift = now.testFlag(Qt::ShiftModifier);
    return keys;
}

std::uint32_t TQtDesktop::ActiveKeyboardLayout() {
    const QLocale locale = QGuiApplication::inputMethod()->locale();
    // The language fills the upper 16 bits and the territory the lower 16. These are Qt's own enum
    // numbers, so the result suits comparing layouts, not use as a Windows layout identifier.
    return (static_cast<std::uint32_t>(locale.language()) << 16) | static_cast<std::uint32_t>(locale.territory());
}

std::uint8_t ShiftStateOf(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    Qt::KeyboardModifier own = Qt::NoModifier;
    switch (event.key()) {
        case Qt::Key_Shift: own = Qt::ShiftModifier; break;
        case Qt::Key_Control: own = Qt::ControlModifier; break;
        case Qt::Key_Alt: own = Qt::AltModifier; break;
        default: break;
    }
    // Platforms differ on whether a modifier's own event already counts it, so its flag is set by
    // hand. With Ctrl held, Alt going down gives 4 + 2 = 6, and Alt going up gives 4.
    if (own != Qt::NoModifier) modifiers.setFlag(own, event.type() == QEvent::KeyPress);
    std::uint8_t state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= kShiftStateShift;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= kShiftStateCtrl;
    if (modifiers.testFlag(Qt::AltModifier)) state |= kShiftStateAlt;
    return state;
}

std::uint16_t VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt numbers these keys by their ASCII characters, capitals for letters, which are the
    // virtual-key numbers too: A is 0x41 in both.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);
    // F5 lies four after F1, hence 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(kFirstFunctionVirtualKey + key - Qt::Key_F1);
    for (const KeyToVirtualKey& row : kPunctuationKeys)
        if (row.Key == key) return row.VirtualKey;
    return 0;
}

void ApplyInterfaceFont(QWidget& widget, int flags) {
    if (!Settings) return;
    const TTransFont& interfaceFont = Settings->CzcionkaInterfejsu;
    // Starts from the widget's current font, so attributes that are not flagged, or that the
    // settings leave empty or zero, stay as they are.
    QFont font = widget.font();
    if ((flags & kFontName) && !interfaceFont.Name.empty()) font.setFamily(QString::fromStdString(interfaceFont.Name));
    if ((flags & kFontSize) && interfaceFont.Size > 0) font.setPointSize(interfaceFont.Size);
    widget.setFont(font);
}

QIcon DirectionIcon(std::string_view resName) {
    // Each colour belongs to a language, not to a position, so it moves with its code when the
    // direction is reversed.
    const QColor spanish(0xF1, 0xBF, 0x00), polish(0xFF, 0xFF, 0xFF);
    if (resName == "TRESPL") return QIcon(directionPicture("ES", "PL", spanish, polish));
    if (resName == "TRPLES") return QIcon(directionPicture("PL", "ES", polish, spanish));
    return {};
}

QPixmap ProductLogo() {
    // A tall band with the product's name running upwards.
    constexpr int kWidth = 60, kHeight = 209;
    QPixmap logo(kWidth, kHeight);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, kHeight);
    band.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    band.setColorAt(1, QColor(0x2E, 0x8B, 0x8B));
    painter.fillRect(logo.rect(), band);
    painter.setPen(QColor(0xF1, 0xBF, 0x00));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(12, 12, 36, 36));
    painter.drawEllipse(QRectF(20, 20, 20, 20));
    // The origin moves to (38, 197), near the bottom. After the quarter turn to the left, text
    // drawn along x climbs the band from there, so the rings must be painted before this step.
    painter.translate(kWidth / 2 + 8, kHeight - 12);
    painter.rotate(-90);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(0, 0), QString::fromLatin1(ProductNames(AppId, 1).data(),
                                                       static_cast<qsizetype>(ProductNames(AppId, 1).size())));
    return logo;
}

void HookLetterShortcuts(QLineEdit& edit) {
    constexpr const char* kHooked = "letterShortcutsHooked";
    // The mark on the edit prevents a second filter, which would pass each key to the settings
    // twice.
    if (edit.property(kHooked).toBool()) return;
    edit.setProperty(kHooked, true);
    new ShortcutLineEdit(edit);
}
