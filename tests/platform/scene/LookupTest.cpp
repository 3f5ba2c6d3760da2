// Component lookups on objects and hierarchies, global finds and the persistent scene.
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/testing.h"

using engine::Inactive;
using engine::KeepWorld;
using engine::SceneObject;
using engine::Scenes;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

// Listener interfaces are plain abstract classes.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    // Identifies the component behind an interface pointer, so a test can tell which one a lookup
    // returned.
    virtual int Tag() const = 0;
};

// Carries the interface beside Behaviour, not below it, so a lookup by IDamagable has to match a
// second base of the component.
class Health : public engine::Behaviour, public IDamagable {
public:
    int tag = 0;
    int Tag() const override { return tag; }
};
class Enemy : public engine::Behaviour, public IDamagable {
public:
    int tag = 0;
    int Tag() const override { return tag; }
};
// Inherits tag and interface from Enemy, which gives a lookup by base class a derived component to
// find.
class Boss : public Enemy {};

// The new object starts out as a root and is moved under its parent in a second step, so it ends
// up after the children that were added earlier.
SceneObject& Child(SceneObject& parent, const char* name) {
    auto& c = SceneObject::Create(name);
    c.GetTransform().SetParent(&parent.GetTransform(), KeepWorld::No);
    return c;
}

// Reduces a result to its tags in the order found, so one ElementsAre checks both the members and
// their order. The pointers must not be null.
std::vector<int> Tags(const std::vector<IDamagable*>& found) {
    std::vector<int> out;
    for (auto* d : found) out.push_back(d->Tag());
    return out;
}

class LookupTest : public ::testing::Test {
protected:
    // root(Enemy 1, Health 2)
    //   a(Health 3)
    //     a1 (inactive, Health 4)
    //   b(Boss 5)
    void SetUp() override {
        // Tags are numbered in depth-first order, own components before children, so an expected
        // list such as 1, 2, 3, 5 reads directly as a walk of the tree.
        root = &SceneObject::Create("root");
        root->Add<Enemy>().tag = 1;
        root->Add<Health>().tag = 2;
        a = &Child(*root, "a");
        a->Add<Health>().tag = 3;
        a1 = &Child(*a, "a1");
        a1->Add<Health>().tag = 4;
        // The one inactive object is a leaf, so tag 4 alone tells whether a lookup skipped or
        // included inactive objects.
        a1->SetActive(false);
        b = &Child(*root, "b");
        b->Add<Boss>().tag = 5;
    }
    // As a member, the harness is built before SetUp creates the first objects.
    Harness h;
    SceneObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr;
};

TEST_F(LookupTest, OnOneObjectByClassBaseAndInterfaceInComponentOrder) {
    // Two components match, and the one added first wins: Enemy 1 before Health 2.
    EXPECT_EQ(root->Get<IDamagable>()->Tag(), 1);
    EXPECT_THAT(Tags(root->GetAll<IDamagable>()), ElementsAre(1, 2));
    EXPECT_EQ(b->Get<Enemy>()->Tag(), 5);  // by base class
    // The match goes from derived to base and not the other way: root holds an Enemy, which is no
    // Boss.
    EXPECT_EQ(root->Get<Boss>(), nullptr);
    EXPECT_NE(root->Get<engine::Transform>(), nullptr);
    // A lookup on an inactive object still finds its components.
    EXPECT_EQ(a1->Get<Health>()->Tag(), 4);
}

TEST_F(LookupTest, InChildrenIsDepthFirstSelfFirstWithTheInactiveFlag) {
    EXPECT_THAT(Tags(root->FindAllInChildren<IDamagable>()), ElementsAre(1, 2, 3, 5));
    // Tag 4 lands between 3 and 5 because a1 is visited as a child of a before the walk reaches
    // a's sibling b.
    EXPECT_THAT(Tags(root->FindAllInChildren<IDamagable>(Inactive::Include)), ElementsAre(1, 2, 3, 4, 5));
    // The Enemy on root lies above a, and the search goes downwards from a.
    EXPECT_EQ(a->FindInChildren<Enemy>(), nullptr);
    EXPECT_EQ(root->FindInChildren<Boss>()->Tag(), 5);
    // The starting object is filtered like its descendants, unlike with Get, which finds this same
    // component on a1.
    EXPECT_EQ(a1->FindInChildren<Health>(), nullptr);
    EXPECT_EQ(a1->FindInChildren<Health>(Inactive::Include)->Tag(), 4);
}

