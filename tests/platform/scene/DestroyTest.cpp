// Deferred and delayed destruction, and weak handles after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::testing::Harness;
using scenetest::Events;
using scenetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Destroys objects and components in the deferred, delayed and immediate ways, then checks the
// weak handles and the logged hooks. A deferred request marks its target as doomed at once, while
// the hooks and the removal wait for the destruction phase of a frame. Most tests therefore make a
// request, run a frame and look again. Frames last 0.125 s and run no fixed steps, which keeps
// fixed hooks out of the event lists.
class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    Harness h;
    engine::FrameOptions frame{.unscaled = 0.125, .fixedSteps = 0};
};

TEST_F(DestroyTest, HandlesStayUntilTheEndOfTheFrameThenReadAsAbsent) {
    auto& o = SceneObject::Create("a");
    auto& child = SceneObject::Create("child");
    child.GetTransform().SetParent(&o.GetTransform(), engine::KeepWorld::No);
    Ref<SceneObject> obj = &o;
    Ref<Recorder> comp = &child.Add<Recorder>();
    Ref<engine::Object> base = comp;  // Derived converts to base

    engine::Destroy(obj);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(obj->IsDoomed());
    // Doom reaches the child's component at once, though only the parent was named.
    EXPECT_TRUE(comp->IsDoomed());
    h.Frame(frame);
    EXPECT_TRUE(obj == nullptr);
    EXPECT_TRUE(comp == nullptr);
    EXPECT_TRUE(base == nullptr);
    EXPECT_EQ(comp.TryGet(), nullptr);
    // Access through an absent handle throws instead of yielding a null pointer, so use TryGet
    // where absence is expected.
    EXPECT_THROW(comp->Owner(), engine::MissingObject);
    EXPECT_THROW(comp.Get(), engine::MissingObject);
    // Absent handles are equal to each other and to an empty one.
    EXPECT_TRUE(obj == Ref<SceneObject>());
    EXPECT_TRUE(engine::FindActiveByName("child") == nullptr);
}

TEST_F(DestroyTest, ReusedSlotsDoNotRevive) {
    Ref<SceneObject> old = &SceneObject::Create("old");
    // Immediate destruction frees the slot before the next object is made, which gives "fresh" the
    // chance to take it over. The old handle must not resolve to the newcomer.
    engine::DestroyNow(old);
    Ref<SceneObject> fresh = &SceneObject::Create("fresh");
    EXPECT_TRUE(old == nullptr);
    EXPECT_EQ(fresh->Name(), "fresh");
    EXPECT_FALSE(old == fresh);
}

TEST_F(DestroyTest, RefCastIsChecked) {
    auto& o = SceneObject::Create("a");
    Ref<engine::Component> c = &o.Add<Recorder>();
    EXPECT_TRUE(engine::RefCast<Recorder>(c));
    // The object does have a Transform, but the cast tests the component referred to and does not
    // search its siblings.
    EXPECT_FALSE(engine::RefCast<engine::Transform>(c));
    EXPECT_FALSE(engine::RefCast<Recorder>(Ref<engine::Component>()));
}

TEST_F(DestroyTest, DestroyingTwiceOrFromOwnHooksIsHarmless) {
    auto& a = SceneObject::Create("a").Add<Recorder>();
    auto& b = SceneObject::Create("b").Add<Recorder>();
    // Uses up the first-frame hooks, so the list below starts with plain frame events.
    h.Frame(frame);
    a.onFrame = [](Recorder& self) {
        engine::Destroy(&self.Owner());
        engine::Destroy(&self.Owner());
        engine::Destroy(&self);
    };
    // Destroying oneself and another object from a destruction hook.
    Ref<Recorder> bRef = &b;
    // Runs in the destruction phase, so b has had its frame and late hooks by then. It is still
    // destroyed in that same phase, while a loses its late hook because it doomed itself earlier.
    a.onDestroyed = [bRef](Recorder& self) {
        engine::Destroy(&self.Owner());
        engine::Destroy(bRef);
    };
    Events().clear();
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("a.frame", "b.frame", "b.late", "a.disabled", "a.destroyed",
                                      "b.disabled", "b.destroyed"));
    EXPECT_TRUE(bRef == nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    auto& o = SceneObject::Create("a");
    auto& r = o.Add<Recorder>();
    auto& other = o.Add<scenetest::FrameOnly>();
    engine::Destroy(&r);
    // Transform, Recorder and FrameOnly: the doomed component still counts until the frame ends.
    EXPECT_EQ(o.ComponentCount(), 3u);
    h.Frame(frame);
    EXPECT_EQ(o.ComponentCount(), 2u);
    EXPECT_EQ(o.Get<Recorder>(), nullptr);
    EXPECT_EQ(other.frames, 1);
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyed) {
    engine::testing::ScopedLogCapture log;
    auto& o = SceneObject::Create("a");
    engine::Destroy(&o.GetTransform());
    engine::DestroyNow(&o.GetTransform());
    h.Frame(frame);
    // One error from the deferred request and one from the immediate one; neither throws.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(o.ComponentCount(), 1u);
}

