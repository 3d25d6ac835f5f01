#include "untQtPlatform.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QThread>
#include <QTimer>

bool QtDispatcher::invokeBlocking(const std::function<void()>& call) {
    if (QThread::currentThread() == context_->thread()) {
        call();
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
    }
    return QMetaObject::invokeMethod(context_, [&call] { call(); }, Qt::BlockingQueuedConnection);
}

void QtDispatcher::wake() {
    QMetaObject::invokeMethod(context_, [] {}, Qt::QueuedConnection);
}

void QtDispatcher::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
}

void QtMessagePump::ProcessMessagesUntil(const std::function<bool()>& done) {
    if (done()) return;
    // A nested loop that looks at the condition after every burst of
    // events and at least every few milliseconds, so a finished worker is
    // noticed even when its last wake-up came before the loop started.
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    tick.start(5);
    loop.exec();
}

QtAltPopupMenu::QtAltPopupMenu(std::function<void(int)> onChosen)
    : menu_(std::make_unique<QMenu>()), onChosen_(std::move(onChosen)) {}

QtAltPopupMenu::~QtAltPopupMenu() = default;

void QtAltPopupMenu::AddItem(const std::u16string& caption) {
    // A menu reads "&" as the mark of a hot key; dictionary texts mean it.
    QString text = ToQString(caption);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const int index = static_cast<int>(captions_.size());
    captions_.push_back(caption);
    QAction* action = menu_->addAction(text);
    QObject::connect(action, &QAction::triggered, [this, index] {
        if (onChosen_) onChosen_(index);
    });
}

void QtAltPopupMenu::Popup() { menu_->popup(QCursor::pos()); }

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}
