#include "framework/engine/FSM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace fsm_test {

enum class Phase : int32_t { A, B, C };
ENGINE_ENUM(Phase, "FsmTest.Phase", A, B, C)

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class BaseOwner : public engine::Behaviour {
    ENGINE_TYPE(BaseOwner, engine::Behaviour, "FsmTest.BaseOwner");

public:
    void CUpdate() { Log().push_back("inherited C update"); }
};
ENGINE_DESCRIBE(BaseOwner) { ENGINE_METHOD(CUpdate); }

class Owner final : public BaseOwner {
    ENGINE_TYPE(Owner, BaseOwner, "FsmTest.Owner");

public:
    void AUpdate() { Log().push_back("A update"); }
    void AEnter() { Log().push_back("A enter"); }
    void A_Exit() { Log().push_back("A exit"); }
    engine::Routine BUpdate() {
        Log().push_back("B step 1");
        co_yield engine::NextFrame{};
        Log().push_back("B step 2");
    }
    void B_Update() { Log().push_back("plain B update"); }  // loses to the routine
    int32_t CEnter() { return 1; }                          // wrong result: not bound
};
ENGINE_DESCRIBE(Owner) {
    ENGINE_METHOD(AUpdate);
    ENGINE_METHOD(AEnter);
    ENGINE_METHOD(A_Exit);
    ENGINE_METHOD(B_Update);
    ENGINE_METHOD(BUpdate);
    ENGINE_METHOD(CEnter);
}

class ParamOwner final : public engine::Behaviour {
    ENGINE_TYPE(ParamOwner, engine::Behaviour, "FsmTest.ParamOwner");

public:
    void BEnter(int32_t) {}
};
ENGINE_DESCRIBE(ParamOwner) { ENGINE_METHOD(BEnter); }

class Plain final : public engine::Behaviour {};

}  // namespace fsm_test

namespace {

using namespace fsm_test;
using Framework::FSM;
using Strings = std::vector<std::string>;

class FSMTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    void Frame() { h.Frame({.unscaled = 0.125, .fixedSteps = 0}); }
    Strings Take() { return std::exchange(Log(), {}); }
    engine::testing::Harness h;
};

TEST_F(FSMTest, BindsTheOwnersOwnMethodsByNameAndRunsThemFrameByFrame) {
    Owner& owner = engine::SceneObject::Create("Enemy").Add<Owner>();
    FSM<Phase> fsm(owner);  // binds, starts in A, first update next frame
    EXPECT_EQ(fsm.NumRegisteredStates(), 3);
    EXPECT_TRUE(fsm.IsStarted());
    EXPECT_EQ(Take(), Strings{"A enter"});
    Frame();
    EXPECT_EQ(Take(), Strings{"A update"});

    fsm.SetState(Phase::B);
    EXPECT_EQ(Take(), Strings{"A exit"});
    Frame();  // the loop switches; the fresh routine waits one frame
    EXPECT_EQ(Take(), Strings{});
    Frame();
    EXPECT_EQ(Take(), Strings{"B step 1"});
    Frame();
    EXPECT_EQ(Take(), Strings{"B step 2"});
    Frame();  // ended with the state unchanged: begun again
    EXPECT_EQ(Take(), Strings{"B step 1"});

    // A routine is advanced once more before the loop sees the change.
    fsm.ChangeState(Phase::C);  // registered with nothing: it waits
    Frame();
    EXPECT_EQ(Take(), Strings{"B step 2"});
    Frame();
    EXPECT_EQ(Take(), Strings{});
    fsm.ChangeState(Phase::A);
    EXPECT_EQ(Take(), Strings{"A enter"});
    Frame();  // a plain update is called in the frame the change is noticed
    EXPECT_EQ(Take(), Strings{"A update"});
}

engine::Routine TimedSteps() {
    Log().push_back("tick");
    co_yield engine::WaitSeconds{0.25f};
    Log().push_back("tock");
}

TEST_F(FSMTest, WaitsYieldedByAStateRoutinePassThroughToTheRoutineRunner) {
    Plain& owner = engine::SceneObject::Create("Owner").Add<Plain>();
    FSM<Phase> fsm(owner, Phase::A, false, false);
    fsm.RegisterState(Phase::A, &TimedSteps);
    fsm.Start(false);
    Strings frames;
    for (int i = 0; i < 6; ++i) {
        Frame();
        const Strings step = Take();
        frames.push_back(step.empty() ? "-" : step.front() + (step.size() > 1 ? "+" + step.back() : ""));
    }
    // 1/8 s frames: the quarter-second wait lasts two frames, and a run that ends starts again
    // one frame later.
    EXPECT_EQ(frames, (Strings{"tick", "-", "tock", "tick", "-", "tock"}));
}

