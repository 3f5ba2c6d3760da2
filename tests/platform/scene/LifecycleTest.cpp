// Hook order: creation, enable, first frame, fixed steps, update, late, destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::SceneObject;
using engine::testing::Harness;
using scenetest::Events;
using scenetest::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Puts recorders on objects, switches, adds or destroys them at different moments and compares the
// logged hooks with the expected sequence. Creation and enabling happen inside the call that makes
// a component active, while the first-frame hook waits for the next frame and comes ahead of its
// fixed steps. The event log is shared, so it is cleared in set-up and again wherever a test wants
// to look at one stretch alone.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    Harness h;
    // One fixed step per frame.
    engine::FrameOptions oneStep{.unscaled = 0.125, .fixedSteps = 1};
};

TEST_F(Lifecycle, AddOnActiveObjectCreatesAndEnablesBeforeReturningThenStartsNextFrame) {
    auto& o = SceneObject::Create("a");
    // Both hooks have run by the time Add returns, so a caller gets a component that is already
    // set up.
    o.Add<Recorder>();
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled"));
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.first", "a.fixed", "a.frame", "a.late"));
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.fixed", "a.frame", "a.late"));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameWaitsForTheNextFrame) {
    auto& host = SceneObject::Create("host");
    auto& r = host.Add<Recorder>();
    h.Frame(oneStep);
    r.onFrame = [](Recorder& self) {
        if (self.Owner().Name() == "host") {
            // Cleared so that the second frame below does not make another object.
            self.onFrame = nullptr;
            // Added during the frame pass, it gets its creation hooks at once but no frame or late
            // hook in this frame. In the next one, its first-frame hook runs before any fixed
            // step.
            SceneObject::Create("late").Add<Recorder>();
        }
    };
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("host.fixed", "host.frame", "late.create", "late.enabled", "host.late"));
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("late.first", "host.fixed", "late.fixed", "host.frame", "late.frame", "host.late",
                                      "late.late"));
}

TEST_F(Lifecycle, InactiveObjectCreatesAtFirstActivationOnly) {
    auto& o = SceneObject::Create("a");
    o.SetActive(false);
    auto& r = o.Add<Recorder>();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), IsEmpty());
    // Neither Add nor a frame creates a component on an inactive object.
    EXPECT_FALSE(r.IsCreated());

    o.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled"));
    o.SetActive(false);
    // The second activation enables again without creating again.
    o.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled", "a.disabled", "a.enabled"));
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.first", "a.fixed", "a.frame", "a.late"));
}

TEST_F(Lifecycle, ChildUnderInactiveParentFollowsTheParent) {
    auto& parent = SceneObject::Create("p");
    parent.SetActive(false);
    auto& child = SceneObject::Create("c");
    child.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
    child.Add<Recorder>();
    EXPECT_FALSE(child.IsActiveInTree());
    // The child's own flag stays true; its effective state comes from the parent.
    EXPECT_TRUE(child.IsActiveFlag());
    EXPECT_THAT(Events(), IsEmpty());
    // Added after the child's recorder, yet its hooks come first, because activation goes down the
    // tree from the parent.
    parent.Add<Recorder>();
    parent.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("p.create", "p.enabled", "c.create", "c.enabled"));
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButStartsOnlyOnceEnabled) {
    auto& o = SceneObject::Create("a");
    o.SetActive(false);
    auto& r = o.Add<Recorder>();
    r.SetEnabled(false);
    // Creation depends on the object being active, not on the component being enabled, so just the
    // create hook runs.
    o.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("a.create"));
    h.Run(2, oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.create"));
    r.SetEnabled(true);
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled", "a.first", "a.fixed", "a.frame", "a.late"));
}

