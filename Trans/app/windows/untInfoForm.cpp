/*
 * Builds the about window and the second modal window that its logo can open. Key presses and
 * releases go through the about window's event filter to AboutWindowLogic as modifier states. A
 * click on the logo asks that logic for a mode, and a mode other than None goes to
 * TfrmFun::ShowMode, which fills in the text and runs the window.
 */
#include "untInfoForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "untQtDesktop.h"
#include "untQtPlatform.h"
#include "untStaleApp.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

constexpr Qt::WindowFlags kBorderWithoutIcons = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// A label that reports clicks.
class ClickableLabel : public QObject {
public:
    // The label is the filter's QObject parent and deletes it, so the code that creates the filter
    // with new need not keep a pointer to it.
    ClickableLabel(QLabel& label, std::function<void()> onClick) : QObject(&label), onClick_(std::move(onClick)) {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Any mouse button counts, since the event's button is not examined. Returning false lets
        // the label go on to handle the event itself.
        if (event->type() == QEvent::MouseButtonRelease && onClick_) onClick_();
        return false;
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

TfrmFun::TfrmFun(QWidget* parent) : QDialog(parent, kBorderWithoutIcons), controls_(this) {
    setObjectName("frmFun");
    setFixedSize(kHiddenWidth, kHiddenHeight);
    controls_.Apply(HiddenWindowControls());
    auto* text = controls_.Get<QLabel>("lblFun");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* ok = controls_.Get<QPushButton>("btnOK");
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::NoFocus);  // not a tab stop
    controls_.OnClicked = [this](const std::string&) { accept(); };
    ApplyFont();
    if (Settings) Settings->AddLanguageHandler([this] { ApplyFont(); });
}

void TfrmFun::ApplyFont() { ApplyInterfaceFont(*this, kFontName | kFontSize); }

void TfrmFun::Fill(HiddenWindowMode mode) {
    const std::string text = HiddenWindowText(mode, CurrentAllocatorFigures());
    // The text is 8-bit and is decoded with the Polish index, not with the current interface
    // language.
    controls_.Get<QLabel>("lblFun")->setText(ToQString(AnsiToWide(text, kPolishLangIndex, false)));
}

void TfrmFun::ShowMode(HiddenWindowMode mode) {
    Fill(mode);
    exec();
}

TfrmInfo::TfrmInfo(TfrmFun& hidden, QWidget* parent)
    : QDialog(parent, kBorderWithoutIcons), hidden_(hidden), controls_(this) {
    setObjectName("frmInfo");
    setFixedSize(kAboutWidth, kAboutHeight);
    setWindowTitle(ToQString(AboutWindowLogic::Caption()));
    controls_.Apply(AboutWindowLogic::Controls());
    auto* logo = controls_.Get<QLabel>("imgLogo");
    logo->setPixmap(ProductLogo());
    new ClickableLabel(*logo, [this] { logoClicked(); });
    auto* notice = controls_.Get<QLabel>("lblOstrzezenie");
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    controls_.Get<QLabel>("lblInfo")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.Get<QLabel>("lblInfo")->setWordWrap(true);
    auto* ok = controls_.Get<QPushButton>("btnOK");
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::NoFocus);  // not a tab stop
    controls_.OnClicked = [this](const std::string&) { accept(); };
    // The window sees its controls' keys first.
    installEventFilter(this);
    // Qt delivers a key to the focused widget first, and a child that accepts it keeps it from the
    // window, so each child gets the filter. findChildren finds the children that exist now; a
    // control added later would need its own filter.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    ApplyFont();
    if (Settings) Settings->AddLanguageHandler([this] { ApplyFont(); });
}

void TfrmInfo::ApplyFont() {
    // The window follows the interface font; the two texts keep fonts of
    // their own, the notice under the line a point smaller.
    ApplyInterfaceFont(*this, kFontName | kFontSize);
    controls_.Widget("lblOstrzezenie")->setFont(QFont(QStringLiteral("Arial"), 7));
    controls_.Widget("lblInfo")->setFont(QFont(QStringLiteral("Arial"), 8));
}

void TfrmInfo::showEvent(QShowEvent* event) {
    logic_.Shown();
    controls_.Apply(AboutWindowLogic::Controls());
    QDialog::showEvent(event);
}

bool TfrmInfo::eventFilter(QObject* watched, QEvent* event) {
    // A key that a child ignores travels up to its parent, so one key press may report the same
    // modifier state more than once.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        logic_.KeyEvent(ShiftStateOf(static_cast<const QKeyEvent&>(*event)));
    return QDialog::eventFilter(watched, event);
}

void TfrmInfo::logoClicked() {
    const HiddenWindowMode mode = logic_.LogoClicked();
    // ShowMode returns after the user has closed the other window, so the about window stays open
    // behind it.
    if (mode != HiddenWindowMode::None) hidden_.ShowMode(mode);
}
