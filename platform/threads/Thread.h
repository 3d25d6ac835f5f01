#pragma once

// A small worker-thread class and the dispatcher through which a worker has
// the user-interface thread run a call for it.
//
// A Thread is created suspended: nothing runs until resume().  The owner
// asks it to stop with terminate(); execute() polls terminated() and
// returns.  finished() turns true when execute() has returned, also when it
// ended with an exception, which is kept (fatalException) instead of
// ending the process.
//
// A derived class must not be destroyed while its execute() runs: its
// destructor (or its owner) calls waitFor() first.  The base destructor
// asks the run to stop and waits as a last guard, which is too late for the
// derived part's members.  The dispatcher must outlive the run: destroy
// (or wait for) the thread first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace threads {

// Runs calls on the user-interface thread for workers.
class UiDispatcher {
public:
    virtual ~UiDispatcher() = default;
    // Has the user-interface thread run call, and returns when it has run:
    // true, or false when the dispatcher refused it (it is shutting down).
    // Called from the user-interface thread itself, it runs call at once.
    virtual bool invokeBlocking(const std::function<void()>& call) = 0;
    // Tells the user-interface thread that a worker's state changed (it
    // finished), so a loop waiting for that looks again.
    virtual void wake() {}
};

// Runs every call at once on the calling thread: for tests and tools
// without a user-interface thread.
class DirectDispatcher final : public UiDispatcher {
public:
    bool invokeBlocking(const std::function<void()>& call) override;
};

// Queues calls until the user-interface thread (the one that created the
// dispatcher) runs them with runPending or runUntil.  Stands in for the
// window system's event loop in tests, and shows the same blocking.
class QueuedDispatcher final : public UiDispatcher {
public:
    QueuedDispatcher();
    ~QueuedDispatcher() override;

    bool invokeBlocking(const std::function<void()>& call) override;
    void wake() override;

    // User-interface thread: runs the queued calls in order; the number run.
    int runPending();
    // User-interface thread: runs calls as they come until done() holds;
    // false when it does not hold within limit.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // Refuses every later call and releases the workers waiting in
    // invokeBlocking (their calls do not run).
    void close();

private:
    struct Pending {
        const std::function<void()>* call;
        bool done = false;
        bool ran = false;
    };

    std::mutex mutex_;
    std::condition_variable queued_;    // the user-interface thread waits here
    std::condition_variable answered_;  // workers wait here
    std::deque<Pending*> queue_;
    bool closed_ = false;
    bool woken_ = false;
    const std::thread::id uiThread_;
};

class Thread {
public:
    explicit Thread(UiDispatcher* dispatcher = nullptr);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The dispatcher of synchronize(); set before resume().
    void setDispatcher(UiDispatcher* dispatcher) { dispatcher_ = dispatcher; }

    // Starts execute() on a new thread; later calls do nothing.
    void resume();
    void terminate() { terminated_.store(true, std::memory_order_release); }
    bool terminated() const { return terminated_.load(std::memory_order_acquire); }
    bool started() const { return started_.load(std::memory_order_acquire); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Returns when execute() has returned; at once when it never started or
    // when called from the worker itself.
    void waitFor();
    // The exception that ended execute(), once finished; else null.
    std::exception_ptr fatalException() const;

protected:
    virtual void execute() = 0;
    // Runs call on the user-interface thread and waits for it; false when
    // it did not run (refused, or no dispatcher: user-interface code never
    // runs on the worker by mistake).
    bool synchronize(const std::function<void()>& call);

private:
    void run();

    UiDispatcher* dispatcher_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr fatal_;
    std::atomic<bool> started_{false};
    std::atomic<std::thread::id> workerId_{};
    std::mutex mutex_;  // guards thread_: resume and waitFor may race
    std::thread thread_;
};

}  // namespace threads