TEST_F(LookupTest, InParentsIsSelfThenNearestAncestorFirst) {
    // The walk goes up from a1 to a to root, but within one object the component order stays: 1
    // before 2 on root.
    EXPECT_THAT(Tags(a1->FindAllInParents<IDamagable>(Inactive::Include)), ElementsAre(4, 3, 1, 2));
    EXPECT_THAT(Tags(a1->FindAllInParents<IDamagable>()), ElementsAre(3, 1, 2));
    EXPECT_EQ(b->FindInParents<Health>()->Tag(), 2);
    // Child(0) of a is a1, so this search starts from a component on an inactive object and still
    // reaches the active root without the flag.
    EXPECT_EQ(a->GetTransform().Child(0).Owner().Get<Health>()->FindInParents<Enemy>()->Tag(), 1);
}

TEST_F(LookupTest, GlobalFindsSearchLoadedScenesThenThePersistentScene) {
    auto& extra = SceneObject::Create("persistent one");
    extra.Add<Health>().tag = 9;
    // Created before "other", yet its tag 9 comes last in the results below, because the
    // persistent scene is searched after the loaded ones.
    engine::MarkPersistent(extra);
    auto second = Scenes::Create("second");
    auto& other = SceneObject::Create("other");
    other.Add<Health>().tag = 7;
    Scenes::MoveObject(other, second);

    EXPECT_THAT(Tags(engine::FindAll<IDamagable>()), ElementsAre(1, 2, 3, 5, 7, 9));
    EXPECT_THAT(Tags(engine::FindAll<IDamagable>(Inactive::Include)), ElementsAre(1, 2, 3, 4, 5, 7, 9));
    EXPECT_EQ(engine::FindFirstActive<Boss>()->Tag(), 5);
    // This hides the whole tree under root, so the next active Health is 7 in the second scene,
    // ahead of 9 in the persistent one.
    root->SetActive(false);
    EXPECT_EQ(engine::FindFirstActive<Health>()->Tag(), 7);
    EXPECT_EQ(engine::FindActiveByName("persistent one"), &extra);
    EXPECT_EQ(engine::FindActiveByName("a"), nullptr);  // under an inactive root
    EXPECT_EQ(engine::FindActiveByName("Persistent One"), nullptr);
}

TEST_F(LookupTest, PersistenceIsRepeatableAndKeptApartFromTheLoadedScenes) {
    auto& keep = SceneObject::Create("keep");
    auto& kid = Child(keep, "kid");
    engine::MarkPersistent(kid);  // moves the root
    // Marking a root that is already persistent changes nothing: the persistent scene still has
    // one root below.
    engine::MarkPersistent(keep);
    EXPECT_TRUE(keep.IsPersistent());
    EXPECT_TRUE(kid.IsPersistent());
    EXPECT_EQ(Scenes::LoadedCount(), 1u);
    EXPECT_EQ(Scenes::LoadedAt(0), h.StartingScene());
    EXPECT_EQ(Scenes::Persistent().RootCount(), 1u);
    EXPECT_FALSE(Scenes::SetActive(Scenes::Persistent()));

    // The references are taken before the unload because they can be tested afterwards, while the
    // plain root pointer must not be used once its object is gone.
    engine::Ref<SceneObject> rootRef = root, keepRef = &keep;
    Scenes::Unload(h.StartingScene());
    EXPECT_TRUE(rootRef == nullptr);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(Scenes::LoadedCount(), 0u);
    EXPECT_FALSE(h.StartingScene().IsValid());
}