TEST_F(Lifecycle, DisablingBetweenEnableAndFirstFrameDelaysTheFirstFrame) {
    auto& r = SceneObject::Create("a").Add<Recorder>();
    // Takes back the enabling before any frame has run. The first-frame hook stays pending and
    // runs once the component is enabled again, with no second creation.
    r.SetEnabled(false);
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled", "a.disabled"));
    Events().clear();
    r.SetEnabled(true);
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.enabled", "a.first", "a.fixed", "a.frame", "a.late"));
}

TEST_F(Lifecycle, ComponentDeactivatingItsObjectInCreateWaitsForReactivation) {
    auto& o = SceneObject::Create("a");
    o.SetActive(false);
    auto& r = o.Add<Recorder>();
    // Switches the object off from within its own activation. The enabled hook is then held back,
    // and so is the start.
    r.onCreate = [](Recorder& self) { self.Owner().SetActive(false); };
    o.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("a.create"));
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.create"));
    // Creation is not repeated, so the callback does not switch the object off again.
    o.SetActive(true);
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.create", "a.enabled", "a.first", "a.fixed", "a.frame", "a.late"));
}

TEST_F(Lifecycle, ExecutionOrderKeysSpanTheIntRangeAndTiesKeepCreationOrder) {
    SceneObject::Create("late").Add<scenetest::LateRecorder>();
    SceneObject::Create("zero1").Add<Recorder>();
    SceneObject::Create("minus5").Add<scenetest::MinusFiveRecorder>();
    SceneObject::Create("early").Add<scenetest::EarlyRecorder>();
    SceneObject::Create("zero2").Add<Recorder>();
    h.Frame(oneStep);
    Events().clear();
    // The second frame has no first-frame hooks and no fixed steps, leaving two passes that must
    // both follow the keys. The two recorders with key 0 stay in the order they were made.
    h.Frame({.unscaled = 0.125, .fixedSteps = 0});
    EXPECT_THAT(Events(), ElementsAre("early.frame", "minus5.frame", "zero1.frame", "zero2.frame", "late.frame",
                                      "early.late", "minus5.late", "zero1.late", "zero2.late", "late.late"));
    EXPECT_EQ(engine::ComponentType::Of<scenetest::EarlyRecorder>().ExecutionOrder(), INT_MIN);
    // The key is not inherited.
    class Sub : public scenetest::LateRecorder {};
    // A subclass without a key of its own gets 0, even though its base runs late.
    EXPECT_EQ(engine::ComponentType::Of<Sub>().ExecutionOrder(), 0);
}

TEST_F(Lifecycle, FirstFramesRunInKeyOrderBeforeAnyFixedStep) {
    SceneObject::Create("zero").Add<Recorder>();
    SceneObject::Create("early").Add<scenetest::EarlyRecorder>();
    Events().clear();
    // All first-frame hooks run once, before the first step. Each of the two steps then visits
    // both components in key order, although "zero" was created first.
    h.Frame({.unscaled = 0.125, .fixedSteps = 2});
    EXPECT_THAT(Events(), ElementsAre("early.first", "zero.first", "early.fixed", "zero.fixed", "early.fixed",
                                      "zero.fixed", "early.frame", "zero.frame", "early.late", "zero.late"));
}

TEST_F(Lifecycle, DestructionRunsDisabledThenDestroyedAtTheEndOfTheFrame) {
    auto& o = SceneObject::Create("a");
    auto& r = o.Add<Recorder>();
    h.Frame(oneStep);
    r.onFrame = [](Recorder& self) { engine::Destroy(&self.Owner()); };
    // Dooming in the frame hook must keep the late hook of the same frame from running.
    r.onLate = [](Recorder&) { FAIL() << "a doomed component got its late hook"; };
    Events().clear();
    h.Frame(oneStep);
    EXPECT_THAT(Events(), ElementsAre("a.fixed", "a.frame", "a.disabled", "a.destroyed"));
}

