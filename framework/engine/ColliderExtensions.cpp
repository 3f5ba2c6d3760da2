/*
 * Answers questions about colliders and runs filtered physics queries. Calls on a plain Collider
 * go through KindOf, which picks the overload for the exact type; that overload builds a world
 * shape or a bounding box and tests it or passes it to the physics engine. Overlap results are
 * then stripped of the collider that asked. The ray functions hold no state except one hit buffer,
 * which both RaycastIgnoring overloads share through NearestHit.
 */
#include "framework/engine/ColliderExtensions.h"

#include <algorithm>
#include <typeinfo>

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/math/Box3.h"
#include "framework/math/Capsule3.h"
#include "framework/math/Sphere3.h"
#include "platform/core/Error.h"

namespace Framework {

using engine::Collider;
using engine::Vec3;

namespace {

// The collider types that the dispatching overloads can handle. A new kind needs an enumerator, a
// test in KindOf and a case in each of the three switches below.
enum class Kind { Box, Sphere, Capsule, Mesh };

// Typeid on the reference gives the dynamic type and matches it exactly, so a class derived from
// BoxCollider is not a Box here and ends at the throw. The static_casts in the switches rely on
// this result.
Kind KindOf(const Collider& collider) {
    const std::type_info& type = typeid(collider);
    if (type == typeid(engine::BoxCollider)) return Kind::Box;
    if (type == typeid(engine::SphereCollider)) return Kind::Sphere;
    if (type == typeid(engine::CapsuleCollider)) return Kind::Capsule;
    if (type == typeid(engine::MeshCollider)) return Kind::Mesh;
    throw engine::NotImplemented();
}

// Takes the list by value so it can be edited and returned, and keeps the order of the rest. One
// entry at most is erased, and a list without the collider comes back unchanged.
std::vector<Collider*> WithoutSelf(std::vector<Collider*> found, const Collider& self) {
    const auto it = std::find(found.begin(), found.end(), &self);
    if (it != found.end()) found.erase(it);
    return found;
}

}  // namespace

// The cast in each case selects the overload for that type; without it the call would resolve to
// this same function and recurse without end.
Vec3 ColliderExtensions::GetCenter(const Collider& collider) {
    switch (KindOf(collider)) {
        case Kind::Box: return GetCenter(static_cast<const engine::BoxCollider&>(collider));
        case Kind::Sphere: return GetCenter(static_cast<const engine::SphereCollider&>(collider));
        case Kind::Capsule: return GetCenter(static_cast<const engine::CapsuleCollider&>(collider));
        case Kind::Mesh: return GetCenter(static_cast<const engine::MeshCollider&>(collider));
    }
    throw engine::NotImplemented();
}
// The offset is in the collider's local space, so the transform's position, rotation and scale all
// affect the result. The sphere and capsule versions work the same way.
Vec3 ColliderExtensions::GetCenter(const engine::BoxCollider& c) {
    return c.GetTransform().LocalToWorldPoint(c.CenterOffset());
}
Vec3 ColliderExtensions::GetCenter(const engine::SphereCollider& c) {
    return c.GetTransform().LocalToWorldPoint(c.CenterOffset());
}
Vec3 ColliderExtensions::GetCenter(const engine::CapsuleCollider& c) {
    return c.GetTransform().LocalToWorldPoint(c.CenterOffset());
}
// A mesh has no centre offset to transform, so the middle of its bounds stands for the centre; for
// a lopsided mesh that can be far from where most of its surface lies.
Vec3 ColliderExtensions::GetCenter(const engine::MeshCollider& c) { return c.Bounds().center; }

// Works from the bounds alone, without KindOf, so it also accepts collider kinds that the
// dispatching functions reject.
engine::BoundSphere ColliderExtensions::GetBoundingSphere(const Collider& collider) {
    return MiscExtensions::GetBoundingSphere(collider.Bounds());
}

bool ColliderExtensions::ContainsPoint(const Collider& collider, const Vec3& point) {
    switch (KindOf(collider)) {
        case Kind::Box: return ContainsPoint(static_cast<const engine::BoxCollider&>(collider), point);
        case Kind::Sphere: return ContainsPoint(static_cast<const engine::SphereCollider&>(collider), point);
        case Kind::Capsule: return ContainsPoint(static_cast<const engine::CapsuleCollider&>(collider), point);
        case Kind::Mesh: return ContainsPoint(static_cast<const engine::MeshCollider&>(collider), point);
    }
    throw engine::NotImplemented();
}
bool ColliderExtensions::ContainsPoint(const engine::BoxCollider& c, const Vec3& point) {
    return Box3::FromBoxCollider(c).ContainsPoint(point);
}
bool ColliderExtensions::ContainsPoint(const engine::SphereCollider& c, const Vec3& point) {
    return Sphere3::FromSphereCollider(c).ContainsPoint(point);
}
bool ColliderExtensions::ContainsPoint(const engine::CapsuleCollider& c, const Vec3& point) {
    return Capsule3::FromCapsuleCollider(c).ContainsPoint(point);
}
bool ColliderExtensions::ContainsPoint(const engine::MeshCollider& c, const Vec3& point) {
    // A cheap rejection first: points outside the bounds never cost a physics query.
    if (!c.Bounds().Contains(point)) return false;
    // Limits the probe to one layer bit, for example layer 3 gives mask 8. The & 31 keeps the
    // shift below the 32 bits of the mask, since a larger shift would be undefined.
    const uint32_t ownLayer = 1u << (static_cast<uint32_t>(c.Owner().Layer()) & 31u);
    // Triggers are included explicitly so that a mesh collider set as a trigger can be found too.
    // The probe may touch other colliders on the layer, hence the search for this one.
    const std::vector<Collider*> touched =
        engine::Physics::OverlapSphere(point, kMeshProbeRadius, ownLayer, engine::TriggerMode::Include);
    return std::find(touched.begin(), touched.end(), &c) != touched.end();
}

std::vector<Collider*> ColliderExtensions::GetIntersectingColliders(Collider& collider) {
    switch (KindOf(collider)) {
        case Kind::Box: return GetIntersectingColliders(static_cast<engine::BoxCollider&>(collider));
        case Kind::Sphere: return GetIntersectingColliders(static_cast<engine::SphereCollider&>(collider));
        case Kind::Capsule: return GetIntersectingColliders(static_cast<engine::CapsuleCollider&>(collider));
        case Kind::Mesh: return GetIntersectingColliders(static_cast<engine::MeshCollider&>(collider));
    }
    throw engine::NotImplemented();
}
std::vector<Collider*> ColliderExtensions::GetIntersectingColliders(engine::BoxCollider& c) {
    const Box3 box = Box3::FromBoxCollider(c);
    // OverlapBox takes half sizes, so dimensions of (2, 4, 6) are passed as (1, 2, 3).
    return WithoutSelf(engine::Physics::OverlapBox(box.Center(), box.Dimensions() * 0.5f, box.Rotation()), c);
}
std::vector<Collider*> ColliderExtensions::GetIntersectingColliders(engine::SphereCollider& c) {
    const Sphere3 sphere = Sphere3::FromSphereCollider(c);
    return WithoutSelf(engine::Physics::OverlapSphere(sphere.Center(), sphere.Radius()), c);
}
std::vector<Collider*> ColliderExtensions::GetIntersectingColliders(engine::CapsuleCollider& c) {
    const Capsule3 capsule = Capsule3::FromCapsuleCollider(c);
    return WithoutSelf(
        engine::Physics::OverlapCapsule(capsule.InnerStartPoint(), capsule.InnerEndPoint(), capsule.Radius()), c);
}
// The query box is axis-aligned and usually larger than the mesh, so its results are only
// candidates; each one is confirmed by a penetration test. The collider itself is skipped before
// that test, which is why WithoutSelf is not needed here.
std::vector<Collider*> ColliderExtensions::GetIntersectingColliders(engine::MeshCollider& c) {
    const engine::Aabb bounds = c.Bounds();
    std::vector<Collider*> out;
    for (Collider* other : engine::Physics::OverlapBox(bounds.center, bounds.extents, engine::Quat::Identity()))
        if (other != &c && IsColliding(c, *other)) out.push_back(other);
    return out;
}

// Runs the full penetration test and throws away the distance and direction.
bool ColliderExtensions::IsColliding(Collider& collider, Collider& otherCollider) {
    float distance = 0.0f;
    Vec3 direction;
    return ComputePenetration(collider, otherCollider, distance, direction);
}

// The physics call takes direction before distance, the reverse of this function's parameters. The
// return value tells whether the two overlap.
bool ColliderExtensions::ComputePenetration(Collider& collider, Collider& otherCollider, float& distance,
                                            Vec3& direction) {
    const engine::Transform& a = collider.GetTransform();
    const engine::Transform& b = otherCollider.GetTransform();
    return engine::Physics::ComputePenetration(collider, a.Position(), a.Rotation(), otherCollider, b.Position(),
                                               b.Rotation(), direction, distance);
}

// Makes one physics call per present pair, so lists of 10 and 20 entries cost up to 200 calls. An
// empty list on either side does nothing.
void ColliderExtensions::IgnoreCollisions(std::span<const engine::Ref<Collider>> colliders,
                                          std::span<const engine::Ref<Collider>> otherColliders, bool ignore) {
    for (const auto& a : colliders)
        for (const auto& b : otherColliders)
            if (Collider* pa = a.TryGet(); pa)
                if (Collider* pb = b.TryGet(); pb) engine::Physics::IgnoreCollision(*pa, *pb, ignore);
}

void ColliderExtensions::IgnoreCollisions(std::span<const engine::Ref<Collider>> colliders,
                                          const engine::Ref<Collider>& otherCollider, bool ignore) {
    // Resolved once before the loop; when this collider is absent there is no pair to set, so the
    // whole call ends quietly.
    Collider* other = otherCollider.TryGet();
    if (!other) return;
    for (const auto& a : colliders)
        if (Collider* pa = a.TryGet()) engine::Physics::IgnoreCollision(*pa, *other, ignore);
}

void ColliderExtensions::IgnoreCollisions(const engine::Ref<Collider>& collider,
                                          std::span<const engine::Ref<Collider>> otherColliders, bool ignore) {
    Collider* self = collider.TryGet();
    if (!self) return;
    for (const auto& b : otherColliders)
        if (Collider* pb = b.TryGet()) engine::Physics::IgnoreCollision(*self, *pb, ignore);
}

void ColliderExtensions::IgnoreCollisions(Collider& collider, Collider& otherCollider, bool ignore) {
    engine::Physics::IgnoreCollision(collider, otherCollider, ignore);
}

int32_t ColliderExtensions::GetColliderLayer(const engine::Collision& collision) {
    return engine::Ref<Collider>(collision.collider)->Owner().Layer();
}

// Returns the reference that LayerToName hands out, not a copy of the name.
const std::string& ColliderExtensions::GetColliderLayerName(const engine::Collision& collision) {
    return engine::Physics::LayerToName(GetColliderLayer(collision));
}

// Null until the first NearestHit call, then kept and reused so that later casts need no
// allocation.
std::unique_ptr<std::array<engine::RaycastHit, PhysicsUtils::kRaycastBufferSize>> PhysicsUtils::_raycastResults;

// The template can be defined here instead of in the header because it is private and its two
// callers are in this file. The skip predicate receives the collider of each hit and returns true
// to pass it over.
template <class Skip>
bool PhysicsUtils::NearestHit(const Vec3& origin, const Vec3& direction, engine::RaycastHit& hit, float maxDistance,
                              int32_t layerMask, const Skip& skip) {
    if (!_raycastResults) _raycastResults = std::make_unique<std::array<engine::RaycastHit, kRaycastBufferSize>>();
    // Clears whatever the caller passed in, so when nothing qualifies the function returns false
    // and hit holds these reset values, not an older result.
    hit = engine::RaycastHit{};
    hit.triangleIndex = 0;
    // Only the first n entries belong to this cast; those after them may be left from an earlier
    // one. At most 100 hits fit, and ignored colliders take up places too.
    const int n = engine::Physics::RaycastNonAlloc(origin, direction, *_raycastResults, maxDistance,
                                                   static_cast<uint32_t>(layerMask));
    float best = engine::math::kInfinity;
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& h = (*_raycastResults)[static_cast<size_t>(i)];
        // The strict comparison makes the earlier of two equally distant hits win. For distances
        // 5, 2 and 2 with the first 2 on an ignored collider, the result is the second 2.
        if (skip(h.collider) || !(h.distance < best)) continue;
        hit = h;
        best = h.distance;
    }
    // The value of best drops below infinity only when a hit was accepted, so it doubles as the
    // found flag.
    return best < engine::math::kInfinity;
}

