// Frames of a settled scene allocate nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {

using engine::Routine;
using engine::SceneObject;

// Builds a root with 20 moving children, a signal listener, a slot callback and a looping routine,
// lets them run for 10 frames, then counts allocations over 100 more. The movers exercise the
// fixed, frame, late and GUI hooks, and the root's mover also raises the signal. The closing
// counts prove that the work really ran while nothing was allocated.
class Mover : public engine::Behaviour {
public:
    float sum = 0.0f;
    int gui = 0;
    engine::Signal<int>* signal = nullptr;

protected:
    void OnFixedStep() override { sum += engine::Time::Step(); }
    void OnFrame() override {
        auto& t = GetTransform();
        t.SetPosition(t.Position() + engine::Vec3{0.0f, 0.0f, engine::Time::Step()});
        for (size_t i = 0; i < t.ChildCount(); ++i) sum += t.Child(i).Position().z;
        if (signal) signal->Raise(1);
    }
    void OnLateFrame() override { sum += GetTransform().Forward().z; }
    void OnGuiEvent() override { ++gui; }
};

class Listener : public engine::Behaviour {
public:
    int got = 0;
    void OnValue(int v) { got += v; }
};

class EveryOther : public engine::IWaitCondition {
public:
    // Flips on each check, starting with true, so the routine waits through one check and passes
    // the next.
    bool StillWaiting() override { return (flip = !flip); }
    bool flip = false;
};

Routine Waits(std::shared_ptr<engine::IWaitCondition> condition) {
    while (true) {
        // Two frames of 1/64 s, so the timed wait spans more than one frame.
        co_yield engine::WaitSeconds{0.03125f};
        co_yield engine::WaitRealSeconds{0.0f};
        co_yield {};
        co_yield condition;
        co_yield engine::EndOfFrame{};
    }
}

TEST(Allocation, SettledFramesAllocateNothing) {
    // Without a counter that works, the zero expected below would prove nothing.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());

    engine::testing::Harness h;
    engine::Signal<int> signal;
    auto& root = SceneObject::Create("root");
    auto& mover = root.Add<Mover>();
    mover.signal = &signal;
    for (int i = 0; i < 20; ++i) {
        auto& child = SceneObject::Create("child");
        child.GetTransform().SetParent(&root.GetTransform(), engine::KeepWorld::No);
        child.Add<Mover>();
    }
    auto& listener = SceneObject::Create("listener").Add<Listener>();
    signal.Connect(engine::Ref<Listener>(&listener), &Listener::OnValue);
    int slotCalls = 0;
    engine::ScopedSlot slot(engine::FrameSlot::Animator, [&slotCalls] { ++slotCalls; });
    mover.StartRoutine(Waits(std::make_shared<EveryOther>()));

    const engine::FrameOptions frame{.unscaled = 1.0 / 64.0, .guiEvents = 1};
    h.Run(10, frame);  // settle
    g_allocations = 0;
    g_counting = true;
    h.Run(100, frame);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(slotCalls, 110);
    // The children's movers have no signal, so the listener gets 1 per frame from the root alone:
    // 10 + 100.
    EXPECT_EQ(listener.got, 110);
    EXPECT_EQ(mover.gui, 110);
}

}  // namespace