TEST_F(LookupTest, RuntimeTypeAddAndRootOrder) {
    const auto& type = engine::ComponentType::Of<Health>();
    auto& added = root->Add(type);
    // Add by runtime type returns a base reference, so typeid is needed to see the class that was
    // really created.
    EXPECT_EQ(typeid(added), typeid(Health));
    auto roots = h.StartingScene().RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    auto& second = SceneObject::Create("second root");
    // The siblings of a root are the other roots of its scene, so this pushes root from index 0 to
    // 1.
    second.GetTransform().SetAsFirstSibling();
    roots = h.StartingScene().RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], &second);
    EXPECT_EQ(root->GetTransform().ChildIndex(), 1);
    EXPECT_EQ(root->GetScene(), h.StartingScene());
}

// Removing many roots, re-ordering and re-parenting among them keeps the rest in order.
TEST_F(LookupTest, RootOrderHoldsThroughManyRemovals) {
    std::vector<SceneObject*> made;
    for (int i = 0; i < 60; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "r%d", i);
        made.push_back(&SceneObject::Create(name));
    }
    auto names = [&] {
        std::vector<std::string> out;
        for (SceneObject* o : h.StartingScene().RootObjects()) out.push_back(o->Name());
        return out;
    };
    std::vector<std::string> expected{"root"};
    for (int i = 0; i < 60; ++i) {
        // Keeps the multiples of three: 20 of 60, which makes 21 roots with "root". The other
        // pointers in made dangle from here on and must not be used.
        if (i % 3 != 0)
            engine::DestroyNow(engine::Ref<engine::Object>(made[i]));
        else
            expected.push_back(made[i]->Name());
    }
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(h.StartingScene().RootCount(), expected.size());
    // r30 is the eleventh survivor, at index 10 among them, and "root" in front makes that 11.
    EXPECT_EQ(made[30]->GetTransform().ChildIndex(), 11);

    made[30]->GetTransform().SetChildIndex(0);
    // The index counts after the object is taken out: r30, root, r0, r6, r9, then r3 at 5.
    // Destroying r6 below moves r3 to 4.
    made[3]->GetTransform().SetChildIndex(5);
    // With a parent, r57 stops being a root and leaves the list, so r54 becomes the last one at
    // 18.
    made[57]->GetTransform().SetParent(&made[0]->GetTransform(), KeepWorld::No);
    engine::DestroyNow(engine::Ref<engine::Object>(made[6]));
    EXPECT_THAT(names(), ElementsAre("r30", "root", "r0", "r9", "r3", "r12", "r15", "r18", "r21", "r24", "r27",
                                     "r33", "r36", "r39", "r42", "r45", "r48", "r51", "r54"));
    EXPECT_EQ(made[54]->GetTransform().ChildIndex(), 18);
    EXPECT_EQ(made[3]->GetTransform().ChildIndex(), 4);

    // Back to the roots, last.
    made[57]->GetTransform().SetParent(nullptr, KeepWorld::No);
    EXPECT_EQ(made[57]->GetTransform().ChildIndex(), 19);
    EXPECT_EQ(engine::FindActiveByName("r57"), made[57]);
}

TEST_F(LookupTest, LayersOutsideTheRangeAreRefused) {
    // 31 is the highest layer accepted; its neighbour 32 and the negative -1 throw.
    root->SetLayer(31);
    EXPECT_EQ(root->Layer(), 31);
    EXPECT_THROW(root->SetLayer(32), engine::ArgumentOutOfRange);
    EXPECT_THROW(root->SetLayer(-1), engine::ArgumentOutOfRange);
    // Static, so the observer lambda can write to it without a capture. It is reset separately
    // because a static is initialised once per process.
    static int observed = 0;
    observed = 0;
    SceneObject::SetLayerObserver([](SceneObject& o) { observed = o.Layer(); });
    root->SetLayer(5);
    // The observer is set on the class, not on one object, so it is removed before other tests
    // change layers.
    SceneObject::SetLayerObserver(nullptr);
    EXPECT_EQ(observed, 5);
}

}  // namespace
