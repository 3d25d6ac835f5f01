/*
 * Runs small worker bodies on real threads and checks what the owner can see from outside: the
 * started, finished and terminated flags, a stored exception, and the thread on which a
 * synchronized call ran. Bodies are lambdas that capture the test's locals by reference, so
 * results a worker leaves in plain variables are checked only after waitFor. With a
 * QueuedDispatcher the test's own thread plays the UI thread, and it has to pump or close the
 * queue before it waits for the worker.
 */
#include "Thread.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;
using threads::DirectDispatcher;
using threads::QueuedDispatcher;
using threads::Thread;
using threads::UiDispatcher;

namespace {

// A worker whose run is given as a function of the thread itself.
class TestThread final : public Thread {
public:
    explicit TestThread(std::function<void(TestThread&)> body, UiDispatcher* dispatcher = nullptr)
        : Thread(dispatcher), body_(std::move(body)) {}
    // The wait has to happen here and not be left to the base class: body_ is destroyed before the
    // Thread part, so a run still going would call a function that no longer exists. It also
    // covers a test that leaves early through a failed ASSERT, since the locals captured by the
    // body are declared before the thread and so outlive it.
    ~TestThread() override {
        terminate();
        waitFor();
    }
    using Thread::synchronize;

protected:
    // Passes the thread itself, so that a body can poll terminated() or call synchronize, which
    // the using declaration above opens to code outside the class.
    void execute() override { body_(*this); }

private:
    std::function<void(TestThread&)> body_;
};

// Long enough for any machine under the sanitizers; a passing test never
// waits for it.
constexpr auto kPatience = 20s;

}  // namespace

TEST(Thread, CreatedSuspendedAndRunsOnceAfterResume) {
    std::atomic<int> runs{0};
    TestThread thread([&](TestThread&) { ++runs; });
    EXPECT_FALSE(thread.started());
    EXPECT_FALSE(thread.finished());
    thread.waitFor();  // never started: returns at once
    EXPECT_EQ(runs, 0);
    thread.resume();
    // A second resume must not start the body again; the count stays at 1.
    thread.resume();
    thread.waitFor();
    EXPECT_TRUE(thread.started());
    EXPECT_TRUE(thread.finished());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(thread.fatalException(), nullptr);
}

TEST(Thread, TerminateEndsAPollingRun) {
    std::atomic<bool> polling{false};
    TestThread thread([&](TestThread& self) {
        // The deadline keeps a lost terminate request from hanging the test in this loop.
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (!self.terminated() && std::chrono::steady_clock::now() < giveUp) {
            polling = true;
            std::this_thread::yield();
        }
    });
    thread.resume();
    while (!polling) std::this_thread::yield();
    // The flag is set inside the loop, so here the body is known to be running, and only terminate
    // or the deadline can end it.
    EXPECT_FALSE(thread.finished());
    thread.terminate();
    thread.waitFor();
    EXPECT_TRUE(thread.terminated());
    EXPECT_TRUE(thread.finished());
}

TEST(Thread, AnExceptionEndsTheRunButNotTheProcess) {
    TestThread thread([](TestThread&) { throw std::runtime_error("dictionary gone"); });
    thread.resume();
    thread.waitFor();
    EXPECT_TRUE(thread.finished());
    // An ASSERT because rethrowing a null exception_ptr is undefined behaviour.
    ASSERT_NE(thread.fatalException(), nullptr);
    try {
        std::rethrow_exception(thread.fatalException());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "dictionary gone");
    }
}

TEST(Thread, SynchronizedCallRunsOnTheUiThreadWhileTheWorkerWaits) {
    QueuedDispatcher dispatcher;
    const auto uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> workerPastCall{false};
    bool workerWaitedDuringCall = false;
    int shared = 0;  // written by both sides, ordered only by the blocking
    int seenByWorker = 0;
    bool ran = false;
    TestThread thread(
        [&](TestThread& self) {
            shared = 1;
            ran = self.synchronize([&] {
                ranOn = std::this_thread::get_id();
                // Would read true for workerPastCall if synchronize returned before the call was
                // done.
                workerWaitedDuringCall = !workerPastCall;
                shared = shared + 1;
            });
            workerPastCall = true;
            // Sees 2 only if the worker's 1 was visible to the call and the call's increment is
            // visible back here.
            seenByWorker = shared;
        },
        &dispatcher);
    thread.resume();
    // Pumping comes before waitFor: the worker is blocked in synchronize until this thread runs
    // its call, so waiting first would lock both.
    ASSERT_TRUE(dispatcher.runUntil([&] { return thread.finished(); }, kPatience));
    thread.waitFor();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_TRUE(workerWaitedDuringCall);
    EXPECT_EQ(seenByWorker, 2);
}

TEST(Thread, DirectDispatcherRunsTheCallOnTheWorker) {
    DirectDispatcher dispatcher;
    std::thread::id worker, ranOn;
    TestThread thread(
        [&](TestThread& self) {
            worker = std::this_thread::get_id();
            self.synchronize([&] { ranOn = std::this_thread::get_id(); });
        },
        &dispatcher);
    thread.resume();
    // No pumping is needed, as the call runs inside synchronize on the worker.
    thread.waitFor();
    EXPECT_EQ(ranOn, worker);
}

TEST(Thread, WithoutADispatcherTheCallDoesNotRun) {
    // The result starts as true, so a false at the end shows that synchronize returned and refused
    // the call.
    bool ran = false, result = true;
    TestThread thread([&](TestThread& self) { result = self.synchronize([&] { ran = true; }); });
    thread.resume();
    thread.waitFor();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
}

TEST(QueuedDispatcher, ClosingReleasesAWaitingWorker) {
    QueuedDispatcher dispatcher;
    std::atomic<bool> aboutToCall{false};
    bool ran = false, result = true;
    TestThread thread(
        [&](TestThread& self) {
            aboutToCall = true;
            result = self.synchronize([&] { ran = true; });
        },
        &dispatcher);
    thread.resume();
    while (!aboutToCall) std::this_thread::yield();
    dispatcher.close();  // before or after the call was queued: refused either way
    thread.waitFor();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
    // The refused call must not stay in the queue, where it would run later with references to
    // dead locals.
    EXPECT_EQ(dispatcher.runPending(), 0);
}

TEST(QueuedDispatcher, ACallThatThrowsStillReleasesTheWorker) {
    QueuedDispatcher dispatcher;
    bool result = true;
    TestThread thread(
        [&](TestThread& self) { result = self.synchronize([] { throw std::logic_error("ui"); }); },
        &dispatcher);
    thread.resume();
    bool thrown = false;
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    // The exception comes out of runUntil on this thread and ends that pumping early, so the loop
    // goes back in until the worker has finished. Slices of 10 ms let the outer deadline be
    // checked in between.
    while (!thread.finished() && std::chrono::steady_clock::now() < giveUp) {
        try {
            dispatcher.runUntil([&] { return thread.finished(); }, 10ms);
        } catch (const std::logic_error&) {
            thrown = true;
        }
    }
    thread.waitFor();
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(result);
}

TEST(QueuedDispatcher, CallsFromTheUiThreadRunAtOnce) {
    QueuedDispatcher dispatcher;
    bool ran = false;
    // Nothing pumps the queue here, so a call that was queued would block forever; it has to run
    // inline.
    EXPECT_TRUE(dispatcher.invokeBlocking([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(QueuedDispatcher, RunUntilGivesUpAtItsLimit) {
    QueuedDispatcher dispatcher;
    EXPECT_FALSE(dispatcher.runUntil([] { return false; }, 20ms));
}
