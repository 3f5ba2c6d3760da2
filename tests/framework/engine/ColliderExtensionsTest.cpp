/*
 * Checks collider geometry queries and physics casts against small scenes whose distances can be
 * worked out by hand. The fixture starts an engine harness and offers helpers that place one
 * collider per object; each test builds its scene with them, calls an extension and compares the
 * colliders or vectors it gets back. Two local types support this: a collider kind the extensions
 * reject, and a component for the nearest-object search. Many sizes and positions are chosen so
 * that a result hangs on a small overlap or gap, so changing one number can change what a test
 * proves.
 */
#include "framework/engine/ColliderExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/testing.h"

namespace collider_test {

// A collider kind the extensions do not know.
class OddCollider final : public engine::Collider {
    ENGINE_TYPE_NO_MEMBERS(OddCollider, engine::Collider, "ColliderTest.OddCollider");

public:
    // The shape itself is an ordinary unit sphere, so the NotImplemented errors expected for this
    // collider come from its type and not from bad geometry.
    engine::ColliderShape Shape() const override { return engine::ColliderShape::Sphere({}, 1); }
};

// The component the sphere search looks for; score exists so that a predicate can reject a nearer
// candidate.
class Target : public engine::Behaviour {
    ENGINE_TYPE(Target, engine::Behaviour, "ColliderTest.Target") { ENGINE_FIELD(score); }

public:
    int score = 0;
};

}  // namespace collider_test

