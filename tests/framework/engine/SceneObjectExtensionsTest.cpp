/*
 * Checks helper functions that search, change, measure and sort the components of a small tree of
 * scene objects. The fixture builds the same tree for each test; a test then adds components,
 * switches objects on or off and calls the helpers on the root or a leaf. Two themes recur:
 * whether the starting object itself counts, and whether inactive objects are passed over. The
 * small component types declared first give the searches and comparisons something with a known
 * value, base type and name.
 */
#include "framework/engine/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/scene/testing.h"

namespace extensions_test {

// The value lets a predicate tell apart markers that have the same type.
class Marker : public engine::Behaviour {
    ENGINE_TYPE(Marker, engine::Behaviour, "ExtensionsTest.Marker") { ENGINE_FIELD(value); }

public:
    int value = 0;
};

// Derives from Marker so that a lookup can match it either exactly or through its base.
class Special final : public Marker {
    ENGINE_TYPE_NO_MEMBERS(Special, Marker, "ExtensionsTest.Special");
};

// Script components whose names sort differently by code unit ("Banana" < "apple") and by
// collation ("apple" < "Banana").
class Apple : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Apple, engine::Behaviour, "ExtensionsTest.apple");
};
class Banana : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Banana, engine::Behaviour, "ExtensionsTest.Banana");
};

}  // namespace extensions_test

namespace {

using engine::SceneObject;
using extensions_test::Marker;
using extensions_test::Special;
using Ext = Framework::SceneObjectExtensions;
using Framework::GetBoundsMode;

// Children are attached in call order, so in the fixture A comes before B. The tests on search
// order rely on this.
SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
    return o;
}

class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    // root ─ a ─ a1
    //      └ b
    SceneObjectExtensionsTest() {
        a1.GetTransform().SetParent(&a.GetTransform(), engine::KeepWorld::No);
    }
    // Members are initialised in the order they are declared, so the harness must stay first,
    // ahead of the objects created in it, and the root ahead of its children. A1 starts without a
    // parent and is attached to A in the constructor body.
    engine::testing::Harness h;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = Child(root, "A");
    SceneObject& b = Child(root, "B");
    SceneObject& a1 = SceneObject::Create("A1");
};

TEST_F(SceneObjectExtensionsTest, ChildrenOnlySearchesSkipTheObjectItself) {
    // A marker on the starting object itself must not be returned, so the first search finds
    // nothing.
    root.Add<Marker>();
    EXPECT_EQ(Ext::GetComponentInChildrenOnly<Marker>(root), nullptr);
    Marker& deep = a1.Add<Marker>();
    Marker& second = b.Add<Marker>();
    EXPECT_EQ(Ext::GetComponentInChildrenOnly<Marker>(root), &deep);  // grandchild under the first child first
    EXPECT_EQ(Ext::GetComponentsInChildrenOnly<Marker>(root), (std::vector<Marker*>{&deep, &second}));
    EXPECT_EQ(Ext::GetComponentInImmediateChildren<Marker>(root), &second);  // never a grandchild
    b.SetActive(false);
    // B holds the only marker among the direct children. Once it is inactive, the search finds it
    // only when asked to include inactive objects.
    EXPECT_EQ(Ext::GetComponentInImmediateChildren<Marker>(root), nullptr);
    EXPECT_EQ(Ext::GetComponentInImmediateChildren<Marker>(root, true), &second);
    // B has a marker of its own but no children, so its result is empty.
    EXPECT_TRUE(Ext::GetComponentsInChildrenOnly<Marker>(b).empty());
}

