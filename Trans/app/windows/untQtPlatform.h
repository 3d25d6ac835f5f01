#pragma once

// What the windows give the toolkit-free logic: the synchronised calls of
// the workers and the message pump on the Qt event loop, and the
// alternatives menu as a QMenu.

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Thread.h"
#include "untTranslatorIE.h"

class QMenu;

// Runs a worker's calls on the thread of Context (the user-interface
// thread) and blocks the worker until they have run.
class QtDispatcher : public threads::UiDispatcher {
public:
    explicit QtDispatcher(QObject* context) : context_(context) {}
    bool invokeBlocking(const std::function<void()>& call) override;
    void wake() override;
    // Refuses later calls (at shutdown).
    void close();

private:
    QObject* context_;
    std::mutex mutex_;
    bool closed_ = false;
};

// Serves the Qt event loop until the condition holds.
class QtMessagePump : public IMessagePump {
public:
    void ProcessMessagesUntil(const std::function<bool()>& done) override;
};

// The alternatives menu: one item per caption, shown at the mouse cursor;
// a chosen item calls back with its index.
class QtAltPopupMenu : public IAltPopupMenu {
public:
    explicit QtAltPopupMenu(std::function<void(int)> onChosen);
    ~QtAltPopupMenu() override;
    void AddItem(const std::u16string& caption) override;
    int ItemCount() const override { return static_cast<int>(captions_.size()); }
    void Popup() override;
    QMenu* Menu() const { return menu_.get(); }

private:
    std::unique_ptr<QMenu> menu_;
    std::vector<std::u16string> captions_;
    std::function<void(int)> onChosen_;
};

QString ToQString(const std::u16string& text);
std::u16string FromQString(const QString& text);