bool PhysicsUtils::RaycastIgnoring(const Vec3& origin, const Vec3& direction, engine::RaycastHit& hit,
                                   float maxDistance, int32_t layerMask, const Collider* ignoreCollider) {
    return NearestHit(origin, direction, hit, maxDistance, layerMask,
                      [ignoreCollider](const Collider* c) { return c == ignoreCollider; });
}

// The span is searched once for every hit, so a long ignore list makes each cast slower. An empty
// span ignores nothing.
bool PhysicsUtils::RaycastIgnoring(const Vec3& origin, const Vec3& direction, engine::RaycastHit& hit,
                                   float maxDistance, int32_t layerMask, std::span<Collider* const> ignoreColliders) {
    return NearestHit(origin, direction, hit, maxDistance, layerMask, [ignoreColliders](const Collider* c) {
        return std::find(ignoreColliders.begin(), ignoreColliders.end(), c) != ignoreColliders.end();
    });
}

bool PhysicsUtils::Raycast(const Vec3& from, const Vec3& to, int32_t layerMask) {
    const float distance = Vec3::Distance(from, to);
    // Direction and length are passed separately: from (0, 0, 0) to (0, 0, 5) casts along (0, 0,
    // 1) for 5 units, so nothing beyond the end point is reported.
    return engine::Physics::Raycast(from, (to - from).Normalized(), distance, static_cast<uint32_t>(layerMask));
}