TEST_F(SceneObjectExtensionsTest, ParentSearchesStopAtAnInactiveAncestor) {
    Marker& top = root.Add<Marker>();
    EXPECT_EQ(Ext::GetComponentInParentOnly<Marker>(a1), &top);
    EXPECT_EQ(Ext::GetComponentInParentOnly<Marker>(root), nullptr);
    EXPECT_TRUE(Ext::GetComponentsInParentOnly<Marker>(root).empty());
    // The marker's object, the root, is still active. The inactive A between it and A1 is enough
    // to end the search.
    a.SetActive(false);
    EXPECT_EQ(Ext::GetComponentInParentOnly<Marker>(a1), nullptr);
    EXPECT_EQ(Ext::GetComponentInParentOnly<Marker>(a1, true), &top);
    EXPECT_TRUE(Ext::GetComponentsInParentOnly<Marker>(a1).empty());
    EXPECT_EQ(Ext::GetComponentsInParentOnly<Marker>(a1, true), (std::vector<Marker*>{&top}));
}

TEST_F(SceneObjectExtensionsTest, PredicateSearchesAndGetOrAdd) {
    Marker& first = root.Add<Marker>();
    Marker& second = root.Add<Marker>();
    second.value = 2;
    Marker& below = a1.Add<Marker>();
    below.value = 3;
    EXPECT_EQ(Ext::GetComponent<Marker>(root, [](Marker& m) { return m.value == 2; }), &second);
    EXPECT_EQ(Ext::GetComponent<Marker>(root, [](Marker& m) { return m.value == 3; }), nullptr);
    // Despite its plural name, this overload returns a single pointer, here a match two levels
    // down.
    EXPECT_EQ(Ext::GetComponentsInChildren<Marker>(root, [](Marker& m) { return m.value == 3; }), &below);
    // The root has two markers, and the first one added is returned, with no third created.
    EXPECT_EQ(&Ext::GetOrAddComponent<Marker>(root), &first);
    Special& added = Ext::GetOrAddComponent<Special>(b);
    EXPECT_EQ(&Ext::GetOrAddComponent<Special>(b), &added);
    EXPECT_EQ(b.GetAll<Special>().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, LayersAndActivity) {
    // A1 is switched off first, to show that the layer also reaches inactive objects.
    a1.SetActive(false);
    Ext::SetLayerRecursively(root, 31);
    for (SceneObject* o : {&root, &a, &b, &a1}) EXPECT_EQ(o->Layer(), 31);
    // Layer n is bit n of the mask, so layer 31 is the top bit, 0x80000000. The second mask has
    // all the other bits set and must not match.
    EXPECT_TRUE(Ext::IsInLayerMask(a1, 0x80000000u));
    EXPECT_FALSE(Ext::IsInLayerMask(a1, 0x7FFFFFFFu));
    Ext::SetChildrenActive(root, false);
    // Only the children are switched off, and the starting object keeps its own flag.
    EXPECT_TRUE(root.IsActiveFlag());
    EXPECT_FALSE(a.IsActiveFlag());
    EXPECT_FALSE(b.IsActiveFlag());
    const std::vector<engine::Ref<SceneObject>> both{&a, &b};
    Ext::SetActive(both, true);
    EXPECT_TRUE(a.IsActiveFlag() && b.IsActiveFlag());
    EXPECT_FALSE(Ext::IsTemplateAsset(root));
    EXPECT_TRUE(Ext::SceneExists(root));
}

TEST_F(SceneObjectExtensionsTest, BoundsModesChooseTheirParts) {
    auto& solid = a.Add<engine::BoxCollider>();
    // A full size of 2 gives extents of 1, since extents are half sizes.
    solid.SetSize({2, 2, 2});
    a.GetTransform().SetPosition({10, 0, 0});
    auto& trigger = b.Add<engine::SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(1.0f);
    b.GetTransform().SetPosition({-10, 0, 0});
    struct Case {
        int mode;
        engine::Vec3 center, extents;
    };
    // Modes 1 and 4 take the solid box, 2 and 5 the trigger, 3 and 6 both. Together they span -11
    // to 11 on x, hence center 0 and extent 11. Mode 0 and the values outside this range, 7 and
    // -1, give an empty box at the origin.
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}},     {1, {10, 0, 0}, {1, 1, 1}}, {2, {-10, 0, 0}, {1, 1, 1}},
        {3, {0, 0, 0}, {11, 1, 1}},    {4, {10, 0, 0}, {1, 1, 1}}, {5, {-10, 0, 0}, {1, 1, 1}},
        {6, {0, 0, 0}, {11, 1, 1}},    {7, {0, 0, 0}, {0, 0, 0}},  {-1, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Aabb box = Ext::GetBounds(root, static_cast<GetBoundsMode>(c.mode));
        EXPECT_EQ(box.center, c.center) << c.mode;
        EXPECT_EQ(box.extents, c.extents) << c.mode;
    }
    // The sphere reaches the corners of the box: sqrt(1 + 1 + 1). It also shows that this mode
    // leaves the trigger out, as the wide box would give a far larger radius.
    EXPECT_FLOAT_EQ(Ext::GetBoundingSphere(root, GetBoundsMode::CollidersOnly).radius, std::sqrt(3.0f));
}