TEST_F(Lifecycle, DestroyedHooksRunOnlyWhereCreateRan) {
    auto& never = SceneObject::Create("never");
    never.SetActive(false);
    never.Add<Recorder>();
    auto& disabled = SceneObject::Create("disabled").Add<Recorder>();
    disabled.SetEnabled(false);
    // Drops the create, enabled and disabled events of the second object.
    Events().clear();
    engine::Destroy(&never);
    engine::Destroy(&disabled.Owner());
    h.Frame(oneStep);
    // The first object was never created, so it gets no hook at all. The second was already
    // disabled, so it gets the destroyed hook without another disabled one.
    EXPECT_THAT(Events(), ElementsAre("disabled.destroyed"));
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public engine::Behaviour {
    protected:
        void OnFrame() override { throw engine::ArgumentError("boom"); }
        // An int carries no message, so this covers the path that logs "unknown exception".
        void OnLateFrame() override { throw 42; }
    };
    engine::testing::ScopedLogCapture log;
    auto& t = SceneObject::Create("thrower");
    t.Add<Thrower>();
    auto& after = SceneObject::Create("after").Add<scenetest::FrameOnly>();
    // Two throws per frame over three frames make six entries, and the object created after the
    // thrower still gets its three frames.
    h.Run(3, oneStep);
    EXPECT_EQ(after.frames, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 6u);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries()[0].message, "boom");
    // The log context is the component that threw, not its object.
    EXPECT_EQ(log.Entries()[0].context, t.Get<Thrower>());
    EXPECT_EQ(log.Entries()[1].message, "unknown exception");
}

TEST_F(Lifecycle, ExceptionInCreateStillEnablesAndStarts) {
    class BadCreate : public engine::Behaviour {
    public:
        int frames = 0;

    protected:
        void OnCreate() override { throw engine::InvalidOperation("bad"); }
        void OnFrame() override { ++frames; }
    };
    engine::testing::ScopedLogCapture log;
    // The exception from the create hook does not escape Add, and the component runs its frame as
    // usual.
    auto& b = SceneObject::Create("b").Add<BadCreate>();
    h.Frame(oneStep);
    EXPECT_TRUE(log.Contains("bad"));
    EXPECT_EQ(b.frames, 1);
}

TEST_F(Lifecycle, OnlyImplementedHooksAreVisited) {
    using engine::Hook;
    const auto& frameOnly = engine::ComponentType::Of<scenetest::FrameOnly>();
    // Implements is true for hooks the class overrides and false for those it merely inherits from
    // the base.
    EXPECT_TRUE(frameOnly.Implements(Hook::Frame));
    EXPECT_FALSE(frameOnly.Implements(Hook::LateFrame));
    EXPECT_FALSE(frameOnly.Implements(Hook::Create));
    EXPECT_FALSE(engine::ComponentType::Of<engine::Transform>().Implements(Hook::Frame));
    const auto& rec = engine::ComponentType::Of<Recorder>();
    EXPECT_TRUE(rec.Implements(Hook::FixedStep));
    EXPECT_TRUE(rec.Implements(Hook::Destroyed));
    EXPECT_FALSE(rec.Implements(Hook::GuiEvent));
}

TEST_F(Lifecycle, CreationBatchOrdersCreationHooksByKeyThenAttachOrder) {
    // While the batch is open, adding components runs no hooks.
    engine::ScopedCreationBatch batch(engine::ScopedCreationBatch::Order::ByKey);
    SceneObject::Create("zero").Add<Recorder>();
    SceneObject::Create("late").Add<scenetest::LateRecorder>();
    SceneObject::Create("early").Add<scenetest::EarlyRecorder>();
    EXPECT_THAT(Events(), IsEmpty());
    // Runs the held hooks by key, so "early" comes first though it was added last. Each component
    // gets its create and enabled hooks together before the next one's turn.
    batch.Close();
    EXPECT_THAT(Events(), ElementsAre("early.create", "early.enabled", "zero.create", "zero.enabled", "late.create",
                                      "late.enabled"));
}

}  // namespace
