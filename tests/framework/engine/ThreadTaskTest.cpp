// Worker-thread tasks: results, completion on the main thread, failures and lifetime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/engine/RoutineUtils.h"
#include "framework/engine/ThreadTask.h"
#include "platform/core/testing.h"
#include "platform/scene/testing.h"

using Framework::ThreadTask;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Work runs on a real thread, while callbacks and routines advance only when the test calls Frame.
// That split lets a test see "the work has ended" and "its completion was delivered" as two
// separate moments.
class ThreadTaskTest : public ::testing::Test {
protected:
    void Frame() { h.Frame({.unscaled = 0.125, .fixedSteps = 0}); }
    // Waits (without frames) until the flag is set; false after two seconds.
    template <class Task>
    static bool WaitUntilDone(const Task& task) {
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read again after the loop, so work that ended during the last sleep still counts.
        return task.IsCompleted();
    }

    engine::testing::Harness h;
    // Taken while the fixture is built, on the thread that later calls Frame.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ThreadTaskTest, ResultIsRefusedUntilTheWorkIsDone) {
    std::promise<void> release;
    // The worker blocks on this gate, so the refusals below don't race with fast work. Each lambda
    // copies the shared future and so keeps its state alive.
    std::shared_future<void> gate = release.get_future().share();
    auto task = ThreadTask<int>::Start([gate] {
        gate.wait();
        return 42;
    });
    EXPECT_FALSE(task->IsCompleted());
    // Caught by hand because the message is checked as well as the type.
    try {
        (void)task->Result();
        ADD_FAILURE() << "expected an error";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Thread work not complete.");
    }
    release.set_value();
    ASSERT_TRUE(WaitUntilDone(*task));
    EXPECT_EQ(task->Result(), 42);
    EXPECT_NE(task->Thread().get_id(), mainThread);
}

TEST_F(ThreadTaskTest, CompletionCallbacksRunOnTheMainThreadInALaterFrame) {
    // The callbacks write here without a lock, which is sound only because they run inside Frame
    // on the main thread.
    std::vector<std::string> events;
    std::thread::id plainThread, valueThread;
    auto plain = ThreadTask<>::Start([] {}, [&] {
        plainThread = std::this_thread::get_id();
        events.push_back("plain");
    });
    auto valued = ThreadTask<std::string>::Start([] { return std::string("done"); }, [&](std::string value) {
        valueThread = std::this_thread::get_id();
        events.push_back(value);
    });
    // Both workers must have ended before the first frame; otherwise the empty list below would
    // prove nothing about finished work.
    ASSERT_TRUE(WaitUntilDone(*plain));
    ASSERT_TRUE(WaitUntilDone(*valued));
    EXPECT_TRUE(events.empty());  // never inside Start, even for work already done
    Frame();
    Frame();
    // Nothing here fixes the order between two independent tasks, so only the contents are
    // compared.
    EXPECT_THAT(events, UnorderedElementsAre("plain", "done"));
    EXPECT_EQ(plainThread, mainThread);
    EXPECT_EQ(valueThread, mainThread);
    // A further frame must not deliver either callback a second time.
    Frame();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ThreadTaskTest, CompletionRoutineKeepsTheTaskWhenTheCallerDropsIt) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Zero stands for "not delivered yet" in the loop below, so the work has to return something
    // else.
    int result = 0;
    // Destroying a task waits for its work. If nothing else held this one, the statement would
    // block for good, since the gate opens only further down.
    ThreadTask<int>::Start(
        [gate] {
            gate.wait();
            return 7;
        },
        [&](int v) { result = v; });  // the returned task is dropped at once
    Frame();
    release.set_value();
    // With no task left to ask, the callback's write is the one sign of completion, so frames must
    // run between the sleeps.
    for (int i = 0; i < 2000 && result == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    EXPECT_EQ(result, 7);
}

TEST_F(ThreadTaskTest, RoutinesWaitForTheWorkByPollingEachFrame) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::vector<std::string> events;
    // The list and gate are parameters, not captures: a coroutine copies its parameters into its
    // own frame, but captures stay in the lambda object.
    auto caller = [](std::vector<std::string>* out, std::shared_future<void> g) -> engine::Routine {
        const engine::RoutineHandle work = ThreadTask<>::StartAndWait([g] { g.wait(); });
        co_yield work;
        out->push_back("after work");
    };
    Framework::RoutineUtils::StartRoutine(caller(&events, gate));
    // A second task on the same gate gives the test something to query, as StartAndWait hands back
    // only a routine handle.
    auto task = ThreadTask<>::Start([gate] { gate.wait(); });
    const auto wait = task->WaitForCompletion();
    Frame();
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(wait.IsRunning());
    release.set_value();
    ASSERT_TRUE(WaitUntilDone(*task));
    // Only the second task is known to be done; the routine's own worker may end a little later.
    for (int i = 0; i < 2000 && events.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    EXPECT_THAT(events, ElementsAre("after work"));
    Frame();
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(ThreadTaskTest, FailedWorkNeverCompletesAndItsErrorIsKeptAndLoggedOnce) {
    engine::testing::ScopedLogCapture log;
    bool called = false;
    auto task = ThreadTask<int>::Start([]() -> int { throw std::runtime_error("disk on fire"); },
                                       [&](int) { called = true; });
    // Joined directly because failed work never reports completion: WaitUntilDone would use up its
    // full two seconds and return false.
    task->Thread().join();  // the work has ended; the task still joins safely later
    EXPECT_FALSE(task->IsCompleted());
    // The exception of the work itself comes back, not the "not complete" error.
    EXPECT_THROW((void)task->Result(), std::runtime_error);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(called);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Thread work failed: disk on fire"));

    // A failure nobody waited for is logged when the task goes.
    {
        auto unwatched = ThreadTask<>::Start([] { throw std::logic_error("bad input"); });
    }
    EXPECT_TRUE(log.Contains("Thread work failed: bad input"));
}

TEST_F(ThreadTaskTest, DestroyingATaskWhileItsWorkRunsWaitsForTheWork) {
    // Declared outside the block so that it outlives the worker. The sleep keeps the work going
    // when the destructor starts; a destructor that didn't wait would leave this false.
    std::atomic<bool> finished{false};
    {
        ThreadTask<> task([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

}  // namespace
