/*
 * Checks the transform helpers on small hierarchies built in a manually stepped scene. Make builds
 * the objects, the helpers change or query them, and the results are read back through the
 * transforms' own accessors. The tests run as sequences: later expectations depend on the scales
 * and poses left by earlier steps, so inserting or reordering a step changes the numbers further
 * down.
 */
#include "framework/engine/TransformExtensions.h"

#include <gtest/gtest.h>

#include "platform/scene/testing.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using TX = Framework::TransformExtensions;

// Parents without keeping the world pose, so the new transform's local values stay as created and
// the parent's pose applies on top.
Transform& Make(const char* name, Transform* parent = nullptr) {
    Transform& t = SceneObject::Create(name).GetTransform();
    if (parent) t.SetParent(parent, engine::KeepWorld::No);
    return t;
}

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformExtensions, DepthAndUniformScale) {
    engine::testing::Harness h;
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& grandchild = Make("Grandchild", &child);
    EXPECT_EQ(TX::GetDepth(root), 0);
    EXPECT_EQ(TX::GetDepth(grandchild), 2);

    struct Case {
        Vec3 scale;
        float tolerance;
        bool uniform;
    };
    // 2.0000002f is the next float above 2, so even one rounding step exceeds kEpsilon. In the
    // third row y and z lie 0.018 apart yet pass at 0.01: the tolerance is not a limit on the
    // spread between two axes.
    const Case cases[] = {
        {{2, 2, 2}, engine::math::kEpsilon, true},
        {{2, 2, 2.0000002f}, engine::math::kEpsilon, false},
        {{1, 1.009f, 0.991f}, 0.01f, true},
        {{1, 1.02f, 1}, 0.01f, false},
        {{1, 1, 0.98f}, 0.01f, false},
    };
    for (const Case& c : cases) {
        grandchild.SetLocalScale(c.scale);
        EXPECT_EQ(TX::IsUniformlyScaled(grandchild, c.tolerance), c.uniform);
    }
    grandchild.SetLocalScale({1, 2, 3});
    // The search judges the scale accumulated down from the root: grandchild (1, 4, 9), child (1,
    // 2, 3), root (1, 1, 1), so the root is the first match.
    child.SetLocalScale({1, 2, 3});
    EXPECT_EQ(TX::GetFirstUniformlyScaledParent(grandchild), &root);
    root.SetLocalScale({1, 1, 2});
    EXPECT_EQ(TX::GetFirstUniformlyScaledParent(grandchild), nullptr);
    // Uniform locally, but the parents make it (3, 6, 18), so it is no match.
    grandchild.SetLocalScale({3, 3, 3});
    EXPECT_EQ(TX::GetFirstUniformlyScaledParent(grandchild, 0.01f), nullptr);
    // Now root and child cancel out, 2 * 0.5 = 1 on z, and the grandchild accumulates to (3, 3,
    // 3). The search starts at the transform itself, so it is returned before its parents.
    child.SetLocalScale({1, 1, 0.5f});
    EXPECT_EQ(TX::GetFirstUniformlyScaledParent(grandchild), &grandchild);
}

TEST(TransformExtensions, ChildrenHeldKeepTheirWorldRotation) {
    engine::testing::Harness h;
    Transform& body = Make("Body");
    Transform& arm = Make("Arm", &body);
    arm.SetLocalPosition({1, 0, 0});
    arm.SetLocalRotation(Quat::FromEuler(0, 30, 0));
    // A grandchild of the moved body, to show that holding applies to direct children only.
    Transform& hand = Make("Hand", &arm);
    hand.SetLocalPosition({0, 0, 1});
    const Quat armRotation = arm.Rotation();
    const Vec3 handOffset = hand.Position() - arm.Position();

    // A pure move leaves the child where it was.
    TX::SetPositionAndRotation(body, {5, 0, 0}, Quat::Identity(), true);
    // The arm stays at x = 1 while the body goes to 5, which leaves it at -4 from the body. The
    // turn below swings that offset.
    ExpectNear(arm.Position(), {1, 0, 0});
    EXPECT_NEAR(Quat::Angle(arm.Rotation(), armRotation), 0.0f, 1e-3f);

    // A turn keeps the child's world rotation and swings it about the new position.
    TX::SetPositionAndRotation(body, {5, 0, 0}, Quat::FromEuler(0, 90, 0), true);
    EXPECT_NEAR(Quat::Angle(arm.Rotation(), armRotation), 0.0f, 1e-3f);
    ExpectNear(hand.Position() - arm.Position(), handOffset);  // deeper descendants follow their parent
    ExpectNear(arm.Position(), body.Position() + Quat::FromEuler(0, 90, 0) * Vec3(-4, 0, 0));

    // Without holding, the children ride along.
    const Vec3 armLocal = arm.LocalPosition();
    TX::SetPositionAndRotation(body, {0, 0, 0}, Quat::Identity(), false);
    ExpectNear(body.Position(), {0, 0, 0});
    ExpectNear(arm.LocalPosition(), armLocal);
    // The body is back at the origin without rotation, so world and local positions agree.
    ExpectNear(arm.Position(), armLocal);
}

TEST(TransformExtensions, SettersMatricesAndSearch) {
    engine::testing::Harness h;
    Transform& t = Make("Same");
    Transform& first = Make("First", &t);
    // Created under the earlier child, so a depth-first search would reach it before the immediate
    // child of the same name.
    Transform& deep = Make("Target", &first);
    Transform& second = Make("Target", &t);
    Transform& self = Make("Self", &t);
    (void)self;
    EXPECT_EQ(TX::FindInChildren(t, "Target"), &second);  // immediate child before a grandchild
    // The starting transform is itself a candidate, and the comparison is case-sensitive.
    EXPECT_EQ(TX::FindInChildren(t, "Same"), &t);
    EXPECT_EQ(TX::FindInChildren(first, "Target"), &deep);
    EXPECT_EQ(TX::FindInChildren(t, "target"), nullptr);

    // With no parent, local z is also world z, so the three calls build up (1, 0, 0), (1, 2, 0),
    // (1, 2, 3).
    TX::SetX(t, 1);
    TX::AddY(t, 2);
    TX::SetLocalZ(t, 3);
    TX::SetScale(t, 2);
    TX::SetScaleY(t, 4);
    EXPECT_EQ(t.Position(), Vec3(1, 2, 3));
    EXPECT_EQ(t.LocalScale(), Vec3(2, 4, 2));
    t.SetRotation(Quat::FromEuler(0, 45, 0));
    const engine::Mat4 trs = TX::GetTRSMatrix(first);
    // Without a parent, so the local scale set from the matrix can be compared with the world
    // scale of the source.
    Transform& copy = Make("Copy");
    TX::SetTRS(copy, trs);
    ExpectNear(copy.Position(), first.Position());
    ExpectNear(copy.LocalScale(), first.WorldScale());
    TX::Reset(t);
    EXPECT_EQ(t.LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));

    // Has to come before the next line, which destroys this transform as a descendant.
    TX::DestroyChildren(deep);  // none: nothing happens
    TX::DestroyChildren(t);
    // The count is read only after a frame, by which time the destruction must have taken effect.
    h.Frame();
    EXPECT_EQ(t.ChildCount(), 0u);
}

}  // namespace
