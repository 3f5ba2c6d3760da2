// Poses, conversions and the hierarchy.
#include <gtest/gtest.h>

#include "platform/math/Vec.h"
#include "platform/scene/testing.h"

using engine::KeepWorld;
using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using engine::testing::Harness;

namespace {

// Checks Transform on small hierarchies that the fixture builds inside a Harness: composing poses,
// converting between spaces, re-parenting, sibling order and change flags. A test sets local or
// world values on some transforms and reads the results through others, so a parent's effect on
// its children shows. Expected positions are worked out by hand from quarter turns, where +z turns
// to +x about y. Comparisons of positions and rotations allow for rounding.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectSameRotation(const Quat& a, const Quat& b) {
    // A quaternion and its negation are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-5f);
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        auto& t = SceneObject::Create(name).GetTransform();
        // A new transform keeps its local pose here, so a test can place it relative to the parent
        // without first undoing a conversion.
        if (parent) t.SetParent(parent, KeepWorld::No);
        return t;
    }
    Harness h;
};

TEST_F(TransformTest, WorldPoseComposesDownTheChainAndConvertsBothWays) {
    Transform& p = Make("p");
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(Quat::FromEuler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    Transform& c = Make("c", &p);
    c.SetLocalPosition({0, 0, 1});

    // (0,0,1) scaled by 2 is (0,0,2); 90 degrees about y turns it to (2,0,0).
    ExpectNear(c.Position(), {3, 2, 3});
    ExpectNear(p.LocalToWorldPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(p.WorldToLocalPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(p.LocalToWorldDirection({0, 0, 1}), {1, 0, 0});  // rotation only
    ExpectNear(p.LocalToWorldVector({0, 0, 1}), {2, 0, 0});     // rotation and scale
    ExpectNear(p.WorldToLocalVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(p.WorldToLocalDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.EulerAngles(), {0, 90, 0});

    // Moving the parent moves the cached child pose.
    p.SetPosition({0, 0, 0});
    // The child's local (0,0,1) was not written again; with the parent at the origin it scales to
    // (0,0,2) and turns to (2,0,0).
    ExpectNear(c.Position(), {2, 0, 0});
    c.SetPosition({0, 0, 4});
    // Going back, the quarter turn takes world +z to local -x, and the scale of 2 halves the
    // length: (0,0,4) becomes (-2,0,0).
    ExpectNear(c.LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, WorldScaleIsTheSignedProduct) {
    Transform& p = Make("p");
    p.SetLocalScale({-1, 2, 1});
    Transform& c = Make("c", &p);
    c.SetLocalScale({3, -1, 0.5f});
    const Vec3 s = c.WorldScale();
    // Per axis: -1 * 3, 2 * -1 and 1 * 0.5. These products have no rounding, so an exact
    // comparison holds.
    EXPECT_EQ(s, Vec3(-3, -2, 0.5f));
}

TEST_F(TransformTest, SetParentKeepsTheWorldOrTheLocalPose) {
    Transform& p = Make("p");
    p.SetWorldPose({10, 0, 0}, Quat::FromEuler(0, 0, 90));
    Transform& keepWorld = Make("w");
    keepWorld.SetLocalPosition({1, 1, 1});
    keepWorld.SetParent(&p, KeepWorld::Yes);
    ExpectNear(keepWorld.Position(), {1, 1, 1});
    ExpectSameRotation(keepWorld.Rotation(), Quat::Identity());

    Transform& keepLocal = Make("l");
    keepLocal.SetLocalPosition({1, 0, 0});
    keepLocal.SetParent(&p, KeepWorld::No);
    ExpectNear(keepLocal.LocalPosition(), {1, 0, 0});
    // The local (1,0,0) turns 90 degrees about z to (0,1,0), and the parent's (10,0,0) is added.
    ExpectNear(keepLocal.Position(), {10, 1, 0});

    keepLocal.SetParent(nullptr, KeepWorld::Yes);
    ExpectNear(keepLocal.Position(), {10, 1, 0});
    EXPECT_EQ(keepLocal.Parent(), nullptr);
    // keepWorld is already a child of p, so this would close a cycle; the next line tries the
    // shortest cycle, an object under itself.
    EXPECT_THROW(p.SetParent(&keepWorld, KeepWorld::No), engine::ArgumentError);
    EXPECT_THROW(p.SetParent(&p, KeepWorld::No), engine::ArgumentError);
}

TEST_F(TransformTest, SiblingOrderAndLookupByNameOrPath) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    Transform& deep = Make("deep", &b);
    EXPECT_EQ(b.ChildIndex(), 1);
    b.SetChildIndex(0);
    EXPECT_EQ(&root.Child(0), &b);
    EXPECT_EQ(a.ChildIndex(), 1);
    // An index past the end is clamped to the last place, while Child below throws for one.
    b.SetChildIndex(99);
    EXPECT_EQ(b.ChildIndex(), 1);
    EXPECT_THROW(root.Child(2), engine::IndexOutOfRange);

    EXPECT_EQ(root.FindChild("b"), &b);
    EXPECT_EQ(root.FindChild("deep"), nullptr);  // immediate children only
    EXPECT_EQ(root.FindChild("b/deep"), &deep);
    EXPECT_EQ(root.FindChild("b/none"), nullptr);
    EXPECT_TRUE(deep.IsDescendantOf(root, engine::IncludeSelf::No));
    EXPECT_FALSE(root.IsDescendantOf(root, engine::IncludeSelf::No));
    EXPECT_TRUE(root.IsDescendantOf(root, engine::IncludeSelf::Yes));
    EXPECT_EQ(deep.Depth(), 2);
    EXPECT_EQ(&deep.Root(), &root);
}

TEST_F(TransformTest, PoseWritesMarkTheSubtreeChanged) {
    Transform& p = Make("p");
    Transform& c = Make("c", &p);
    // Both flags are cleared first, so the later reads depend only on the writes made in this
    // test.
    p.SetHasChanged(false);
    c.SetHasChanged(false);
    c.SetLocalPosition({1, 0, 0});
    // The mark travels down to descendants and not up, so a child's move leaves its parent
    // unmarked.
    EXPECT_FALSE(p.HasChanged());
    EXPECT_TRUE(c.HasChanged());
    c.SetHasChanged(false);
    p.Rotate({0, 1, 0}, 90.0f, engine::Space::World);
    EXPECT_TRUE(p.HasChanged());
    EXPECT_TRUE(c.HasChanged());
    ExpectNear(c.Position(), {0, 0, -1});
}

TEST_F(TransformTest, RotateAndTranslateInLocalOrWorldSpace) {
    Transform& p = Make("p");
    p.SetRotation(Quat::FromEuler(0, 90, 0));
    Transform& t = Make("t", &p);
    t.Translate({0, 0, 1}, engine::Space::Self);
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, engine::Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.Rotate({1, 0, 0}, 90.0f, engine::Space::Self);
    // The turn about x takes the up axis to local +z, which the parent's turn about y takes to
    // world +x.
    ExpectNear(t.Up(), {1, 0, 0});
}

}  // namespace

TEST_F(TransformTest, MovingAParentCanLeaveItsImmediateChildrenInPlace) {
    Transform& root = Make("root");
    // The scaled root makes a world position differ from a local one, so the children stay put
    // only if their new local poses are computed through both ancestors.
    root.SetLocalScale({2, 2, 2});
    Transform& parent = Make("parent", &root);
    parent.SetWorldPose({1, 0, 0}, Quat::FromEuler(0, 30, 0));
    Transform& a = Make("a", &parent);
    a.SetWorldPose({3, 1, 2}, Quat::FromEuler(10, 0, 0));
    Transform& b = Make("b", &parent);
    b.SetWorldPose({-1, 0, 5}, Quat::FromEuler(0, 0, 45));
    Transform& grandchild = Make("g", &a);
    grandchild.SetLocalPosition({0, 0, 1});
    const Vec3 grandchildBefore = grandchild.Position();

    parent.SetWorldPoseKeepChildren({0, 5, 0}, Quat::FromEuler(0, -90, 20));

    ExpectNear(parent.Position(), {0, 5, 0});
    ExpectSameRotation(parent.Rotation(), Quat::FromEuler(0, -90, 20));
    ExpectNear(a.Position(), {3, 1, 2});
    ExpectSameRotation(a.Rotation(), Quat::FromEuler(10, 0, 0));
    ExpectNear(b.Position(), {-1, 0, 5});
    ExpectSameRotation(b.Rotation(), Quat::FromEuler(0, 0, 45));
    ExpectNear(grandchild.Position(), grandchildBefore);  // rides with its unmoved parent
}
