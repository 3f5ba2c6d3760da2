// Settled frames of the update pump and a running state machine allocate nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "framework/engine/FSM.h"
#include "framework/engine/Runtime.h"
#include "platform/scene/testing.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {

enum class Mode : int32_t { Walk, Run };
ENGINE_ENUM(Mode, "AllocTest.Mode", Walk, Run)

class Walker final : public engine::Behaviour {};

engine::Routine Strides(int* steps) {
    while (true) {
        ++*steps;
        co_yield engine::WaitSeconds{0.03125f};
        co_yield {};
    }
}

TEST(EngineAllocation, PumpAndStateMachineFramesAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());

    engine::testing::Harness h;
    Framework::Runtime::Initialize();
    int calls = 0;
    for (auto* list : {&Framework::Runtime::BeforeUpdateCallback, &Framework::Runtime::UpdateCallback,
                       &Framework::Runtime::LateUpdateCallback, &Framework::Runtime::OnGUICallback})
        list->Subscribe([&calls] { ++calls; });

    Walker& owner = engine::SceneObject::Create("Walker").Add<Walker>();
    int walked = 0, strides = 0;
    Framework::FSM<Mode> plain(owner, Mode::Walk, false, false);
    plain.RegisterState(Mode::Walk, [&walked] { ++walked; });
    plain.Start();
    Framework::FSM<Mode> timed(owner, Mode::Run, false, false);
    timed.RegisterState(Mode::Run, [&strides] { return Strides(&strides); });
    timed.Start();

    const engine::FrameOptions frame{.unscaled = 1.0 / 64.0, .guiEvents = 1};
    h.Run(10, frame);  // settle
    const int walkedBefore = walked;
    g_allocations = 0;
    g_counting = true;
    h.Run(100, frame);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(walked - walkedBefore, 100);
    EXPECT_GT(strides, 10);
    EXPECT_GT(calls, 400);
}

}  // namespace
