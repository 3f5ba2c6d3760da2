// Settled frames of animators, IK solvers and 200 tweens allocate nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <memory>
#include <string>

#include "platform/addons/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IkSolvers.h"
#include "platform/scene/testing.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace alloctest {

// Counts state callbacks, which lets the test prove that the animators really ran while nothing
// was allocated.
class Ticker : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(Ticker, engine::StateBehaviour, "Tests.Alloc.Ticker");

public:
    int ticks = 0;
    void OnStateTick(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++ticks; }
};

// Receives the "Step" events of the walk clip and counts them.
class Feet : public engine::Behaviour {
    ENGINE_TYPE(Feet, engine::Behaviour, "Tests.Alloc.Feet");

public:
    int steps = 0;
    void Step() { ++steps; }
};

// Describing Step makes it known by name, which is how the clip's events refer to it.
ENGINE_DESCRIBE(Feet) { ENGINE_METHOD(Step); }

}  // namespace alloctest

namespace {

using namespace engine;

// Builds a controller that rarely rests: Speed moves the base layer between Idle and Walk, while
// Armed and Wave drive the upper one. Both layers use the same two clips, and both clips animate
// the height of "Arm", so blends within and between layers meet on one property.
AnimatorController Walker() {
    auto walk = std::make_shared<AnimationClip>("Walk", 0.5f, true);
    walk->AddEvent({0.25f, "Step", {}});
    walk->AddEvent({0.75f, "Step", {}});
    walk->AddCurve({"Arm", PoseProperty::PositionY, Curve::Linear(0, 0, 0.5f, 1)});
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->AddCurve({"Arm", PoseProperty::PositionY, Curve::Constant(0, 1, 0.5f)});
    AnimatorControllerBuilder b("Walker");
    b.Float("Speed").Bool("Armed").Trigger("Wave");
    auto& base = b.Layer("Base");
    base.State("Idle", idle).Behaviour<alloctest::Ticker>();
    base.State("Walk", walk).Behaviour<alloctest::Ticker>();
    base.Transition("Idle", "Walk").When(ConditionMode::Greater, "Speed", 0.5f).Duration(0.25f);
    base.Transition("Walk", "Idle").When(ConditionMode::Less, "Speed", 0.5f).Duration(0.25f);
    auto& upper = b.Layer("Upper", 0.5f);
    upper.State("Down", idle);
    upper.State("Up", walk);
    upper.Transition("Down", "Up").When(ConditionMode::If, "Armed").ExitTime(0.5f);
    upper.Transition("Up", "Down").When(ConditionMode::IfNot, "Armed");
    upper.AnyStateTransition("Up").When(ConditionMode::If, "Wave").CanTransitionToSelf(false);
    return b.Build();
}

Transform& Child(Transform& parent, const char* name, Vec3 local) {
    Transform& t = SceneObject::Create(name).GetTransform();
    // The world position is not kept, so the local position set next is an exact offset from the
    // parent.
    t.SetParent(&parent, KeepWorld::No);
    t.SetLocalPosition(local);
    return t;
}

TEST(Allocation, SettledFramesOfAnimatorsSolversAndTweensAllocateNothing) {
    // Declared first, so it is destroyed after the locals below it.
    engine::testing::Harness h;
    const AnimatorController controller = Walker();
    std::vector<Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        auto& o = SceneObject::Create("Walker");
        // The name has to match the "Arm" path in the clips' curves.
        Child(o.GetTransform(), "Arm", {0, 1, 0});
        o.Add<alloctest::Feet>();
        Animator& a = o.Add<Animator>();
        a.SetController(controller);
        animators.push_back(&a);
    }

    Transform& chest = SceneObject::Create("Chest").GetTransform();
    Transform& arm = Child(chest, "Arm", {0.25f, 0.25f, 0});
    Transform& hand = Child(arm, "Hand", {0, 0, 0.5f});
    Transform& weapon = Child(hand, "Weapon", {0, 0, 0.25f});
    AimSolver& aim = chest.Owner().Add<AimSolver>();
    aim.aimTransform = Ref<Transform>(&weapon);
    aim.bones = {{Ref<Transform>(&chest), 0.5f}, {Ref<Transform>(&arm), 1}};
    aim.target = {2, 1, 4};
    aim.weight = 0.5f;
    ChainSolver& chain = SceneObject::Create("Chain Root").Add<ChainSolver>();
    Transform& root = chain.GetTransform();
    Transform& a = Child(root, "A", {0, 0, 1});
    Transform& b = Child(a, "B", {0, 0, 1});
    Transform& tip = Child(b, "Tip", {0, 0, 1});
    b.Owner().Add<AngleLimit>().limit = 30;
    chain.SetChain(Ref<Transform>(&root), {Ref<Transform>(&root), Ref<Transform>(&a), Ref<Transform>(&b),
                                           Ref<Transform>(&tip)});
    // The target is √6, about 2.45, from the root and the three bones span 3, so the chain has to
    // bend to get there.
    chain.target = {1, 1, 2};

    // Four tweens on each of 50 objects make the 200 checked below. They have to outlast all 240
    // frames, 3.75 s at 1/64 s each, because the count is checked again at the end.
    for (int i = 0; i < 50; ++i) {
        Transform& t = SceneObject::Create("Tweened").GetTransform();
        Tweens::RotateBackAndForth(t, {0, 1, 0}, -25, 0.5f);
        Tweens::ShakePosition(t, 1, {0.1f, 0.1f, 0.1f}, 7, 90);
        Tweens::ShakeRotation(t, 1, {1, 1, 1}, 3, 90);
        Tweens::MoveY(t, 3, 1000);
    }
    ASSERT_EQ(Tweens::RunningCount(), 200);

    int frame = 0;
    auto drive = [&] {
        for (size_t i = 0; i < animators.size(); ++i) {
            // The offset by index puts the animators out of step. Animator 3, for example, sees f
            // = 8 and drops its Speed to 0 at frame 5, while animator 0 does so at frame 8.
            const int f = frame + static_cast<int>(i);
            animators[i]->SetParam("Speed", (f / 8) % 2 == 0 ? 1.0f : 0.0f);
            animators[i]->SetParam("Armed", (f / 12) % 2 == 0);
            if (f % 20 == 0) animators[i]->FireTrigger("Wave");
        }
        // Moving the target on every frame gives the aim solver a new goal each time.
        aim.target.x = (frame % 2 == 0) ? 2.0f : 2.5f;
        ++frame;
    };
    const FrameOptions options{.unscaled = 1.0 / 64.0};
    // The warm-up lets buffers grow to their working size. For each animator, 40 frames hold two
    // full Speed cycles of 16, one Armed cycle of 24 and two Wave triggers, so every kind of input
    // has occurred before counting starts.
    for (int i = 0; i < 40; ++i) {
        drive();
        h.Frame(options);
    }
    g_allocations = 0;
    g_counting = true;
    // The parameter writes in drive are counted along with the frames. Each animator gets ten Wave
    // triggers in these 200 frames.
    for (int i = 0; i < 200; ++i) {
        drive();
        h.Frame(options);
    }
    // Counting stops before the checks, so that their own allocations are not included.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // These checks guard against an empty pass: zero allocations would mean little if the events,
    // state callbacks or tweens had stopped.
    EXPECT_GT(animators[0]->Owner().Get<alloctest::Feet>()->steps, 4);
    EXPECT_GT(animators[0]->Behaviours<alloctest::Ticker>()[0]->ticks, 0);
    EXPECT_EQ(Tweens::RunningCount(), 200);
}

}  // namespace