TEST_F(SceneObjectExtensionsTest, ZeroSizedPartsAreLoggedAndNeverPullInTheOrigin) {
    a.GetTransform().SetPosition({10, 0, 0});
    a.Add<engine::BoxCollider>().SetSize({2, 2, 2});
    b.GetTransform().SetPosition({20, 0, 0});
    // This part sits at x = 20, so merging it would move the center from 10. A box that began at
    // the origin would move it too.
    b.Add<engine::BoxCollider>().SetSize({0, 0, 0});
    engine::testing::ScopedLogCapture log;
    const engine::Aabb box = Ext::GetBounds(root, GetBoundsMode::CollidersOnly);
    EXPECT_EQ(box.center, engine::Vec3(10, 0, 0));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The message names the object first, then gives its path through the parent on a second line.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error)[0], "Collider has invalid bounds: B\nTest/Root/B");
}

TEST_F(SceneObjectExtensionsTest, ComponentOrderAndComparison) {
    Special& special = root.Add<Special>();
    const engine::TypeInfo* types[] = {&engine::TypeOf<Marker>(), &engine::TypeOf<Special>()};
    // Special at index 1 wins although Marker, its base, stands at index 0. The base counts only
    // when no exact type is listed, as in the next check.
    EXPECT_EQ(Ext::GetComponentOrderIndex(special, types), 1);  // exact beats an earlier base
    const engine::TypeInfo* basesOnly[] = {&engine::TypeOf<engine::Collider>(), &engine::TypeOf<Marker>()};
    EXPECT_EQ(Ext::GetComponentOrderIndex(special, basesOnly), 1);
    const engine::TypeInfo* unrelated[] = {&engine::TypeOf<engine::Collider>()};
    EXPECT_EQ(Ext::GetComponentOrderIndex(special, unrelated), -1);

    engine::Component& transform = root.GetTransform();
    auto& box = root.Add<engine::BoxCollider>();
    auto& sphere = root.Add<engine::SphereCollider>();
    Marker& marker = root.Add<Marker>();
    // The transform sorts behind even a script component, and swapping the arguments flips the
    // sign.
    EXPECT_EQ(Ext::DefaultComponentComparison(transform, marker), 1);
    EXPECT_EQ(Ext::DefaultComponentComparison(marker, transform), -1);
    EXPECT_EQ(Ext::DefaultComponentComparison(box, marker), -1);  // scripts after built-in ones
    EXPECT_EQ(Ext::DefaultComponentComparison(marker, box), 1);
    EXPECT_LT(Ext::DefaultComponentComparison(box, sphere), 0);
    // Marker sorts before Special although Special was added first, so the order of adding does
    // not decide.
    EXPECT_LT(Ext::DefaultComponentComparison(marker, special), 0);
    (void)engine::TypeOf<extensions_test::Apple>();
    (void)engine::TypeOf<extensions_test::Banana>();
    auto& apple = root.Add<extensions_test::Apple>();
    auto& banana = root.Add<extensions_test::Banana>();
    // By code unit "B" (66) would come before "a" (97). The expected sign therefore needs a
    // comparison that does not put capitals first.
    EXPECT_LT(Ext::DefaultComponentComparison(apple, banana), 0);
    EXPECT_GT(Ext::DefaultComponentComparison(banana, apple), 0);
}

}  // namespace