std::vector<engine::RaycastHit> PhysicsUtils::RaycastAll(const Vec3& from, const Vec3& to, int32_t layerMask) {
    const float distance = Vec3::Distance(from, to);
    return engine::Physics::RaycastAll(from, (to - from).Normalized(), distance, static_cast<uint32_t>(layerMask));
}

std::vector<engine::RaycastHit> PhysicsUtils::FanCast(const Vec3& origin, const Vec3& direction, const Vec3& normal,
                                                      float angle, float distance, int32_t rays, int32_t layerMask) {
    std::vector<engine::RaycastHit> hits;
    const Vec3 forward = direction.Normalized();
    // Each ray adds its first hit or nothing, so the result can be shorter than the number of rays
    // and an index in it does not identify a ray.
    const auto cast = [&](const Vec3& rayDirection) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, rayDirection, hit, distance, static_cast<uint32_t>(layerMask)))
            hits.push_back(hit);
    };
    // Handled apart because the step below divides by the ray count.
    if (rays == 0) {
        cast(forward);
        return hits;
    }
    // Turns the fan's local frame so that its forward axis follows the direction and its up axis
    // leans to the normal. The rotations about Up in the loop are applied inside this frame, which
    // is why base stands leftmost in the product.
    const engine::Quat base = engine::Quat::LookAlong(forward, normal);
    const engine::Quat start = engine::Quat::FromAxisAngle(Vec3::Up(), -angle / 2.0f);
    // The count is of gaps, not rays: an angle of 90 with 3 gives a step of 30 and rays at -45,
    // -15, 15 and 45.
    const float step = angle / static_cast<float>(rays);
    for (int32_t i = 0; i <= rays; ++i)
        cast(base * start * engine::Quat::FromAxisAngle(Vec3::Up(), step * static_cast<float>(i)) * Vec3::Forward());
    return hits;
}

// Builds the mask one bit per layer over all 32. A layer that ignores only layers 0 and 2 yields
// 0xFFFFFFFA. The unsigned 1u keeps the shift to bit 31 well defined.
uint32_t PhysicsUtils::GetCollisionMatrixMask(int32_t layer) {
    uint32_t mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
    return mask;
}

}  // namespace Framework
