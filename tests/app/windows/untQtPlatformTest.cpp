/*
 * Runs a worker's calls on the user interface thread through the dispatcher and the message pump,
 * and checks the popup menu's texts and chosen index.
 */
#include "untQtPlatform.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <atomic>

namespace {


class Worker : public threads::Thread {
public:
    using threads::Thread::Thread;
    std::atomic<int> calls{0};
    // Needs no atomic: the synchronized call writes it on the thread that later reads it.
    std::thread::id ranOn;

protected:
    void execute() override {
        for (int i = 0; i < 3; ++i)
            synchronize([this] {
                ranOn = std::this_thread::get_id();
                ++calls;
            });
    }
};

}  // namespace

TEST(QtDispatcher, WorkerCallsRunOnTheUserInterfaceThreadWhileThePumpServes) {
    testApp();
    QObject context;
    QtDispatcher dispatcher(&context);
    Worker worker(&dispatcher);
    worker.resume();
    QtMessagePump pump;
    // The worker waits in synchronize until this thread serves its call, so waitFor without
    // pumping first would hang.
    pump.ProcessMessagesUntil([&] { return worker.finished(); });
    worker.waitFor();
    EXPECT_EQ(worker.calls, 3);
    EXPECT_EQ(worker.ranOn, std::this_thread::get_id());

    // Once closed, invokeBlocking returns false without running the call, so the join ends though
    // nobody pumps.
    dispatcher.close();
    bool ran = false;
    std::thread late([&] { EXPECT_FALSE(dispatcher.invokeBlocking([&] { ran = true; })); });
    late.join();
    EXPECT_FALSE(ran);
}

TEST(QtAltPopupMenu, EscapesHotKeyMarksAndReportsTheChosenItem) {
    testApp();
    int chosen = -1;
    QtAltPopupMenu menu([&](int index) { chosen = index; });
    menu.AddItem(u"dom");
    menu.AddItem(u"R&D");
    ASSERT_EQ(menu.ItemCount(), 2);
    const auto actions = menu.Menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // Qt takes a single '&' as a hot key mark; doubled, it is shown as one.
    EXPECT_EQ(actions[1]->text(), QStringLiteral("R&&D"));
    actions[1]->trigger();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(FromQString(ToQString(u"żółw ñ")), u"żółw ñ");
}
