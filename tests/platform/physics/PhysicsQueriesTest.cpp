/*
 * Checks the spatial queries of PhysicsWorld against small scenes whose distances can be worked
 * out by hand: rays, sweeps, overlaps, bounds, closest points and penetration. A test places
 * colliders, queries them straight away and compares the result with the geometry; the simulation
 * is never stepped, so edits to colliders must show up in queries without it. The mesh builders
 * supply triangle shapes with a known winding, and the search helpers pick one collider out of a
 * result list. Box shapes are given by full edge lengths, while box sweeps and box overlaps take
 * half extents, which matters when checking the numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

Pose At(float x, float y, float z) { return {{x, y, z}, Quat::Identity()}; }

bool Has(const std::vector<ColliderId>& list, ColliderId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Returns the first hit on the collider, or null if there is none. The pointer leads into the
// caller's vector, so that vector must be kept in a variable for as long as the hit is read.
const WorldHit* HitOn(const std::vector<WorldHit>& hits, ColliderId id) {
    for (const WorldHit& h : hits)
        if (h.collider == id) return &h;
    return nullptr;
}

// A closed cube of 12 triangles, wound so that the faces look outwards.
std::shared_ptr<PhysicsMesh> CubeMesh(float half) {
    auto mesh = std::make_shared<PhysicsMesh>();
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5 (binary 101)
    // is (half, -half, half). The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    // Each face as two triangles; v0 v1 v2 clockwise seen from outside in this frame.
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Splits the quad along its f[0]-f[2] diagonal, so both triangles keep the quad's winding.
        // {0, 2, 3, 1} becomes 0 2 3 and 0 3 1, and (v1 - v0) x (v2 - v0) points to -z for both,
        // out of the cube.
        for (uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->indices.push_back(i);
    }
    return mesh;
}

// A flat square floor of two triangles at y = 0, facing up.
std::shared_ptr<PhysicsMesh> FloorMesh(float half) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // Both triangles share the diagonal from vertex 0 to vertex 2. For 0 3 2 the edges run along
    // +z and then +x+z, whose cross product is +y; swapping two indices would turn the floor into
    // a back face for rays from above.
    mesh->indices = {0, 3, 2, 0, 2, 1};
    return mesh;
}

// googletest builds a new fixture object for each test, so each one starts with an empty world and
// no settings carried over.
class PhysicsQueries : public ::testing::Test {
protected:
    PhysicsWorld world;
};

// The box spans z 4 to 6 and the sphere z 9 to 11. A ray from 0 therefore travels 4 to the box,
// and a ray from 5 travels 4 to the sphere.
TEST_F(PhysicsQueries, RayHitsNearestFaceWithItsNormalAndSkipsColliderHoldingOrigin) {
    const ColliderId near = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 5));
    const ColliderId far = world.CreateCollider(ColliderShape::Sphere({}, 1), At(0, 0, 10));

    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // From inside the box: the box is not reported, the sphere behind it is.
    ASSERT_TRUE(world.Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // The origin at z 5.5 is still inside the box, so the form that lists all hits must leave the
    // box out as well.
    const auto all = world.RaycastAll({0, 0, 5.5f}, {0, 0, 1});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, far);

    // Too short, wrong direction, zero direction.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
    EXPECT_FALSE(world.RaycastAny({0, 0, 0}, {0, 0, -1}));
    // A direction of zero length has to give a plain miss.
    EXPECT_FALSE(world.RaycastAny({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueries, RayIgnoresBackFacesOfMeshes) {
    const ColliderId cube = world.CreateCollider(ColliderShape::Mesh(CubeMesh(1), false), At(0, 0, 5));
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, cube);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The ray meets the face at its centre, on the diagonal shared by two triangles, so either
    // index is acceptable and only its presence is checked.
    EXPECT_GE(hit.triangleIndex, 0);
    // From inside, every face is seen from behind.
    EXPECT_FALSE(world.RaycastAny({0, 0, 5}, {0, 0, 1}));
}

// Runs one table of filters through rays, sweeps and overlaps, so that the three kinds of query
// cannot drift apart in how they treat layers and triggers.
TEST_F(PhysicsQueries, MasksAndTriggerModesFilterEveryQuery) {
    world.SetLayersCollide(3, 3, false);  // the matrix does not matter to queries
    const ColliderId solid = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 3), Vec3::One(), 3);
    const ColliderId trigger = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 6), Vec3::One(), 4);
    world.SetTrigger(trigger, true);

    // One filter setting and which of the two colliders it should let through. Include and Ignore
    // override the global switch, and UseGlobal follows it. The mask applies as well: with only
    // layer 3 in the mask, Include still does not bring in the trigger on layer 4.
    struct Case {
        LayerMask mask;
        TriggerMode mode;
        bool hitsTriggersGlobally;
        bool solid, trigger;
    };
    const Case cases[] = {
        {kAllLayers, TriggerMode::UseGlobal, true, true, true},
        {kAllLayers, TriggerMode::UseGlobal, false, true, false},
        {kAllLayers, TriggerMode::Include, false, true, true},
        {kAllLayers, TriggerMode::Ignore, true, true, false},
        {1u << 4, TriggerMode::UseGlobal, true, false, true},
        {1u << 3, TriggerMode::Include, true, true, false},
        {0u, TriggerMode::Include, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " mode " << static_cast<int>(c.mode));
        // The switch is state of the world and outlives the query, so it is set anew for each row.
        world.SetQueriesHitTriggers(c.hitsTriggersGlobally);
        const auto rays = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, c.mode);
        EXPECT_EQ(HitOn(rays, solid) != nullptr, c.solid);
        EXPECT_EQ(HitOn(rays, trigger) != nullptr, c.trigger);
        // Starts at z -2 so that the sphere is clear of the solid box, whose front is at 2.5, and
        // no start overlap mixes into the result.
        const auto sweeps = world.SphereCastAll({0, 0, -2}, 0.25f, {0, 0, 1}, 100.0f, c.mask, c.mode);
        EXPECT_EQ(HitOn(sweeps, solid) != nullptr, c.solid);
        EXPECT_EQ(HitOn(sweeps, trigger) != nullptr, c.trigger);
        // With a half extent of 2 along z the box reaches from 2.5 to 6.5, far enough to overlap
        // both colliders.
        const auto overlaps = world.OverlapBox({0, 0, 4.5f}, {1, 1, 2}, Quat::Identity(), c.mask, c.mode);
        EXPECT_EQ(Has(overlaps, solid), c.solid);
        EXPECT_EQ(Has(overlaps, trigger), c.trigger);
    }
}

// A sweep that begins inside a collider ignores it when asked for the nearest hit, but lists it
// when asked for all hits.
TEST_F(PhysicsQueries, NearestSweepSkipsStartOverlapWhileAllHitsReportIt) {
    const ColliderId around = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 0));
    const ColliderId ahead = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 6));

    WorldHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ahead);
    // The box ahead has its front at z 5 and the sphere's radius is 0.5, so the centre travels 5 -
    // 0.5 = 4.5 while the contact point lies at 5.
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
    EXPECT_NEAR(hit.point.z, 5.0f, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    const auto all = world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    const WorldHit* start = HitOn(all, around);
    ASSERT_NE(start, nullptr);
    // A start overlap has no real contact, so it carries fixed values: distance 0, point zero and
    // a normal opposite to the sweep. They are not the result of a calculation, hence the exact
    // comparison.
    EXPECT_EQ(start->distance, 0.0f);
    EXPECT_EQ(start->point, Vec3::Zero());
    EXPECT_EQ(start->normal, Vec3(0, 0, -1));

    // The same rules for boxes and capsules.
    ASSERT_TRUE(world.BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ahead);
    // Half extent 0.25 leaves 5 - 0.25 = 4.75 to travel; the capsule's radius of 0.25 gives the
    // same.
    EXPECT_NEAR(hit.distance, 4.75f, 2e-3f);
    ASSERT_TRUE(world.CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ahead);
    EXPECT_NEAR(hit.distance, 4.75f, 2e-3f);
    const auto boxes = world.BoxCastAll({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {0, 0, 1});
    EXPECT_EQ(boxes.size(), 2u);
    ASSERT_NE(HitOn(boxes, around), nullptr);
    EXPECT_EQ(HitOn(boxes, around)->distance, 0.0f);
}

// The return value is the number of entries written, not the number found, so a full buffer is the
// sole hint that more may exist. Which entries are kept is not checked here.
TEST_F(PhysicsQueries, BufferFormsTruncateSilently) {
    for (int i = 0; i < 5; ++i) world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 2.0f + 2.0f * i));
    std::array<WorldHit, 3> hits;
    EXPECT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits), 3);
    EXPECT_EQ(world.SphereCastNonAlloc({0, 0, 0}, 0.1f, {0, 0, 1}, hits), 3);
    EXPECT_EQ(world.BoxCastNonAlloc({0, 0, 0}, {0.1f, 0.1f, 0.1f}, {0, 0, 1}, hits), 3);
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 5u);
    std::array<ColliderId, 2> ids;
    EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 6}, 5.0f, ids), 2);
    EXPECT_EQ(world.OverlapSphere({0, 0, 6}, 5.0f).size(), 5u);
    // An empty buffer is valid and yields 0.
    EXPECT_EQ(world.RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<WorldHit>()), 0);
}

// Colliders attached to one body are reported separately, each under its own id.
TEST_F(PhysicsQueries, OverlapsCountTouchingAndReportEachColliderOnce) {
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 0));
    const BodyId body = world.CreateBody(At(5, 0, 0));
    const ColliderId part1 = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(0, 0, 0));
    const ColliderId part2 = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(0, 0, 0));
    // Attaching replaces the creation pose by one relative to the body at x 5: part1 is centred at
    // 4.5 and part2 at 5.5, so they span x 4 to 5 and 5 to 6.
    world.AttachCollider(part1, body, At(-0.5f, 0, 0));
    world.AttachCollider(part2, body, At(0.5f, 0, 0));

    // The box ends at x 1. A sphere at 1.49 reaches back to 0.99 and overlaps it by 0.01.
    EXPECT_TRUE(Has(world.OverlapSphere({1.49f, 0, 0}, 0.5f), box));
    EXPECT_FALSE(Has(world.OverlapSphere({1.52f, 0, 0}, 0.5f), box));       // just apart
    const auto parts = world.OverlapSphere({5, 0, 0}, 2.0f);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(Has(parts, part1) && Has(parts, part2));
    // Reaches back to x 5.9, which is inside part2 and beyond the end of part1.
    EXPECT_EQ(world.OverlapSphere({6.2f, 0, 0}, 0.3f), std::vector<ColliderId>{part2});
    EXPECT_TRUE(world.CheckSphere({0, 1.1f, 0}, 0.2f));
    EXPECT_FALSE(world.CheckSphere({0, 1.3f, 0}, 0.2f));
    // Capsule by its end points, lying along x between the box and the body.
    const auto capsule = world.OverlapCapsule({0.8f, 0, 0}, {4.2f, 0, 0}, 0.1f);
    // With its radius the capsule covers x 0.7 to 4.3, so it enters the box and part1 but stops
    // short of part2 at 5.
    EXPECT_TRUE(Has(capsule, box));
    EXPECT_TRUE(Has(capsule, part1));
    EXPECT_FALSE(Has(capsule, part2));
    // A rotated box overlap.
    EXPECT_TRUE(Has(world.OverlapBox({0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, Quat::FromEuler(0, 0, 45)), box));
    // Unturned, the query box reaches down to 1.6 - 0.5 = 1.1, above the top at 1. Turned by 45
    // degrees its corner reaches 1.6 - 0.707 = 0.893.
    EXPECT_FALSE(Has(world.OverlapBox({0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}), box));
}

TEST_F(PhysicsQueries, DisabledCollidersAreNotFound) {
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 3));
    world.SetEnabled(box, false);
    EXPECT_FALSE(world.RaycastAny({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 3}, 1).empty());
    world.SetEnabled(box, true);
    EXPECT_TRUE(world.RaycastAny({0, 0, 0}, {0, 0, 1}));
}

// Scale acts in the collider's own axes, on size and centre offset alike, before the rotation is
// applied.
TEST_F(PhysicsQueries, MovedAndRescaledCollidersAreQueriedWhereTheyAre) {
    const ColliderId box = world.CreateCollider(ColliderShape::Box({0, 0, 1}, {1, 1, 1}), At(0, 0, 0));
    WorldHit hit;
    world.SetColliderPose(box, {{0, 0, 5}, Quat::FromEuler(0, 90, 0)});
    // The centre offset turns with the object: (0, 0, 1) becomes (1, 0, 0).
    ASSERT_TRUE(world.Raycast({1, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    world.SetColliderScale(box, {1, 1, 4});  // the offset is scaled too: 4 m along the turned z
    ASSERT_TRUE(world.Raycast({4, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(world.Raycast({0, 0, 5}, {1, 0, 0}, hit, 100.0f));
    EXPECT_EQ(hit.collider, box);
    // The scaled box is 4 long and centred at world x 4, so it spans x 2 to 6 and the ray from x 0
    // enters at 2.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

// A size no collider uses any more may be taken again before or after the next flush.
TEST_F(PhysicsQueries, ResizedAwaySizesServeLaterColliders) {
    const ColliderShape unit = ColliderShape::Box({0, 0, 0}, {1, 1, 1});
    const ColliderId a = world.CreateCollider(unit, At(0, 0, 0));
    // Takes away the last user of the unit size; b then asks for that size before a flush has
    // happened.
    world.SetColliderScale(a, {2, 2, 2});
    const ColliderId b = world.CreateCollider(unit, At(10, 0, 0));
    world.Flush();
    world.SetColliderScale(b, {4, 4, 4});
    world.Flush();
    // Here the unit size is asked for again after b has left it and a flush has run.
    const ColliderId c = world.CreateCollider(unit, At(20, 0, 0));
    world.DestroyCollider(a);
    world.Flush();
    WorldHit hit;
    const struct {
        float x;
        ColliderId id;
        float distance;
    } cases[] = {{10, b, 8.0f}, {20, c, 9.5f}};
    // The rays start at z -10. Box b has half size 2 and is met after 8; c has half size 0.5 and
    // is met after 9.5.
    for (const auto& k : cases) {
        ASSERT_TRUE(world.Raycast({k.x, 0, -10}, {0, 0, 1}, hit, 100.0f));
        EXPECT_EQ(hit.collider, k.id);
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
    }
    // a was destroyed, and b, which spans x 8 to 12, does not reach this ray.
    EXPECT_FALSE(world.Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f));
}

TEST_F(PhysicsQueries, BoundsAreTightAndClosestPointsFollowTheShape) {
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {2, 1, 4}), {{1, 2, 3}, Quat::FromEuler(0, 90, 0)});
    Aabb b = world.Bounds(box);
    // The 90 degree turn about y swaps the x and z sizes: half of (2, 1, 4) becomes (2, 0.5, 1).
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    EXPECT_TRUE(ApproxEqual(b.center, {1, 2, 3}));

    const ColliderId capsule = world.CreateCollider(ColliderShape::Capsule({}, 0.5f, 3.0f, Axis::X), At(0, 0, 0),
                                                    {2, 1, 1});
    b = world.Bounds(capsule);
    // The height includes the round ends, so the half length is 3 / 2 * 2 = 3. The radius keeps
    // its 0.5, as the scale across the axis is 1.
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-5f);  // height 3 scaled by 2
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);

    const ColliderId sphere = world.CreateCollider(ColliderShape::Sphere({1, 0, 0}, 0.5f), At(0, 0, 0), {1, 3, 1});
    b = world.Bounds(sphere);
    // The radius grows to 0.5 * 3 = 1.5 in all directions, while the centre offset is scaled per
    // axis and stays at x 1.
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);  // largest scale component
    EXPECT_TRUE(ApproxEqual(world.Center(sphere), {1, 0, 0}));

    const ColliderId mesh = world.CreateCollider(ColliderShape::Mesh(CubeMesh(1), false), At(10, 0, 0), {1, 2, 1});
    b = world.Bounds(mesh);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
    EXPECT_TRUE(ApproxEqual(world.Center(mesh), {10, 0, 0}));

    // Closest points: on the surface from outside, the point itself inside.
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(sphere, {5, 0, 0}), {2.5f, 0, 0}));
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(sphere, {1.2f, 0, 0}), {1.2f, 0, 0}));
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(capsule, {0, 5, 0}), {0, 0.5f, 0}));
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(box, {1, 10, 3}), {1, 2.5f, 3}));
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(mesh, {10, 5, 0}), {10, 2, 0}));
    const ColliderId hull = world.CreateCollider(ColliderShape::Mesh(CubeMesh(1), true), At(-10, 0, 0));
    const Vec3 onHull = world.ClosestPoint(hull, {-10, 0, 5});
    EXPECT_NEAR(onHull.z, 1.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(world.ClosestPoint(hull, {-10, 0.5f, 0}), {-10, 0.5f, 0}));
    // Works on the axis-aligned bounds, here x -1 to 3, y 1.5 to 2.5 and z 2 to 4, by clamping
    // each coordinate of the point.
    EXPECT_TRUE(ApproxEqual(world.ClosestPointOnBounds(box, {0, 0, 0}), {0, 1.5f, 2}));
}

TEST_F(PhysicsQueries, PenetrationMovesTheFirstColliderOut) {
    // The colliders stand far apart on purpose: the test passes only if the poses given to the
    // call are used in place of their own.
    const ColliderId sphere = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(100, 0, 0));
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(200, 0, 0));
    Vec3 dir;
    float distance = 0;
    ASSERT_TRUE(world.ComputePenetration(sphere, At(1.3f, 0, 0), box, At(0, 0, 0), dir, distance));
    EXPECT_TRUE(ApproxEqual(dir, {1, 0, 0})) << dir.x << " " << dir.y << " " << dir.z;
    // The sphere's near side is at 1.3 - 0.5 = 0.8 and the box face at 1, so it must move 0.2
    // along +x.
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    EXPECT_FALSE(world.ComputePenetration(sphere, At(1.6f, 0, 0), box, At(0, 0, 0), dir, distance));
    // distance still held 0.2 from the call before, so this shows that a miss resets it.
    EXPECT_EQ(distance, 0.0f);
    // Reversed roles: the box leaves towards -x.
    ASSERT_TRUE(world.ComputePenetration(box, At(0, 0, 0), sphere, At(1.3f, 0, 0), dir, distance));
    EXPECT_TRUE(ApproxEqual(dir, {-1, 0, 0}));
}

TEST_F(PhysicsQueries, CapsulePenetratesTriangleMeshFloor) {
    const ColliderId floor = world.CreateCollider(ColliderShape::Mesh(FloorMesh(5), false), At(0, 0, 0));
    // Centre height 1 and full height 2 put the lowest point at the collider's origin, so the y of
    // a pose is the height of that point above the floor.
    const ColliderId capsule = world.CreateCollider(ColliderShape::Capsule({0, 1, 0}, 0.5f, 2.0f), At(50, 50, 50));
    Vec3 dir;
    float distance = 0;
    // The capsule's lowest point is 0.1 below the floor.
    ASSERT_TRUE(world.ComputePenetration(capsule, At(1, -0.1f, 2), floor, At(0, 0, 0), dir, distance));
    EXPECT_TRUE(ApproxEqual(dir, {0, 1, 0})) << dir.x << " " << dir.y << " " << dir.z;
    EXPECT_NEAR(distance, 0.1f, 2e-3f);
    EXPECT_FALSE(world.ComputePenetration(capsule, At(1, 0.05f, 2), floor, At(0, 0, 0), dir, distance));
    // Tilted capsule deep in a slope: pushed along the slope's normal.
    const Quat tilt = Quat::FromEuler(0, 0, 30);
    // The turn is given to the floor's pose and the capsule stays upright. The expected direction
    // is the turned floor's normal, not world up.
    ASSERT_TRUE(world.ComputePenetration(capsule, At(0, -0.3f, 0), floor, {{0, 0, 0}, tilt}, dir, distance));
    EXPECT_TRUE(ApproxEqual(dir, tilt * Vec3::Up())) << dir.x << " " << dir.y << " " << dir.z;
}

TEST_F(PhysicsQueries, ThinSlabCastsFindMeshAndBoxGroundAndFlagStartInside) {
    // The movement code's ground probe: thin slabs swept straight down from a step above.
    world.CreateCollider(ColliderShape::Mesh(FloorMesh(5), false), At(0, 0, 0));
    const ColliderId step = world.CreateCollider(ColliderShape::Box({}, {1, 0.4f, 1}), At(3, 0.2f, 0));
    // The slab's underside starts at 0.505 - 0.005 = 0.5. A sweep of 0.52 thus reaches 0.02 below
    // the floor, enough to find it.
    const Vec3 half{0.29f, 0.005f, 0.29f * math::kPi / 20.0f};
    const Quat yaw = Quat::FromEuler(0, 27, 0);
    struct Case {
        Vec3 from;
        float groundY;
    };
    const Case cases[] = {{{0, 0.505f, 0}, 0.0f}, {{3, 0.505f, 0}, 0.4f}, {{-2, 0.505f, 1}, 0.0f}};
    for (const Case& c : cases) {
        std::array<WorldHit, 8> hits;
        const int n = world.BoxCastNonAlloc(c.from, half, {0, -1, 0}, hits, yaw, 0.52f);
        ASSERT_GE(n, 1);
        float best = -math::kInfinity;
        // Over the step the sweep is long enough to reach the floor as well, so the highest
        // contact counts as the ground. Only the first n entries are read, as the rest were not
        // filled.
        for (int i = 0; i < n; ++i) best = math::Max(best, hits[i].point.y);
        EXPECT_NEAR(best, c.groundY, 2e-3f);
    }
    // A slab starting inside the step box reports it as a start overlap.
    std::array<WorldHit, 8> hits;
    const int n = world.BoxCastNonAlloc({3, 0.3f, 0}, half, {0, -1, 0}, hits, yaw, 0.5f);
    bool inside = false;
    for (int i = 0; i < n; ++i)
        if (hits[i].collider == step) {
            inside = true;
            EXPECT_EQ(hits[i].distance, 0.0f);
            // The point is zero although the slab starts at (3, 0.3, 0), so callers must check for
            // distance 0 before they use the point of a hit.
            EXPECT_EQ(hits[i].point, Vec3::Zero());
            EXPECT_EQ(hits[i].normal, Vec3::Up());
        }
    EXPECT_TRUE(inside);
    // A sphere cast meets the mesh floor with its face normal.
    WorldHit hit;
    // The sphere comes down on the diagonal shared by the floor's two triangles, and the normal
    // must still be that of the face. It travels 2 - 0.25 = 1.75.
    ASSERT_TRUE(world.SphereCast({1, 2, 1}, 0.25f, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.75f, 2e-3f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vec3::Up()));
}

}  // namespace
}  // namespace engine
