/*
 * Serves messages, questions and working notes with one reused window. Each Ask() sets the text,
 * has ComputeQuestionLayout() place everything from measured sizes, and stores the result in
 * layout_, which reject() and closeEvent() later consult. Modal modes block in exec() and return
 * the button's result, while notes are shown and control returns to the caller at once with 0.
 * Because the window is reused, Ask() must reset what the previous call left behind, such as the
 * tick and the button's callback.
 */
#include "untPytanieForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "untQtDesktop.h"
#include "untQtPlatform.h"
#include "untUstawienia.h"

namespace {

QRect rectOf(const QuestionRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

}  // namespace

TfrmPytanie::TfrmPytanie(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmPytanie");
    lblPytanie = new QLabel(this);
    lblPytanie->setObjectName("lblPytanie");
    lblPytanie->setTextFormat(Qt::PlainText);
    lblPytanie->setWordWrap(true);
    btnTak = new QPushButton(this);
    btnTak->setObjectName("btnTak");
    btnNie = new QPushButton(this);
    btnNie->setObjectName("btnNie");
    btnAnuluj = new QPushButton(this);
    btnAnuluj->setObjectName("btnAnuluj");
    chbNiePokazuj = new QCheckBox(this);
    chbNiePokazuj->setObjectName("chbNiePokazuj");
    chbNiePokazuj->hide();
    prbPostep = new QProgressBar(this);
    prbPostep->setObjectName("prbPostep");
    prbPostep->hide();
    for (auto* b : {btnTak, btnNie, btnAnuluj}) b->resize(kQuestionButtonWidth, kQuestionButtonHeight);
    connect(btnTak, &QPushButton::clicked, this, [this] {
        // In a note this button does not end the dialog; its click only reaches the callback that
        // Ask() connects. exec() makes the window modal, so there it answers Yes.
        if (isModal()) done(kResultYes);
    });
    connect(btnNie, &QPushButton::clicked, this, [this] { done(kResultNo); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    resize(322, 124);
    ApplyTexts();
    if (Settings) Settings->AddLanguageHandler([this] { ApplyTexts(); });
}

void TfrmPytanie::ApplyTexts() {
    if (!Settings) return;
    ApplyInterfaceFont(*this, kFontName | kFontSize | kFontCharset);
    setWindowTitle(ToQString(Settings->CachedTextW(101)));
    btnTak->setText(ToQString(Settings->CachedTextW(21)));
    btnNie->setText(ToQString(Settings->CachedTextW(22)));
    btnAnuluj->setText(ToQString(Settings->CachedTextW(23)));
    chbNiePokazuj->setText(ToQString(Settings->CachedTextW(142)));
}

void TfrmPytanie::buttonCallback() {
    if (ButtonEvent) ButtonEvent();
}

void TfrmPytanie::reject() {
    switch (layout_.CancelButton) {
        // Clicking the button, rather than calling done(), sends Escape through the same handlers
        // as the mouse.
        case 0: btnTak->click(); break;  // OK, or the note's callback
        case 1: btnNie->click(); break;
        case 2: btnAnuluj->click(); break;
        default: break;
    }
}

void TfrmPytanie::closeEvent(QCloseEvent* event) {
    if (layout_.Modal) {
        // The base class calls reject(), so closing gives the same answer as Escape.
        QDialog::closeEvent(event);
        return;
    }
    // A note stays until its caller closes it, and then it goes.
    event->accept();
    hide();
}

// Belongs to the latest Ask(), which clears the tick before showing; read it before asking again.
bool TfrmPytanie::DontShowAgain() const { return chbNiePokazuj->isChecked(); }

void TfrmPytanie::ShowMessage(const std::u16string& Text) {
    Ask(parentWidget(), Text, QuestionMode::Ok);
}

int TfrmPytanie::Ask(QWidget* owner, const std::u16string& text, QuestionMode mode, int alignment,
                     bool showDontShowAgain, bool showProgress) {
    // Kept because mode Ok puts another caption on this button; the modal path restores it after
    // exec().
    const QString yesCaption = btnTak->text();
    const Qt::Alignment align = alignment == 0 ? Qt::AlignLeft : alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    lblPytanie->setAlignment(align | Qt::AlignVCenter);
    const QString qtext = ToQString(text);
    lblPytanie->setText(qtext);
    const QFontMetrics metrics(lblPytanie->font());
    // Width 0 measures the text without wrapping, in a box far larger than any message; a width of
    // 300 wraps it at 300 pixels and returns the height that needs.
    auto measure = [&](int width) {
        const int flags = width > 0 ? int(Qt::TextWordWrap) : 0;
        const QRect r = metrics.boundingRect(QRect(0, 0, width > 0 ? width : 100000, 100000), flags | int(align), qtext);
        return QuestionRect{0, 0, r.width(), r.height()};
    };
    // Without an owner the window is placed relative to the primary screen; with no screen either,
    // the rectangle stays empty.
    QRect ownerRect;
    if (owner)
        ownerRect = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        ownerRect = screen->geometry();
    // The title bar and borders lie outside the client area, so the layout needs their size to
    // place the whole window.
    const int frameWidth = frameGeometry().width() - geometry().width();
    const int frameHeight = frameGeometry().height() - geometry().height();
    layout_ = ComputeQuestionLayout(mode, showDontShowAgain, showProgress, measure,
                                    {ownerRect.x(), ownerRect.y(), ownerRect.width(), ownerRect.height()},
                                    frameWidth, frameHeight);

    lblPytanie->setGeometry(rectOf(layout_.Label));
    btnTak->move(layout_.YesLeft, layout_.ButtonTop);
    btnNie->move(layout_.NoLeft, layout_.ButtonTop);
    btnAnuluj->move(layout_.CancelLeft, layout_.ButtonTop);
    btnTak->setVisible(layout_.YesVisible);
    btnNie->setVisible(layout_.NoVisible);
    btnAnuluj->setVisible(layout_.CancelVisible);
    // Drops the connection of an earlier note. Without this, a third note with a button would call
    // the caller three times for each click.
    disconnect(callback_);
    if (mode == QuestionMode::NoteWithButton)
        callback_ = connect(btnTak, &QPushButton::clicked, this, [this] { buttonCallback(); });
    chbNiePokazuj->setChecked(false);
    chbNiePokazuj->setVisible(layout_.CheckVisible);
    chbNiePokazuj->setGeometry(rectOf(layout_.Check));
    prbPostep->setVisible(layout_.ProgressVisible);
    prbPostep->setGeometry(rectOf(layout_.Progress));
    if (mode == QuestionMode::Ok) btnTak->setText(QStringLiteral("OK"));
    if (mode == QuestionMode::NoteWithButton && Settings) btnTak->setText(ToQString(Settings->CachedTextW(32)));
    btnTak->setDefault(layout_.YesIsActive);
    setFixedSize(layout_.ClientWidth, layout_.ClientHeight);
    move(layout_.WindowLeft, layout_.WindowTop);

    if (!layout_.Modal) {
        // Changing a window flag hides a visible window in Qt, so show() must come after it.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        setModal(false);
        show();
        if (layout_.YesIsActive) btnTak->setFocus();
        // The caller goes on working without returning to the message loop, so the note is painted
        // here.
        QCoreApplication::processEvents();
        return 0;
    }
    // Takes off the flag that an earlier note may have left on this window.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (layout_.YesIsActive) btnTak->setFocus();
    const int result = exec();
    btnTak->setText(yesCaption);
    return result;
}