TEST_F(FSMTest, StartWaitsAFrameOnlyWhenAsked) {
    Plain& owner = engine::SceneObject::Create("Owner").Add<Plain>();
    int updates = 0;
    FSM<Phase> waiting(owner, Phase::A, false, false);
    waiting.RegisterState(Phase::A, [&updates] { ++updates; });
    waiting.Start();
    EXPECT_EQ(updates, 0);
    Frame();
    EXPECT_EQ(updates, 1);
    waiting.Start();  // already started: nothing
    Frame();
    EXPECT_EQ(updates, 2);

    int eager = 0;
    FSM<Phase> now(owner, Phase::A, false, false);
    now.RegisterState(Phase::A, [&eager] { ++eager; });
    now.Start(false);
    EXPECT_EQ(eager, 1);
}

TEST_F(FSMTest, ChangeStateRunsExitThenEnterOnceWithTheNewStateInPlace) {
    Plain& owner = engine::SceneObject::Create("Owner").Add<Plain>();
    FSM<Phase> fsm(owner, false, false);
    Strings seen;
    auto note = [&](const char* what) {
        return [&seen, &fsm, what] {
            seen.push_back(std::string(what) + " state=" + std::to_string(static_cast<int>(fsm.State())) +
                           " previous=" + std::to_string(static_cast<int>(fsm.PreviousState())));
        };
    };
    fsm.RegisterState(Phase::A, nullptr, note("enter A"), note("exit A"));
    fsm.RegisterState(Phase::B, nullptr, note("enter B"), note("exit B"));
    fsm.SetState(Phase::A);  // the current value: nothing
    EXPECT_TRUE(seen.empty());
    fsm.SetState(Phase::B);  // also while stopped
    EXPECT_EQ(seen, (Strings{"exit A state=1 previous=0", "enter B state=1 previous=0"}));
    EXPECT_FALSE(fsm.IsStarted());
}

TEST_F(FSMTest, PauseHoldsBothUpdateFormsWhereTheyWere) {
    Owner& owner = engine::SceneObject::Create("Enemy").Add<Owner>();
    FSM<Phase> fsm(owner, Phase::A, true, false);
    fsm.Start(false);
    EXPECT_EQ(Take(), (Strings{"A enter", "A update"}));
    fsm.Pause();
    EXPECT_TRUE(fsm.IsPaused());
    Frame();
    Frame();
    EXPECT_EQ(Take(), Strings{});
    fsm.UnPause();
    Frame();
    EXPECT_EQ(Take(), Strings{"A update"});

    // A routine's pending step still runs; then it holds until unpaused.
    fsm.ChangeState(Phase::B);
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Strings{"A exit", "B step 1"}));
    fsm.Pause();
    Frame();
    EXPECT_EQ(Take(), Strings{"B step 2"});
    Frame();
    Frame();
    EXPECT_EQ(Take(), Strings{});
    fsm.UnPause();
    Frame();
    Frame();
    EXPECT_EQ(Take(), Strings{"B step 1"});
}

TEST_F(FSMTest, StopEndsTheLoopWithoutExitAndStartEntersAgain) {
    Owner& owner = engine::SceneObject::Create("Enemy").Add<Owner>();
    FSM<Phase> fsm(owner, Phase::A, true, true);
    Frame();
    fsm.Stop();
    EXPECT_FALSE(fsm.IsStarted());
    Frame();
    EXPECT_EQ(Take(), (Strings{"A enter", "A update"}));
    fsm.Start();
    EXPECT_EQ(Take(), Strings{"A enter"});
    Frame();
    EXPECT_EQ(Take(), Strings{"A update"});
}

TEST_F(FSMTest, ReRegisteringTheRunningStateKeepsTheFetchedUpdate) {
    Plain& owner = engine::SceneObject::Create("Owner").Add<Plain>();
    Strings seen;
    FSM<Phase> fsm(owner, Phase::A, false, false);
    fsm.RegisterState(Phase::A, [&seen] { seen.push_back("first"); });
    fsm.Start(false);
    fsm.RegisterState(Phase::A, [&seen] { seen.push_back("second"); });
    Frame();
    fsm.DeregisterState(Phase::A);
    EXPECT_FALSE(fsm.IsStateRegistered(Phase::A));
    Frame();
    EXPECT_EQ(seen, (Strings{"first", "first", "first"}));
}

TEST_F(FSMTest, AnOwnerWithoutBindableMethodsIsRefused) {
    ParamOwner& withParams = engine::SceneObject::Create("P").Add<ParamOwner>();
    EXPECT_THROW(FSM<Phase>(withParams, true, false), engine::ArgumentError);
    Plain& unregistered = engine::SceneObject::Create("U").Add<Plain>();
    EXPECT_THROW(FSM<Phase>(unregistered, true, false), engine::ArgumentError);
}

TEST_F(FSMTest, DeactivatingTheOwnerEndsTheLoopButLeavesItMarkedStarted) {
    Owner& owner = engine::SceneObject::Create("Enemy").Add<Owner>();
    FSM<Phase> fsm(owner);
    Frame();
    owner.engine::Component::Owner().SetActive(false);
    owner.engine::Component::Owner().SetActive(true);
    Take();
    Frame();
    EXPECT_EQ(Take(), Strings{});
    EXPECT_TRUE(fsm.IsStarted());
    fsm.Stop();
    fsm.Start(false);
    EXPECT_EQ(Take(), (Strings{"A enter", "A update"}));
}

}  // namespace