namespace {

using engine::Collider;
using engine::SceneObject;
using engine::Vec3;
using Framework::ColliderExtensions;
using Framework::PhysicsUtils;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A closed cube of 12 triangles facing outwards.
std::shared_ptr<engine::PhysicsMesh> CubeMesh(float half) {
    auto mesh = std::make_shared<engine::PhysicsMesh>();
    // Each bit of i picks the sign of one axis: i = 5 has bits 0 and 2 set and gives (half, -half,
    // half). The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    // Corners are listed in order around each face, and the loop cuts a face into the triangles
    // 0-1-2 and 0-2-3. The order sets the facing: reversing a row would turn that side inwards.
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        for (uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->indices.push_back(i);
    return mesh;
}

class ColliderExtensionsTest : public ::testing::Test {
protected:
    SceneObject& At(const char* name, const Vec3& position) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    engine::BoxCollider& Box(const char* name, const Vec3& position, const Vec3& size) {
        auto& box = At(name, position).Add<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    engine::SphereCollider& Sphere(const char* name, const Vec3& position, float radius) {
        auto& sphere = At(name, position).Add<engine::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    engine::testing::Harness h;
};

TEST_F(ColliderExtensionsTest, CentresAndContainmentByExactKind) {
    SceneObject& turned = At("Turned", {10, 0, 0});
    turned.GetTransform().SetRotation(engine::Quat::FromEuler(0, 90, 0));
    turned.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = turned.Add<engine::BoxCollider>();
    // The offset is local, so scale and rotation act on it before the position: (0, 0, 1) doubles
    // to (0, 0, 2), turns to (2, 0, 0) and lands at x = 12. The size doubles as well, so the box
    // reaches 1 unit from there on each axis.
    box.SetCenterOffset({0, 0, 1});
    box.SetSize({1, 1, 1});
    auto& sphere = Sphere("Ball", {0, 5, 0}, 1.0f);
    sphere.SetCenterOffset({1, 0, 0});
    auto& capsule = At("Pill", {0, -5, 0}).Add<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes both round caps. From the centre at y = -5 the capsule reaches 1.5 up to
    // -3.5, so -3.6 is inside and -3.4 is outside.
    capsule.SetHeight(3.0f);
    auto& mesh = At("Crate", {0, 0, 20}).Add<engine::MeshCollider>();
    mesh.SetMesh(CubeMesh(1.0f));
    Collider& odd = At("Odd", {0, 0, -20}).Add<collider_test::OddCollider>();

    struct Case {
        Collider* collider;
        Vec3 center, inside, outside;
    };
    // The inside and outside points sit close to the surface where possible, so a missed scale,
    // offset or radius flips an answer. For the box, z = 1.1 misses the half size of 1 by a tenth.
    const Case cases[] = {
        // The box's local centre (0, 0, 1) turned onto +x and doubled.
        {&box, {12, 0, 0}, {12.9f, 0.9f, 0}, {11.1f, 0, 1.1f}},
        {&sphere, {1, 5, 0}, {1.9f, 5, 0}, {0, 6, 0}},
        {&capsule, {0, -5, 0}, {0, -3.6f, 0}, {0.45f, -3.4f, 0}},
        // A concave mesh holds the points at its surface: the probe sphere must touch a face.
        {&mesh, {0, 0, 20}, {0.99995f, 0, 20}, {1.1f, 0, 20}},
    };
    for (const Case& c : cases) {
        ExpectVec(ColliderExtensions::GetCenter(*c.collider), c.center);
        EXPECT_TRUE(ColliderExtensions::ContainsPoint(*c.collider, c.inside)) << c.collider->Name();
        EXPECT_FALSE(ColliderExtensions::ContainsPoint(*c.collider, c.outside)) << c.collider->Name();
    }
    EXPECT_FALSE(ColliderExtensions::ContainsPoint(mesh, {0, 0, 20}));  // deep inside, away from every face
    // The sphere is drawn around the collider's bounding box, not the collider: half sizes of 1 on
    // three axes give a corner distance of sqrt(3), although the collider's radius is 1.
    EXPECT_FLOAT_EQ(ColliderExtensions::GetBoundingSphere(sphere).radius, std::sqrt(3.0f));

    EXPECT_THROW(ColliderExtensions::GetCenter(odd), engine::NotImplemented);
    EXPECT_THROW(ColliderExtensions::ContainsPoint(odd, {}), engine::NotImplemented);
    EXPECT_THROW(ColliderExtensions::GetIntersectingColliders(odd), engine::NotImplemented);
}

TEST_F(ColliderExtensionsTest, IntersectingCollidersLeaveOutTheColliderItself) {
    auto& lonely = Sphere("Lonely", {50, 0, 0}, 1.0f);
    EXPECT_TRUE(ColliderExtensions::GetIntersectingColliders(lonely).empty());

    auto& ball = Sphere("Ball", {0, 0, 0}, 1.0f);
    // The wall starts at x = 0.9 and the ball ends at 1, so they overlap by a tenth. Far starts at
    // 3.5, clear of the wall's end at 1.9.
    auto& wall = Box("Wall", {1.4f, 0, 0}, {1, 4, 4});
    auto& far = Box("Far", {4, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found = ColliderExtensions::GetIntersectingColliders(ball);
    EXPECT_EQ(found, (std::vector<Collider*>{&wall}));
    // The cast leaves just the base type visible to the call, so the box kind has to be recognised
    // at run time.
    found = ColliderExtensions::GetIntersectingColliders(static_cast<Collider&>(wall));
    EXPECT_EQ(found, (std::vector<Collider*>{&ball}));
    EXPECT_TRUE(std::find(found.begin(), found.end(), &far) == found.end());

    // A mesh keeps only the box-overlap results it really penetrates.
    auto& crate = At("Crate", {0, 0, 30}).Add<engine::MeshCollider>();
    crate.SetMesh(CubeMesh(1.0f));
    // This sphere covers x from 0.75 to 2.25 and so crosses the crate's face at x = 1.
    auto& touching = Sphere("Touching", {1.5f, 0, 30}, 0.75f);
    Sphere("Inner", {0, 0, 30}, 0.25f);  // inside the world box, clear of the faces
    EXPECT_EQ(ColliderExtensions::GetIntersectingColliders(crate), (std::vector<Collider*>{&touching}));
}

TEST_F(ColliderExtensionsTest, PenetrationAndPairIgnoring) {
    auto& a = Box("A", {0, 0, 0}, {2, 2, 2});
    auto& b = Box("B", {1.5f, 0, 0}, {2, 2, 2});
    auto& c = Box("C", {10, 0, 0}, {2, 2, 2});
    float distance = 0.0f;
    Vec3 direction;
    ASSERT_TRUE(ColliderExtensions::ComputePenetration(a, b, distance, direction));
    // A ends at x = 1 and B starts at 0.5, so they overlap by 0.5. The direction is the way the
    // first collider must move to get free, here towards -x.
    EXPECT_NEAR(distance, 0.5f, 1e-3f);
    ExpectVec(direction, {-1, 0, 0}, 1e-3f);
    EXPECT_FALSE(ColliderExtensions::IsColliding(a, c));

    auto& gone = Box("Gone", {0, 10, 0}, {1, 1, 1});
    engine::Destroy(&gone.Owner());
    // The references are taken while Gone still exists, because destruction waits for the next
    // frame. After that frame left[1] refers to a destroyed collider, which IgnoreCollisions has
    // to pass over.
    const std::vector<engine::Ref<Collider>> left{&a, &gone}, right{&b, &c};
    h.Frame();  // the destruction runs
    ColliderExtensions::IgnoreCollisions(left, right);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a, b));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a, c));
    // Passing false switches collisions back on for A with both B and C, so the next call must
    // ignore the pair of A and C again for the last check to hold.
    ColliderExtensions::IgnoreCollisions(engine::Ref<Collider>(&a), right, false);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(a, b));
    ColliderExtensions::IgnoreCollisions(left, engine::Ref<Collider>(&c));
    ColliderExtensions::IgnoreCollisions(left, engine::Ref<Collider>(left[1]));  // absent: nothing
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a, c));

    a.Owner().SetLayer(9);
    engine::Collision record;
    record.collider = &a;
    EXPECT_EQ(ColliderExtensions::GetColliderLayer(record), 9);
}

