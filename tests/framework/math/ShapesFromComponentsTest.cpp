// Shapes read from engine components, and the stored forms of shapes and object pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/math/Box3.h"
#include "framework/math/Capsule3.h"
#include "framework/math/Frustum.h"
#include "framework/math/Sphere3.h"
#include "framework/math/ValuePairs.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"
#include "platform/storage/RecordJson.h"

namespace shapes_test {

// Carries one box and two object pairs through a scene file. The fields named in its description
// below are the ones the last test expects to find again in the copy.
class Area : public engine::Behaviour {
    ENGINE_TYPE(Area, engine::Behaviour, "ShapesTest.Area");

public:
    Framework::Box3 _box;
    Framework::SceneObjectFloatPair _weighted;
    Framework::SceneObjectIntPair _counted;
};
ENGINE_DESCRIBE(Area) {
    ENGINE_FIELD(_box);
    ENGINE_FIELD(_weighted);
    ENGINE_FIELD(_counted);
}

}  // namespace shapes_test

namespace {

using engine::Quat;
using engine::Vec3;
using namespace Framework;

// Compares each component within a tolerance, since positions that went through a rotated parent
// are rarely exact in floating point.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A child under a parent that is turned by 90 degrees and stretched along x. The child's own scale
// adds a factor of 3 on y and a mirrored z, so its world scale is (2, 3, -1) and a shape that
// ignores the parent, the sign or the largest axis gives a wrong result.
class ShapesFromComponentsTest : public ::testing::Test {
protected:
    ShapesFromComponentsTest() {
        parent.GetTransform().SetLocalScale({2, 1, 1});
        parent.GetTransform().SetLocalRotation(Quat::FromEuler(0, 90, 0));
        // KeepWorld::No leaves the child's local values as they are, so the parent's scale and
        // rotation take effect on it.
        child.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        child.GetTransform().SetLocalPosition({0, 0, 2});
        child.GetTransform().SetLocalScale({1, 3, -1});
    }
    // Must stay declared before the two objects: members are initialised in declaration order, and
    // the objects are created in the scene that the harness sets up.
    engine::testing::Harness h;
    engine::SceneObject& parent = engine::SceneObject::Create("Parent");
    engine::SceneObject& child = engine::SceneObject::Create("Child");
};

TEST_F(ShapesFromComponentsTest, CollidersGiveTheirWorldShapes) {
    const engine::Transform& t = child.GetTransform();
    auto& box = child.Add<engine::BoxCollider>();
    box.SetCenterOffset({0, 1, 0});
    box.SetSize({2, 2, 2});
    const Box3 b = Box3::FromBoxCollider(box);
    ExpectVec(b.Center(), t.LocalToWorldPoint({0, 1, 0}));
    // The size is multiplied by the world scale with its sign: 2 * (2, 3, -1) = (4, 6, -2).
    ExpectVec(b.Dimensions(), {4, 6, -2});

    auto& sphere = child.Add<engine::SphereCollider>();
    sphere.SetCenterOffset({1, 0, 0});
    sphere.SetRadius(0.5f);
    const Sphere3 s = Sphere3::FromSphereCollider(sphere);
    ExpectVec(s.Center(), t.LocalToWorldPoint({1, 0, 0}));
    EXPECT_FLOAT_EQ(s.Radius(), 1.5f);  // the largest absolute scale, 3

    auto& capsule = child.Add<engine::CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2.0f);
    capsule.SetDirection(1);
    const Capsule3 c = Capsule3::FromCapsuleCollider(capsule);
    // The overload that reads the component must agree with the one that takes its values one by
    // one; direction 1 is the local y axis.
    const Capsule3 expected = Capsule3::FromCapsuleCollider(t, capsule.CenterOffset(), 0.25f, 2.0f, 1);
    ExpectVec(c.Center(), expected.Center());
    EXPECT_FLOAT_EQ(c.Length(), expected.Length());
    EXPECT_FLOAT_EQ(c.Radius(), expected.Radius());
}