TEST_F(DestroyTest, DelayedDestroyCountsGameTimeAndIgnoresActivity) {
    auto& o = SceneObject::Create("corpse");
    o.Add<Recorder>();
    Ref<SceneObject> ref = &o;
    engine::DestroyAfter(ref, 0.5f);
    // Comes before any frame, so the component never starts, yet the countdown goes on while the
    // object is inactive.
    o.SetActive(false);
    h.Run(3, frame);  // 0.375 s
    EXPECT_TRUE(ref);
    Time::SetScale(0.0f);
    h.Run(5, frame);  // game time stands still
    EXPECT_TRUE(ref);
    Time::SetScale(1.0f);
    h.Frame(frame);  // 0.5 s: due in this frame's destruction phase
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THAT(Events(), ElementsAre("corpse.create", "corpse.enabled", "corpse.disabled", "corpse.destroyed"));
}

TEST_F(DestroyTest, DelayedDestroyOfZeroFiresAtTheEndOfThisFrame) {
    Ref<SceneObject> ref = &SceneObject::Create("a");
    engine::DestroyAfter(ref, 0.0f);
    // A negative delay is accepted like zero, as is a second request for the same object.
    engine::DestroyAfter(ref, -1.0f);
    EXPECT_TRUE(ref);
    h.Frame(frame);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(DestroyTest, DestroyNowRunsHooksAtOnceEvenInsideAPass) {
    auto& a = SceneObject::Create("a").Add<Recorder>();
    auto& b = SceneObject::Create("b").Add<Recorder>();
    h.Frame(frame);
    Ref<Recorder> bRef = &b;
    // Removes b while the frame pass is still running. The pass must then skip b, so the list has
    // no "b.frame", and b's hooks appear between a's frame and late hooks.
    a.onFrame = [bRef](Recorder&) { engine::DestroyNow(bRef); };
    Events().clear();
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("a.frame", "b.disabled", "b.destroyed", "a.late"));
    EXPECT_TRUE(bRef == nullptr);
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAndNoHookReachesADoomedObject) {
    auto& parent = SceneObject::Create("p");
    parent.Add<Recorder>();
    auto& child = SceneObject::Create("c");
    child.Add<Recorder>();
    child.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
    engine::Destroy(&parent);
    // A doomed component gets no first frame, even though it never started.
    h.Frame(frame);
    // Each object finishes its disabled and destroyed pair before the next begins, parent first.
    EXPECT_THAT(Events(), ElementsAre("p.create", "p.enabled", "c.create", "c.enabled", "p.disabled", "p.destroyed",
                                      "c.disabled", "c.destroyed"));
    EXPECT_EQ(h.StartingScene().RootCount(), 0u);
}

TEST_F(DestroyTest, AddingToAnObjectBeingDestroyedIsRefused) {
    engine::testing::ScopedLogCapture log;
    auto& o = SceneObject::Create("a");
    auto& r = o.Add<Recorder>();
    // Add throws here. The exception does not leave the frame but is logged, which gives the
    // single entry counted below.
    r.onDestroyed = [](Recorder& self) { self.Owner().Add<scenetest::FrameOnly>(); };
    engine::Destroy(&o);
    h.Frame(frame);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);

    // Before the destruction runs, an add succeeds but the component stays hookless.
    Events().clear();
    auto& doomed = SceneObject::Create("doomed");
    engine::Destroy(&doomed);
    // The object is doomed but not yet destroyed, so Add returns a component. It gets no creation
    // hook and therefore no destroyed hook either, and goes with its owner.
    Ref<Recorder> late = &doomed.Add<Recorder>();
    h.Frame(frame);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(late == nullptr);
}

}  // namespace
