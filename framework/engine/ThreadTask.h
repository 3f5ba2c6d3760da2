#pragma once
// One piece of work on its own worker thread, and how the main thread learns it is done:
// poll IsCompleted, yield the handle of WaitForCompletion, or pass a completion callback
// that a routine of the routine runner calls on the main thread once the work is done.
// ThreadTask<> runs an action; ThreadTask<T> a function whose value Result gives.
//
// Only the work runs on the worker thread, and it must not touch engine state. Work that
// throws is caught there and kept: the task never completes, Result rethrows the error, and
// the error is logged once on the main thread (by a waiting routine that meets it, or when
// the task goes). Destroying a task joins its thread, so keep the task while the work runs;
// Start hands out shared ownership, and the routines it starts hold the task too.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "platform/scene/Routine.h"

namespace Framework {

namespace detail {

// What the worker and the main thread share. The worker writes the result or the error,
// then a flag (sequentially consistent); the main thread reads the flag first.
struct ThreadTaskState {
    std::atomic<bool> workDone{false};
    std::atomic<bool> workFailed{false};
    std::exception_ptr error;
    bool errorReported = false;  // main thread only

    // Worker thread: runs `work` and publishes how it ended.
    template <class F>
    void Run(F&& work) noexcept {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
            workFailed.store(true);
            return;
        }
        workDone.store(true);
    }
    // Main thread: logs a failure once.
    void ReportError();
    // Main thread: rethrows the work's error when it failed; throws "Thread work not
    // complete." while it has not completed.
    void CheckComplete() const;
};

// Ends once the work is done; polls once per frame, the first step included.
engine::Routine WaitWhileWorking(std::shared_ptr<ThreadTaskState> state);
engine::RoutineHandle StartOnRunner(engine::Routine routine);

}  // namespace detail

template <class T = void>
class ThreadTask {
public:
    // Starts the worker thread at once.
    explicit ThreadTask(std::function<T()> work) : _state(std::make_shared<State>()) {
        _thread = std::thread([state = _state, work = std::move(work)] { RunFunc(*state, work); });
    }
    ~ThreadTask() {
        if (_thread.joinable()) _thread.join();
        _state->ReportError();
    }
    ThreadTask(const ThreadTask&) = delete;
    ThreadTask& operator=(const ThreadTask&) = delete;

    static std::shared_ptr<ThreadTask> Start(std::function<T()> work) {
        return std::make_shared<ThreadTask>(std::move(work));
    }
    // Also starts a routine on the routine runner that waits for the work and then calls
    // completionCallback(Result()) on the main thread.
    static std::shared_ptr<ThreadTask> Start(std::function<T()> work, std::function<void(T)> completionCallback) {
        std::shared_ptr<ThreadTask> task = Start(std::move(work));
        detail::StartOnRunner(Completion(task, std::move(completionCallback)));
        return task;
    }

    // Starts a routine on the routine runner that ends when the work is done.
    engine::RoutineHandle WaitForCompletion() { return detail::StartOnRunner(detail::WaitWhileWorking(_state)); }
    bool IsCompleted() const { return _state->workDone.load(); }
    std::thread& Thread() { return _thread; }

    // The work's value once it is done.
    T Result() const {
        _state->CheckComplete();
        return *_state->result;
    }

private:
    struct State : detail::ThreadTaskState {
        std::optional<T> result;
    };
    static void RunFunc(State& state, const std::function<T()>& work) {
        state.Run([&] { state.result.emplace(work()); });
    }
    static engine::Routine Completion(std::shared_ptr<ThreadTask> task, std::function<void(T)> callback) {
        do {
            const engine::RoutineHandle wait = task->WaitForCompletion();
            co_yield wait;
        } while (!task->IsCompleted());
        callback(task->Result());
    }

    std::shared_ptr<State> _state;
    std::thread _thread;
};

template <>
class ThreadTask<void> {
public:
    // Starts the worker thread at once.
    explicit ThreadTask(std::function<void()> work);
    ~ThreadTask();
    ThreadTask(const ThreadTask&) = delete;
    ThreadTask& operator=(const ThreadTask&) = delete;

    static std::shared_ptr<ThreadTask> Start(std::function<void()> work);
    // Also starts a routine on the routine runner that waits for the work and then calls
    // completionCallback on the main thread.
    static std::shared_ptr<ThreadTask> Start(std::function<void()> work, std::function<void()> completionCallback);
    // Makes the task and returns the handle of a started routine that ends when the work
    // is done, for a routine to yield. The routine keeps the task.
    static engine::RoutineHandle StartAndWait(std::function<void()> work);

    // Starts a routine on the routine runner that ends when the work is done.
    engine::RoutineHandle WaitForCompletion();
    bool IsCompleted() const { return _state->workDone.load(); }
    std::thread& Thread() { return _thread; }

private:
    static void RunAction(detail::ThreadTaskState& state, const std::function<void()>& work);
    static engine::Routine Hold(std::shared_ptr<ThreadTask> task);
    static engine::Routine Completion(std::shared_ptr<ThreadTask> task, std::function<void()> callback);

    std::shared_ptr<detail::ThreadTaskState> _state;
    std::thread _thread;
};

}  // namespace Framework
