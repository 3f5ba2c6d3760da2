// Cloning object trees: structure, field values, remapped handles and creation hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/scene/Clone.h"
#include "platform/scene/testing.h"

using engine::Clone;
using engine::KeepWorld;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using engine::testing::Harness;
using scenetest::Events;
using scenetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds an "enemy" with a "hand" child and an unrelated "outside" object, then clones the enemy
// in several ways and compares the copy with its source. Linked carries a plain value and two weak
// handles, so a test can tell copied fields from remapped ones. The fixture registers the remapper
// before any cloning, and the event log shows which creation hooks a clone ran.
class Linked : public engine::Behaviour {
public:
    int value = 0;
    Ref<engine::Transform> target;  // inside or outside the tree
    Ref<Linked> peer;
};

// Passes each handle through the map, which swaps a target inside the cloned tree for its copy and
// leaves an outside one as it was. The cast holds because the function is registered for Linked
// alone.
void RemapLinked(engine::Component& c, const engine::CloneMap& map) {
    auto& l = static_cast<Linked&>(c);
    l.target = map.Map(l.target);
    l.peer = map.Map(l.peer);
}

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        engine::ComponentType::Of<Linked>().SetCloneRemapper(RemapLinked);
        src = &SceneObject::Create("enemy");
        src->SetTag("Enemy");
        src->SetLayer(9);
        src->GetTransform().SetLocalScale({2, 2, 2});
        src->Add<Recorder>();
        auto& hand = SceneObject::Create("hand");
        hand.GetTransform().SetParent(&src->GetTransform(), KeepWorld::No);
        hand.GetTransform().SetLocalPosition({1, 0, 0});
        hand.Add<Recorder>();
        auto& l = src->Add<Linked>();
        l.value = 7;
        l.target = &hand.GetTransform();
        // A handle to itself: after cloning it must point at the copy, not at the original.
        l.peer = &l;
        outside = &SceneObject::Create("outside");
        auto& h2 = hand.Add<Linked>();
        h2.target = &outside->GetTransform();
        // Drops the events logged while building the source, so a test sees just those its clone
        // causes.
        Events().clear();
    }
    Harness h;
    SceneObject* src = nullptr;
    SceneObject* outside = nullptr;
};

TEST_F(CloneTest, CopiesTheTreeRunsCreationHooksInsideTheCallAndRemapsInnerHandles) {
    SceneObject& copy = Clone(*src, {5, 0, 0}, Quat::FromEuler(0, 90, 0));
    // The events are already there when Clone returns, parent before child, with no frame run.
    EXPECT_THAT(Events(), ElementsAre("enemy.create", "enemy.enabled", "hand.create", "hand.enabled"));
    EXPECT_NE(&copy, src);
    EXPECT_EQ(copy.Name(), "enemy");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 9);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    engine::Transform& hand = copy.GetTransform().Child(0);
    EXPECT_EQ(hand.Owner().Name(), "hand");
    const Vec3 p = hand.Position();  // (1,0,0) scaled by 2, turned to (0,0,-2), moved by 5
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.z, -2.0f, 1e-5f);

    auto* l = copy.Get<Linked>();
    EXPECT_EQ(l->value, 7);
    EXPECT_EQ(l->target.TryGet(), &hand);  // inside: remapped
    EXPECT_EQ(l->peer.TryGet(), l);
    EXPECT_EQ(hand.Owner().Get<Linked>()->target.TryGet(), &outside->GetTransform());  // outside: kept
    // Two in the source tree and two in the copy.
    EXPECT_EQ(engine::FindAll<Linked>().size(), 4u);
}

TEST_F(CloneTest, CloneOfAnInactiveSourceIsInactiveAndUncreated) {
    src->SetActive(false);
    // Deactivating the source logged its own disabled events.
    Events().clear();
    SceneObject& copy = Clone(*src);
    EXPECT_FALSE(copy.IsActiveFlag());
    EXPECT_THAT(Events(), IsEmpty());
    copy.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("enemy.create", "enemy.enabled", "hand.create", "hand.enabled"));
}

TEST_F(CloneTest, CloneUnderAParentAndOfAComponent) {
    auto& holder = SceneObject::Create("holder");
    holder.GetTransform().SetPosition({0, 10, 0});
    Linked& original = *src->Get<Linked>();
    // Cloning a component copies its whole object and returns the matching component. The position
    // is in world space: (0,10,0) under a holder at (0,10,0) gives local (0,0,0).
    Linked& copied = Clone(original, {0, 10, 0}, Quat::Identity(), &holder.GetTransform());
    EXPECT_NE(&copied, &original);
    EXPECT_EQ(&copied.Owner().GetTransform().Root(), &holder.GetTransform());
    EXPECT_EQ(copied.Owner().GetTransform().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(copied.peer.TryGet(), &copied);
    // The parent may not lie inside the tree being cloned.
    EXPECT_THROW(Clone(*src, {}, Quat::Identity(), &src->GetTransform().Child(0)), engine::ArgumentError);
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedRefusesTheWholeClone) {
    // The unique_ptr member makes the class uncopyable. It sits on the child, so the refusal has
    // to cover the whole tree and not just its root.
    class Unique : public engine::Behaviour {
    public:
        std::unique_ptr<int> owned;
    };
    src->GetTransform().Child(0).Owner().Add<Unique>();
    const size_t before = h.StartingScene().RootCount();
    EXPECT_THROW(Clone(*src), engine::NotSupported);
    // An unchanged root count shows that no half-built copy stays in the scene.
    EXPECT_EQ(h.StartingScene().RootCount(), before);
}

}  // namespace
