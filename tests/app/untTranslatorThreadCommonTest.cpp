/*
 * Checks the life cycle of the translation worker's base class: the order of its hooks, the
 * lifetime of its utterance list, its error kinds and its progress events. A scripted subclass
 * logs the hooks from the worker thread and runs a function chosen by the test as the work. The
 * test thread plays the user interface: it resumes the worker, serves its queued calls until
 * Finished is set, joins the thread and only then reads the log and the fields.
 */
#include "untTranslatorThreadCommon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "untTransWypowiedzenia.h"

namespace {

using namespace std::chrono_literals;

// A worker whose work the test chooses; it logs the hooks as they run.
class ScriptedWorker final : public TCustomTransThread2 {
public:
    using TCustomTransThread2::TCustomTransThread2;
    // Joins the thread before the members below are destroyed, since the hooks running on it use
    // them and are overridden in this class.
    ~ScriptedWorker() override { waitFor(); }

    std::function<void(ScriptedWorker&)> Work;
    std::function<void()> ErrorHook;
    std::vector<std::string> Log;
    // These two flags are snapshots taken on the worker, because the list is already gone when the
    // test can look.
    bool HadUtterancesInWork = false;
    bool HadUtterancesBeforeFree = false;

    using TCustomTransThread2::Synchronize;

protected:
    void PrepareHook() override { Log.push_back("prepare"); }
    void AfterUtterancesCreatedHook() override { Log.push_back("created"); }
    void BeforeWorkHook() override { Log.push_back("before work"); }
    void DoWork() override {
        Log.push_back("work");
        HadUtterancesInWork = Utterances != nullptr;
        if (Work) Work(*this);
    }
    void AfterWorkHook() override { Log.push_back("after work"); }
    void BeforeFreeHook() override {
        // The log text depends on EngineDone, so a comparison of the log also proves that the flag
        // is set before the list is freed.
        Log.push_back(EngineDone ? "before free, engine done" : "before free");
        HadUtterancesBeforeFree = Utterances != nullptr;
    }
    void AfterFreeHook() override { Log.push_back(Utterances ? "after free, list kept" : "after free"); }
    void HandleErrorHook() override {
        // The kind is part of the entry, which shows that ErrorKind is already set when the hook
        // runs. The entry is logged before ErrorHook, which may throw.
        Log.push_back("error " + std::to_string(ErrorKind));
        if (ErrorHook) ErrorHook();
    }
};

// Pumps the dispatcher instead of joining at once: a worker waiting in Synchronize needs this
// thread to run its call, so a plain join would deadlock. The join afterwards makes the worker's
// ordinary fields readable without a lock. A failed ASSERT leaves only this helper, not the
// calling test.
void runToEnd(ScriptedWorker& worker, threads::QueuedDispatcher& ui) {
    worker.resume();
    ASSERT_TRUE(ui.runUntil([&] { return worker.Finished.load(); }, 10s));
    worker.waitFor();
}

}  // namespace

TEST(TCustomTransThread2, StartsClearedAndSuspended) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    EXPECT_FALSE(worker.Finished.load());
    EXPECT_FALSE(worker.EngineDone);
    EXPECT_EQ(worker.ErrorKind, 0);
    EXPECT_FALSE(worker.OnProgress);
    EXPECT_FALSE(worker.OnProgressStart);
    EXPECT_EQ(worker.ProgressMin + worker.ProgressMax + worker.ProgressPosition, 0);
    // Gives a thread that started too early time to write to the log.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(worker.Log.empty()) << "nothing may run before resume";
}

// The list exists from the "created" hook up to "before free" and is null by "after free".
TEST(TCustomTransThread2, RunsTheHooksAroundTheWorkAndFreesTheList) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    runToEnd(worker, ui);
    const std::vector<std::string> expected = {"prepare",    "created",
                                               "before work", "work",
                                               "after work", "before free, engine done",
                                               "after free"};
    EXPECT_EQ(worker.Log, expected);
    EXPECT_TRUE(worker.HadUtterancesInWork);
    EXPECT_TRUE(worker.HadUtterancesBeforeFree);
    EXPECT_EQ(worker.Utterances, nullptr);
    EXPECT_EQ(worker.ErrorKind, 0);
    EXPECT_TRUE(worker.EngineDone);
    EXPECT_TRUE(worker.Finished.load());
}