TEST_F(ColliderExtensionsTest, RaycastIgnoringSkipsTheIgnoredAndKeepsTheFirstOfEqualHits) {
    auto& near = Box("Near", {0, 0, 5}, {2, 2, 2});
    engine::RaycastHit hit;
    // A stale value is put in first to show that a miss clears the hit and does not leave old data
    // behind.
    hit.distance = 7.0f;
    EXPECT_FALSE(PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, -1, &near));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.triangleIndex, 0);

    auto& twin = Box("Twin", {0, 0, 5}, {2, 2, 2});
    auto& back = Box("Back", {0, 0, 9}, {2, 2, 2});
    std::array<engine::RaycastHit, 8> listed;
    const int n = engine::Physics::RaycastNonAlloc({}, {0, 0, 1}, listed, 100.0f);
    ASSERT_EQ(n, 3);
    // The listing is not assumed to be sorted by distance. Back may come first, in which case the
    // earlier twin is at index 1; otherwise index 0 already holds it.
    const Collider* firstOfTwins = listed[0].collider == &back ? listed[1].collider : listed[0].collider;
    ASSERT_TRUE(PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, -1, nullptr));
    EXPECT_EQ(hit.collider, firstOfTwins);
    // The twins are centred at z = 5 with a half size of 1, so their front faces are 4 away.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    Collider* const both[] = {&near, &twin};
    ASSERT_TRUE(PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, -1, both));
    EXPECT_EQ(hit.collider, &back);
    // The mask admits just layer 5, and none of the boxes was put there, so the ray finds nothing
    // even with no collider ignored.
    EXPECT_FALSE(PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, 1 << 5, nullptr));
}

TEST_F(ColliderExtensionsTest, CastsBetweenPointsStopAtTheSecondPoint) {
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    Box("Behind", {0, 0, 8}, {4, 4, 1});
    // The wall's front face is at z = 4.5: a segment ending at 4 falls short of it and one ending
    // at 6 goes through. Behind starts at 7.5, which is why it joins the list for the end point at
    // 20 and not for 6.
    EXPECT_FALSE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 4}, -1));
    EXPECT_TRUE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 6}, -1));
    // Equal end points give no direction to cast in and must count as a miss.
    EXPECT_FALSE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 0}, -1));
    EXPECT_EQ(PhysicsUtils::RaycastAll({0, 0, 0}, {0, 0, 6}, -1).size(), 1u);
    EXPECT_EQ(PhysicsUtils::RaycastAll({0, 0, 0}, {0, 0, 20}, -1).size(), 2u);
}

