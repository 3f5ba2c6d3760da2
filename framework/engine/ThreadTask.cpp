/*
 * Runs the action form of a thread task and holds the non-template parts both forms share. The
 * worker captures the shared state, not the task, and ends by setting either workDone or
 * workFailed. Main-thread routines poll workDone once per frame and log a failure they meet;
 * failed work leaves workDone false, so they keep polling and the callback is not called.
 */
#include "framework/engine/ThreadTask.h"

#include <string>

#include "framework/engine/RoutineUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace Framework {
namespace detail {

void ThreadTaskState::ReportError() {
    // The worker stores the error before it sets workFailed, so the flag must be read first for
    // the error to be complete.
    if (errorReported || !workFailed.load()) return;
    errorReported = true;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Thread work failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("Thread work failed: unknown exception");
    }
}

void ThreadTaskState::CheckComplete() const {
    // Failed work also leaves workDone false, so testing failure first gives the caller the work's
    // own error instead of "not complete".
    if (workFailed.load()) std::rethrow_exception(error);
    if (!workDone.load()) throw engine::EngineError("Thread work not complete.");
}

engine::Routine WaitWhileWorking(std::shared_ptr<ThreadTaskState> state) {
    while (!state->workDone.load()) {
        state->ReportError();
        co_yield engine::NextFrame{};
    }
}

engine::RoutineHandle StartOnRunner(engine::Routine routine) { return RoutineUtils::StartRoutine(std::move(routine)); }

}  // namespace detail

ThreadTask<void>::ThreadTask(std::function<void()> work) : _state(std::make_shared<detail::ThreadTaskState>()) {
    _thread = std::thread([state = _state, work = std::move(work)] { RunAction(*state, work); });
}

ThreadTask<void>::~ThreadTask() {
    // Joining first means the worker has set its flag, so a failure that no routine met is still
    // logged below.
    if (_thread.joinable()) _thread.join();
    _state->ReportError();
}

void ThreadTask<void>::RunAction(detail::ThreadTaskState& state, const std::function<void()>& work) {
    state.Run(work);
}

std::shared_ptr<ThreadTask<>> ThreadTask<void>::Start(std::function<void()> work) {
    return std::make_shared<ThreadTask>(std::move(work));
}

std::shared_ptr<ThreadTask<>> ThreadTask<void>::Start(std::function<void()> work,
                                                      std::function<void()> completionCallback) {
    std::shared_ptr<ThreadTask> task = Start(std::move(work));
    RoutineUtils::StartRoutine(Completion(task, std::move(completionCallback)));
    return task;
}

engine::RoutineHandle ThreadTask<void>::StartAndWait(std::function<void()> work) {
    return RoutineUtils::StartRoutine(Hold(Start(std::move(work))));
}

// Polls like the plain wait, holding the task until its work is done.
engine::Routine ThreadTask<void>::Hold(std::shared_ptr<ThreadTask> task) {
    while (!task->IsCompleted()) {
        task->_state->ReportError();
        co_yield engine::NextFrame{};
    }
}

engine::Routine ThreadTask<void>::Completion(std::shared_ptr<ThreadTask> task, std::function<void()> callback) {
    // Tests the flag again after each wait, so a wait that ends early is replaced by a new one.
    do {
        const engine::RoutineHandle wait = task->WaitForCompletion();
        co_yield wait;
    } while (!task->IsCompleted());
    callback();
}

engine::RoutineHandle ThreadTask<void>::WaitForCompletion() {
    return RoutineUtils::StartRoutine(detail::WaitWhileWorking(_state));
}

}  // namespace Framework