TEST_F(ShapesFromComponentsTest, CameraGivesItsViewVolume) {
    auto& camera = child.Add<engine::Camera>();
    camera.SetFieldOfView(60);
    camera.SetNearClip(0.5f);
    camera.SetFarClip(50);
    camera.SetAspect(1.5f);
    const engine::Transform& t = child.GetTransform();
    const Frustum f(camera);
    // Built from position and rotation alone, so the child's mirrored scale must not turn the view
    // volume round. The numbers are near, far, field of view and aspect.
    const Frustum expected(t.Position(), t.Rotation(), 0.5f, 50, 60, 1.5f);
    // The far corners lie some 50 units away, where rounding errors are larger, hence the wider
    // tolerance.
    ExpectVec(f.FarTopLeftCorner(), expected.FarTopLeftCorner(), 1e-3f);
    ExpectVec(f.NearBottomRightCorner(), expected.NearBottomRightCorner());
    EXPECT_TRUE(f.ContainsPoint(t.Position() + t.Forward() * 10.0f, 0.0f));
    EXPECT_FALSE(f.ContainsPoint(t.Position() - t.Forward() * 10.0f, 0.0f));
}

// A default box is all zeros, and an all-zero quaternion is no rotation. Writing replaces it with
// the identity and the size with 1, while a zero size beside a valid rotation is written
// unchanged.
TEST_F(ShapesFromComponentsTest, AllZeroBoxIsStoredAsAUnitBox) {
    const std::string unit = R"({"_center":[0.0,0.0,0.0],"_rotation":[0.0,0.0,0.0,1.0],"_dimensions":[1.0,1.0,1.0]})";
    EXPECT_EQ(engine::Json::Write(Box3()), unit);
    const Box3 flat({1, 2, 3}, Quat::Identity(), {0, 0, 0});
    EXPECT_EQ(engine::Json::Write(flat), R"({"_center":[1.0,2.0,3.0],"_rotation":[0.0,0.0,0.0,1.0],"_dimensions":[0.0,0.0,0.0]})");
    // Starts with values that differ from the stored ones, so the checks below pass only if
    // reading overwrites them.
    Box3 back({5, 5, 5}, Quat::Identity(), {5, 5, 5});
    ASSERT_TRUE(engine::Json::Read(unit, back));
    EXPECT_EQ(back.Dimensions(), Vec3(1, 1, 1));
    EXPECT_EQ(back.Center(), Vec3());

    // The same repair in a scene file (reading does not repair), next to object pairs whose
    // handles are remapped.
    auto& area = parent.Add<shapes_test::Area>();
    // One pair points at the child and the other at the root, both inside the tree being written,
    // so both handles have copies to be mapped to.
    area._weighted = SceneObjectFloatPair(&child, 0.5f);
    area._counted = SceneObjectIntPair(&parent, 3);
    engine::SceneObject* roots[] = {&parent};
    const std::string text = engine::SceneFile::Write(roots);

    // Opened before parsing, so that errors logged by Parse and by Build are both counted.
    engine::testing::ScopedLogCapture log;
    const auto data = engine::SceneFile::Parse(text, "area.scene");
    ASSERT_NE(data, nullptr);
    const auto copies = engine::SceneFile::Build(*data, h.StartingScene());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(copies.size(), 1u);
    const auto* copy = copies[0]->Get<shapes_test::Area>();
    ASSERT_NE(copy, nullptr);
    // The box of the original was never assigned, so a unit box in the copy shows that the scene
    // writer made the repair.
    EXPECT_EQ(copy->_box.Dimensions(), Vec3(1, 1, 1));
    EXPECT_EQ(copy->_box.Rotation(), Quat::Identity());
    // The originals are still alive, so a handle that was not remapped could still resolve;
    // comparing with the copy's own first child tells the two apart.
    EXPECT_EQ(copy->_weighted.SceneObject().TryGet(), &copies[0]->GetTransform().Child(0).Owner());
    EXPECT_EQ(copy->_weighted.Number(), 0.5f);
    EXPECT_EQ(copy->_counted.SceneObject().TryGet(), copies[0].TryGet());
    EXPECT_EQ(copy->_counted.Number(), 3);
}

}  // namespace