TEST_F(ColliderExtensionsTest, FanSpansTheAngleAboutTheNormal) {
    // Posts at -45, 0 and +45 degrees about +y, five units out.
    auto& left = Box("Left", Vec3(-1, 0, 1).Normalized() * 5.0f, {0.5f, 0.5f, 0.5f});
    auto& ahead = Box("Ahead", {0, 0, 5}, {0.5f, 0.5f, 0.5f});
    auto& right = Box("Right", Vec3(1, 0, 1).Normalized() * 5.0f, {0.5f, 0.5f, 0.5f});
    const auto colliders = [](const std::vector<engine::RaycastHit>& hits) {
        std::vector<Collider*> out;
        for (const auto& h : hits) out.push_back(h.collider);
        return out;
    };
    // The forward vector is deliberately not of unit length, so the casts must not depend on its
    // size.
    const Vec3 up{0, 1, 0}, forward{0, 0, 2};
    // The count of 2 means steps, not rays: 90 degrees in two steps gives three rays at -45, 0 and
    // 45. Four steps add rays at -22.5 and 22.5, which pass between the posts. Zero steps leave a
    // single ray straight ahead, and a negative count gives none.
    EXPECT_EQ(colliders(PhysicsUtils::FanCast({}, forward, up, 90, 10, 2, -1)),
              (std::vector<Collider*>{&left, &ahead, &right}));
    EXPECT_EQ(colliders(PhysicsUtils::FanCast({}, forward, up, 90, 10, 4, -1)),
              (std::vector<Collider*>{&left, &ahead, &right}));
    EXPECT_EQ(colliders(PhysicsUtils::FanCast({}, forward, up, 90, 10, 0, -1)), (std::vector<Collider*>{&ahead}));
    EXPECT_TRUE(PhysicsUtils::FanCast({}, forward, up, 90, 10, -1, -1).empty());

    // Along the normal itself the fan still points where it is told.
    auto& ceiling = Box("Ceiling", {0, 5, 0}, {4, 0.5f, 4});
    // One step still means two rays, and an angle of 0 points both the same way, so the ceiling is
    // listed twice.
    EXPECT_EQ(colliders(PhysicsUtils::FanCast({}, up, up, 0, 10, 1, -1)), (std::vector<Collider*>{&ceiling, &ceiling}));
}

TEST_F(ColliderExtensionsTest, CollisionMatrixMaskAndNearestComponentInASphere) {
    engine::Physics::IgnoreLayerCollision(8, 9);
    // Bit n of the mask is set when layer 8 collides with layer n, so ignoring the pair clears bit
    // 9 and leaves the others checked here set.
    const uint32_t mask = PhysicsUtils::GetCollisionMatrixMask(8);
    EXPECT_EQ(mask & (1u << 9), 0u);
    EXPECT_NE(mask & (1u << 8), 0u);
    EXPECT_NE(mask & (1u << 31), 0u);
    // Restores the pair, since the setting belongs to the physics engine and not to an object of
    // this test.
    engine::Physics::IgnoreLayerCollision(8, 9, false);

    // One target with two colliders in reach (on child objects), one nearer target with a
    // low score, and a collider whose object and ancestors hold none.
    SceneObject& body = At("Body", {3, 0, 0});
    auto& big = body.Add<collider_test::Target>();
    big.score = 5;
    for (float y : {-0.5f, 0.5f}) {
        SceneObject& part = At("Part", {3, y, 0});
        // Keeping the world position leaves the parts at x = 3. Taken as an offset from the body,
        // the same numbers would put them at x = 6, outside the search radius of 5.
        part.GetTransform().SetParent(&body.GetTransform(), engine::KeepWorld::Yes);
        part.Add<engine::SphereCollider>().SetRadius(0.25f);
    }
    SceneObject& small = At("Small", {1, 0, 0});
    small.Add<engine::SphereCollider>().SetRadius(0.25f);
    auto& low = small.Add<collider_test::Target>();
    // Bare is as far from the origin as Small, at distance 1, so the search must pass it over for
    // lacking a Target and not for its distance.
    Sphere("Bare", {0, 1, 0}, 0.25f);

    EXPECT_EQ(PhysicsUtils::GetNearestInSphere<collider_test::Target>({}, 5, -1), &low);
    // Small is nearer but its score is the default 0, so the predicate rejects it and Body, with a
    // score of 5, is found through its child colliders.
    EXPECT_EQ(PhysicsUtils::GetNearestInSphereWhen<collider_test::Target>(
                  {}, 5, -1, [](collider_test::Target& t) { return t.score > 0; }),
              &big);
    // This small sphere reaches Bare alone, so a collider is found but no Target, and the result
    // is null.
    EXPECT_EQ(PhysicsUtils::GetNearestInSphere<collider_test::Target>({0, 1, 0}, 0.5f, -1), nullptr);
}

}  // namespace
