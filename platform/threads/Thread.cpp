/*
 * Carries calls from worker threads to the user-interface thread and manages each worker's start,
 * stop and join. A worker's synchronize() passes through invokeBlocking(), which queues a pointer
 * and sleeps until runPending() or close() marks it done. One mutex guards the queue and its
 * flags, with separate conditions for the two sides. A finishing run() wakes the dispatcher so
 * that runUntil() tests its condition again.
 */
#include "Thread.h"

namespace threads {

bool DirectDispatcher::invokeBlocking(const std::function<void()>& call) {
    call();
    return true;
}

QueuedDispatcher::QueuedDispatcher() : uiThread_(std::this_thread::get_id()) {}

QueuedDispatcher::~QueuedDispatcher() { close(); }

bool QueuedDispatcher::invokeBlocking(const std::function<void()>& call) {
    // Queued from the user-interface thread, the call would wait for itself.
    if (std::this_thread::get_id() == uiThread_) {
        call();
        return true;
    }
    // Lives on the worker's stack while the queue holds its address, so this frame must not return
    // before done is set.
    Pending pending{&call};
    std::unique_lock lock(mutex_);
    if (closed_) return false;
    queue_.push_back(&pending);
    queued_.notify_all();
    answered_.wait(lock, [&] { return pending.done; });
    return pending.ran;
}

void QueuedDispatcher::wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    queued_.notify_all();
}

int QueuedDispatcher::runPending() {
    int count = 0;
    while (true) {
        Pending* pending = nullptr;
        {
            // The lock covers only the removal, so workers can queue more while the call runs.
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return count;
            pending = queue_.front();
            queue_.pop_front();
        }
        // The worker is released whatever the call does, also when it
        // throws into the user-interface loop.
        struct Release {
            QueuedDispatcher& dispatcher;
            Pending& pending;
            bool ran = false;
            ~Release() {
                std::lock_guard lock(dispatcher.mutex_);
                pending.ran = ran;
                // Once done is set and the lock released, the worker may return and its Pending is
                // gone; nothing may touch it afterwards.
                pending.done = true;
                dispatcher.answered_.notify_all();
            }
        } release{*this, *pending};
        (*pending->call)();
        // Skipped when the call throws, so invokeBlocking() then returns false.
        release.ran = true;
        ++count;
    }
}

bool QueuedDispatcher::runUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        runPending();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        // woken_ keeps a wake() that arrives between done() and this wait, which would otherwise
        // be lost.
        const bool signalled = queued_.wait_until(
            lock, deadline, [&] { return !queue_.empty() || woken_; });
        woken_ = false;
        if (!signalled) {
            lock.unlock();
            return done();
        }
    }
}

void QueuedDispatcher::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // A call runPending() has already taken is not here; Release answers it.
    for (Pending* pending : queue_) {
        pending->done = true;
        pending->ran = false;
    }
    queue_.clear();
    answered_.notify_all();
}

Thread::Thread(UiDispatcher* dispatcher) : dispatcher_(dispatcher) {}

Thread::~Thread() {
    terminate();
    waitFor();
}

void Thread::resume() {
    std::lock_guard lock(mutex_);
    if (started_.load(std::memory_order_relaxed)) return;
    started_.store(true, std::memory_order_release);
    thread_ = std::thread([this] { run(); });
}

void Thread::waitFor() {
    // The worker cannot wait for itself, and must not block on the lock
    // its owner holds while joining it.
    if (workerId_.load(std::memory_order_acquire) == std::this_thread::get_id()) return;
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) thread_.join();
}

// fatal_ is not atomic; it is read only after finished_ is seen true.
std::exception_ptr Thread::fatalException() const { return finished() ? fatal_ : nullptr; }

bool Thread::synchronize(const std::function<void()>& call) {
    return dispatcher_ ? dispatcher_->invokeBlocking(call) : false;
}

void Thread::run() {
    workerId_.store(std::this_thread::get_id(), std::memory_order_release);
    try {
        execute();
    } catch (...) {
        fatal_ = std::current_exception();
    }
    // Stored after fatal_ and before wake(), so whoever sees it can read the exception.
    finished_.store(true, std::memory_order_release);
    if (dispatcher_) dispatcher_->wake();
}

}  // namespace threads