// Whatever is thrown, the list is freed and Finished is set. Only the "after work" hook is
// skipped, and the error hook comes last, once the list is gone.
TEST(TCustomTransThread2, AnExceptionEndsTheRunWithItsKindAndFinishedSet) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        int kind;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, 1},
        {"array too long", [] { throw std::bad_array_new_length(); }, 1},
        {"logic error", [] { throw std::out_of_range("index"); }, 2},
        {"not an exception class", [] { throw 42; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        threads::QueuedDispatcher ui;
        ScriptedWorker worker(&ui);
        worker.Work = [&](ScriptedWorker&) { c.thrower(); };
        runToEnd(worker, ui);
        const std::vector<std::string> expected = {
            "prepare", "created", "before work", "work", "before free, engine done", "after free",
            "error " + std::to_string(c.kind)};
        EXPECT_EQ(worker.Log, expected);
        EXPECT_EQ(worker.ErrorKind, c.kind);
        EXPECT_EQ(worker.Utterances, nullptr);
        EXPECT_TRUE(worker.Finished.load());
        // The exception is handled inside the run and not stored as the thread's fatal one.
        EXPECT_EQ(worker.fatalException(), nullptr) << "no exception leaves the worker";
    }
}

// The error hook runs outside the work, so it needs its own protection: if its exception skipped
// setting Finished, runToEnd would wait out its ten seconds. The kind still describes the first
// error.
TEST(TCustomTransThread2, AFailingErrorHookStillEndsTheRun) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    worker.Work = [](ScriptedWorker&) { throw std::runtime_error("engine"); };
    worker.ErrorHook = [] { throw std::runtime_error("hook"); };
    runToEnd(worker, ui);
    EXPECT_EQ(worker.ErrorKind, 2);
    EXPECT_TRUE(worker.Finished.load());
}

TEST(TCustomTransThread2, TheListIsBoundToTheStopRequestAndTheSourceLanguage) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    // Both start at the opposite of the expected value, so the checks fail if the work never runs.
    bool before = true, after = false;
    std::uint8_t language = 255;
    worker.Work = [&](ScriptedWorker& w) {
        language = w.Utterances->SourceLanguage;
        before = w.Utterances->IsTerminated();
        // Only asks the worker to stop; the work goes on, and the list reports the request from
        // then on.
        w.terminate();
        after = w.Utterances->IsTerminated();
    };
    runToEnd(worker, ui);
    EXPECT_EQ(language, SourceLang);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

// The handlers append to plain vectors without a lock, which works because they run on the test
// thread while the worker waits.
TEST(TCustomTransThread2, ProgressRunsOnTheWaitingUserInterfaceThread) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    const auto uiThread = std::this_thread::get_id();
    struct Seen {
        void* sender;
        int min, max, position;
        bool onUi;
    };
    std::vector<Seen> starts, steps;
    worker.OnProgressStart = [&](void* s, int a, int b, int p) {
        starts.push_back({s, a, b, p, std::this_thread::get_id() == uiThread});
    };
    worker.OnProgress = [&](void* s, int a, int b, int p) {
        steps.push_back({s, a, b, p, std::this_thread::get_id() == uiThread});
    };
    worker.Work = [](ScriptedWorker& w) {
        w.ProgressMin = 0;
        w.ProgressMax = 2;
        w.ProgressPosition = 0;
        // The event reads the worker's progress fields when the call runs. The worker must wait
        // for it, or the loop could advance ProgressPosition first and a step would report the
        // wrong line.
        w.Synchronize([&] { w.DoProgressStart(); });
        for (int line = 1; line <= 2; ++line) {
            w.ProgressPosition = line;
            w.Synchronize([&] { w.DoProgress(); });
        }
    };
    runToEnd(worker, ui);
    // Stops the test before starts[0] is read from an empty vector.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].sender, &worker);
    EXPECT_EQ(starts[0].max, 2);
    EXPECT_TRUE(starts[0].onUi);
    ASSERT_EQ(steps.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(steps[k].position, k + 1);
        EXPECT_EQ(steps[k].min, 0);
        EXPECT_EQ(steps[k].max, 2);
        EXPECT_TRUE(steps[k].onUi);
    }
}

// Both events are optional. The calls are still made through the dispatcher, and an ErrorKind of 0
// shows that an unset event did not end the run with an error.
TEST(TCustomTransThread2, ProgressWithoutEventsDoesNothing) {
    threads::QueuedDispatcher ui;
    ScriptedWorker worker(&ui);
    worker.Work = [](ScriptedWorker& w) {
        w.Synchronize([&] { w.DoProgressStart(); });
        w.Synchronize([&] { w.DoProgress(); });
    };
    runToEnd(worker, ui);
    EXPECT_EQ(worker.ErrorKind, 0);
}
