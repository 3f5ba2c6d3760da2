// Ray and shape casts, overlaps, penetration, bounds and closest points.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Rays and sweeps longer than this are cut (float precision of the narrow phase).
constexpr float kMaxQueryDistance = 1.0e4f;

// The trigger choice is already resolved here: UseGlobal has been replaced by the world's setting.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool triggers = true;
};

bool Passes(const ColliderRec& c, const QueryFilter& f) {
    // The shift binds tighter than the &: layer 3 against mask 0b1000 gives 1 and passes, against
    // 0b0100 it gives 0.
    return (f.mask >> c.layer & 1u) != 0 && (f.triggers || !c.trigger);
}

// Calls f(collider, shapeWorldTransform) for each enabled collider of the object that
// passes the filter.
template <class F>
void ForEachCollider(PhysicsWorld::Impl& m, const btCollisionObject* o, const QueryFilter& qf, F&& f) {
    const auto* info = static_cast<const FilterInfo*>(o->getUserPointer());
    // The object's combined layers give a cheap early exit before its colliders are looked at one
    // by one. Objects without filter data are skipped.
    if (info == nullptr || (info->layers & qf.mask) == 0) return;
    const uint32_t slot = static_cast<uint32_t>(o->getUserIndex());
    // The second user index says what the first one means: with 0 it is a collider slot and the
    // object has that one shape, otherwise it is a body slot and the object carries the body's
    // colliders.
    if (o->getUserIndex2() == 0) {
        ColliderRec& c = *m.colliders[slot];
        if (Passes(c, qf)) f(c, o->getWorldTransform());
        return;
    }
    BodyRec& b = *m.bodies[slot];
    const btTransform& t = o->getWorldTransform();
    for (size_t i = 0; i < b.childSlots.size(); ++i) {
        ColliderRec& c = *m.colliders[b.childSlots[i]];
        // Entry i of childSlots and child i of the body's shape have to describe the same
        // collider, or the shape would be tested at another one's pose.
        if (Passes(c, qf)) f(c, t * b.ChildTransform(static_cast<int>(i)));
    }
}

// Hands the objects whose broadphase box the ray crosses to the visitor. Bullet's tree walk reads
// the inverse direction, signs and length set up here, so they must be filled before rayTest.
template <class F>
struct BroadphaseRay final : btBroadphaseRayCallback {
    F& visit;
    BroadphaseRay(const btVector3& from, const btVector3& to, F& f) : visit(f) {
        const btVector3 d = to - from;
        // A sweep of length 0 has from equal to to. Any unit direction will do then, because the
        // length below comes out as 0.
        const btVector3 n = d.length2() > 0.0f ? d.normalized() : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so a huge value takes its place.
            m_rayDirectionInverse[i] = n[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / n[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The length of the segment: from the origin to (0,0,5) gives n = (0,0,1) and 5.
        m_lambda_max = n.dot(d);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // True keeps the walk going, so farther objects are still visited after a hit.
        return true;
    }
};

// Bullet calls this for hits nearer than the current fraction, so after the test the fields
// describe the nearest hit on the one shape tested.
struct ChildRay final : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = r.m_hitNormalLocal;
        (void)normalInWorldSpace;  // Bullet reports world normals for every shape we build
        // Shapes without triangles pass no shape info, which leaves -1.
        triangle = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct ChildSweep final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    int triangle = -1;
    // A separate flag is needed because the base class's hasHit compares the fraction with 1, and
    // a nearest sweep starts with a fraction already lowered by earlier hits.
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        normal = r.m_hitNormalLocal;
        (void)normalInWorldSpace;
        point = r.m_hitPointLocal;
        triangle = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        hit = true;
        return r.m_hitFraction;
    }
};

// Deepest contact between two objects; the normal pushes `self` out of the other.
struct Deepest final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    // Distances are negative when shapes overlap, so the smallest is the deepest. The large start
    // value remains if no contact is reported.
    btScalar depth = BT_LARGE_FLOAT;
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // Bullet's normal points from its second object towards its first, and either may be
            // self, so it is flipped when self is the second.
            normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// Tells whether a ray starts inside a collider. Boxes, spheres and capsules are solved directly,
// other convex shapes through GJK/EPA; a point on the surface counts as inside.
bool PointInside(const ColliderRec& c, const btTransform& t, const btVector3& p) {
    const btCollisionShape* s = c.btShape.get();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 local = t.invXform(p);
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::fabs(local.x()) <= h.x() && std::fabs(local.y()) <= h.y() && std::fabs(local.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape*>(s)->getRadius();
            return (p - t.getOrigin()).length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(s);
            const btVector3 local = t.invXform(p);
            btVector3 q(0, 0, 0);
            const int axis = cap->getUpAxis();
            // The nearest point on the capsule's inner segment. With half height 1 and radius 0.5
            // along y, (0.3,1.2,0) is measured from (0,1,0): 0.09 + 0.04 = 0.13 is below 0.25, so
            // it is inside.
            q[axis] = btClamped(local[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            return (local - q).length2() <= cap->getRadius() * cap->getRadius();
        }
        default:
            if (s->isConvex()) {
                btGjkEpaSolver2::sResults res;
                return btGjkEpaSolver2::SignedDistance(p, 0.0f, static_cast<const btConvexShape*>(s), t, res) <= 0.0f;
            }
            return false;  // concave: back faces are filtered instead
    }
}

// Whether the cast shape at `from` overlaps the collider's shape.
bool StartOverlap(PhysicsWorld::Impl& m, btCollisionObject& query, const ColliderRec& c, const btTransform& t) {
    // A temporary object carries the single shape at its own pose, so one collider of a body can
    // be tested without its siblings.
    btCollisionObject other;
    other.setCollisionShape(c.btShape.get());
    other.setWorldTransform(t);
    Deepest cb;
    cb.self = &query;
    m.world->contactPairTest(&query, &other, cb);
    // Exact touching counts as overlap. With no contact the depth keeps its large start value and
    // the result is false.
    return cb.depth <= 0.0f;
}

// Appends or keeps the hit; returns false once a buffer is full.
struct HitSink {
    std::span<WorldHit> buffer;
    int count = 0;
    bool Add(const WorldHit& h) {
        // Callers ignore the result: further hits are dropped while the walk goes on. Which hits a
        // short buffer keeps therefore depends on visiting order, not on distance.
        if (count >= static_cast<int>(buffer.size())) return false;
        buffer[count++] = h;
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------- rays

namespace {

// Holds the ray twice: from and to for Bullet, origin, dir and length for turning a fraction back
// into a distance and point.
struct RayQuery {
    btVector3 from, to;
    Vec3 origin, dir;
    float length = 0.0f;
    bool valid = false;
};

RayQuery MakeRay(const Vec3& origin, const Vec3& direction, float maxDistance) {
    RayQuery q;
    q.dir = direction.Normalized();
    q.origin = origin;
    // The default infinite distance becomes 10000 here, which also keeps the end point finite.
    q.length = math::Min(maxDistance, kMaxQueryDistance);
    // A zero direction, a length of zero or less, or a non-finite origin makes the query invalid,
    // and callers then report no hit.
    q.valid = q.dir.SqrLength() > 0.0f && q.length > 0.0f && std::isfinite(origin.x) && std::isfinite(origin.y) &&
              std::isfinite(origin.z);
    q.from = ToBt(origin);
    q.to = ToBt(origin + q.dir * q.length);
    return q;
}

// Casts against one collider; fills `hit` and returns true on a hit nearer than `limit`
// (a fraction of the ray).
bool RayCollider(ColliderRec& c, const btTransform& t, const btCollisionObject* o, const RayQuery& q, float limit,
                 WorldHit& hit, float& fraction) {
    // A ray that starts inside a convex collider does not hit that collider at all, not even on
    // its way out.
    if (c.btShape->isConvex() && PointInside(c, t, q.from)) return false;
    ChildRay cb;
    // Triangles facing away from the ray are skipped, so a mesh is hit on its front sides.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Starting from the limit lets Bullet discard anything farther than the best hit so far.
    cb.m_closestHitFraction = limit;
    btTransform from(btQuaternion::getIdentity(), q.from), to(btQuaternion::getIdentity(), q.to);
    // The collider's own shape and pose are passed rather than those of the object, which may hold
    // several colliders.
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), c.btShape.get(), t, cb);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    hit.collider = c.Id();
    // The body is left empty; SetBody fills it in for hits that are kept.
    hit.body = BodyId{};
    // A fraction of 0.25 on a ray of length 40 is a distance of 10.
    hit.distance = fraction * q.length;
    hit.point = q.origin + q.dir * hit.distance;
    hit.normal = FromBt(cb.normal).Normalized();
    hit.triangleIndex = cb.triangle;
    return true;
}

void SetBody(PhysicsWorld::Impl& m, WorldHit& hit) {
    const ColliderRec& c = *m.colliders[hit.collider.index];
    // A collider that belongs to no body leaves the body id empty.
    hit.body = c.body == kNoSlot ? BodyId{} : m.bodies[c.body]->Id();
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, WorldHit& hit, float maxDistance,
                           LayerMask mask, TriggerMode triggers) {
    // Pending changes are applied first, so the query sees the current world.
    Flush();
    // Cleared before the validity check, so a miss or an invalid ray leaves no old data in hit.
    hit = WorldHit{};
    const RayQuery q = MakeRay(origin, direction, maxDistance);
    if (!q.valid) return false;
    Impl& m = *impl_;
    const QueryFilter qf{mask, triggers == TriggerMode::UseGlobal ? queriesHitTriggers_ : triggers == TriggerMode::Include};
    float best = 1.0f;
    bool found = false;
    auto visit = [&](const btCollisionObject* o) {
        ForEachCollider(m, o, qf, [&](ColliderRec& c, const btTransform& t) {
            WorldHit h;
            float f = 1.0f;
            // Best shrinks with each accepted hit: after one at 0.5, a collider at 0.7 is
            // rejected. The comparison is strict, so of two equal hits the first visited stays.
            if (RayCollider(c, t, o, q, best, h, f) && f < best) {
                best = f;
                hit = h;
                found = true;
            }
        });
    };
    BroadphaseRay<decltype(visit)> cb(q.from, q.to, visit);
    m.broadphase->rayTest(q.from, q.to, cb);
    // Done once for the winner instead of for each candidate.
    if (found) SetBody(m, hit);
    return found;
}

bool PhysicsWorld::RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                              TriggerMode triggers) {
    // Runs the full nearest-hit search and drops the hit, so it costs as much as Raycast.
    WorldHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int PhysicsWorld::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<WorldHit> out,
                                  float maxDistance, LayerMask mask, TriggerMode triggers) {
    Flush();
    const RayQuery q = MakeRay(origin, direction, maxDistance);
    if (!q.valid || out.empty()) return 0;
    Impl& m = *impl_;
    const QueryFilter qf{mask, triggers == TriggerMode::UseGlobal ? queriesHitTriggers_ : triggers == TriggerMode::Include};
    HitSink sink{out};
    auto visit = [&](const btCollisionObject* o) {
        ForEachCollider(m, o, qf, [&](ColliderRec& c, const btTransform& t) {
            WorldHit h;
            float f = 1.0f;
            // The limit stays at 1 for each collider, since farther hits are wanted too. A
            // collider gives at most one hit, its nearest, and the results are not sorted by
            // distance.
            if (RayCollider(c, t, o, q, 1.0f, h, f)) {
                SetBody(m, h);
                sink.Add(h);
            }
        });
    };
    BroadphaseRay<decltype(visit)> cb(q.from, q.to, visit);
    m.broadphase->rayTest(q.from, q.to, cb);
    return sink.count;
}

std::vector<WorldHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, TriggerMode triggers) {
    // One entry per collider record is enough, because a collider yields at most one hit; the
    // vector is then cut to the number found. The other All and Overlap methods returning vectors
    // rely on the same bound.
    std::vector<WorldHit> hits(impl_->colliders.size());
    hits.resize(static_cast<size_t>(RaycastNonAlloc(origin, direction, hits, maxDistance, mask, triggers)));
    return hits;
}

// ---------------------------------------------------------------- shape casts

namespace {

struct SweepQuery {
    btTransform from, to;
    Vec3 dir;
    float length = 0.0f;
    bool valid = false;
    // The shape's extents around its own centre, not a box in the world.
    btVector3 aabbMin, aabbMax;
};

SweepQuery MakeSweep(const btConvexShape& shape, const Vec3& origin, const Quat& rotation, const Vec3& direction,
                     float maxDistance) {
    SweepQuery q;
    q.dir = direction.Normalized();
    q.length = math::Min(maxDistance, kMaxQueryDistance);
    // Unlike a ray, a sweep of length 0 is valid: in All mode it still reports the colliders the
    // shape overlaps at its start.
    q.valid = q.dir.SqrLength() > 0.0f && q.length >= 0.0f && std::isfinite(origin.x) && std::isfinite(origin.y) &&
              std::isfinite(origin.z);
    q.from = btTransform(ToBt(rotation), ToBt(origin));
    // Both ends have the same rotation, so the shape slides without turning.
    q.to = btTransform(ToBt(rotation), ToBt(origin + q.dir * q.length));
    // Only the rotation is applied, since the broadphase adds these extents to the ray itself. A
    // sphere of radius 0.5 gives -0.5 to 0.5 on each axis, and Bullet may add a small margin.
    shape.getAabb(btTransform(ToBt(rotation)), q.aabbMin, q.aabbMax);
    return q;
}

// Nearest skips colliders the shape overlaps at its start; All reports them with distance 0.
enum class SweepMode { Nearest, All };

// Runs a sweep; Nearest writes the nearest hit to out[0] and returns 0 or 1.
int Sweep(PhysicsWorld::Impl& m, const btConvexShape& shape, const SweepQuery& q, const QueryFilter& qf,
          SweepMode mode, std::span<WorldHit> out) {
    // Past this point out[0] exists, which Nearest mode writes to directly.
    if (!q.valid || out.empty()) return 0;
    btCollisionObject query;
    // The setter takes a non-const pointer; the shape is only lent to this temporary object, which
    // is not added to the world.
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(q.from);
    HitSink sink{out};
    float best = 1.0f;
    bool found = false;
    auto visit = [&](const btCollisionObject* o) {
        ForEachCollider(m, o, qf, [&](ColliderRec& c, const btTransform& t) {
            // Checked before the sweep, because a shape that already overlaps has no meaningful
            // first contact. All records it with a zero point and the reversed direction as
            // normal, and either mode then leaves this collider.
            if (StartOverlap(m, query, c, t)) {
                if (mode == SweepMode::All) {
                    WorldHit h;
                    h.collider = c.Id();
                    h.distance = 0.0f;
                    h.point = Vec3{};
                    h.normal = -q.dir;
                    SetBody(m, h);
                    sink.Add(h);
                }
                return;
            }
            ChildSweep cb;
            // In Nearest mode the sweep stops at the best hit so far; in All mode each collider
            // gets the full length.
            cb.m_closestHitFraction = mode == SweepMode::Nearest ? best : 1.0f;
            btCollisionWorld::objectQuerySingle(&shape, q.from, q.to, const_cast<btCollisionObject*>(o),
                                                c.btShape.get(), t, cb, 0.0f);
            if (!cb.hit) return;
            WorldHit h;
            h.collider = c.Id();
            h.distance = cb.m_closestHitFraction * q.length;
            h.point = FromBt(cb.point);
            h.normal = FromBt(cb.normal).Normalized();
            h.triangleIndex = cb.triangle;
            SetBody(m, h);
            // All keeps one hit per collider in visiting order. Nearest replaces out[0] when the
            // new hit is closer, or when there was none yet.
            if (mode == SweepMode::All) {
                sink.Add(h);
            } else if (cb.m_closestHitFraction < best || !found) {
                best = cb.m_closestHitFraction;
                out[0] = h;
                found = true;
            }
        });
    };
    BroadphaseRay<decltype(visit)> cb(q.from.getOrigin(), q.to.getOrigin(), visit);
    // The centre's path widened by the extents picks the candidates; the callback tests their
    // exact shapes.
    m.broadphase->rayTest(q.from.getOrigin(), q.to.getOrigin(), cb, q.aabbMin, q.aabbMax);
    return mode == SweepMode::All ? sink.count : (found ? 1 : 0);
}

btBoxShape QueryBox(const Vec3& halfExtents) {
    // Negative half extents are taken by size, so (-1,2,1) is the same box as (1,2,1).
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    // Bullet keeps the outer size when the margin changes: a half extent of 1 stays 1, with no
    // rounding margin inside it.
    box.setMargin(0.0f);
    return box;
}

// A capsule along y between two sphere centres, and the pose that carries it there.
struct CapsuleQuery {
    btCapsuleShape shape;
    Vec3 center;
    Quat rotation;
    // Bullet's capsule height is the distance between the sphere centres, not the full length.
    // Points (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre (0,1,0) and a full length
    // of 3. Coinciding points have no direction, so the rotation stays identity and the capsule
    // acts as a sphere.
    CapsuleQuery(const Vec3& p1, const Vec3& p2, float radius)
        : shape(std::fabs(radius), (p2 - p1).Length()),
          center((p1 + p2) * 0.5f),
          rotation((p2 - p1).Length() > kNormalizeEpsilon ? Quat::Between(Vec3::Up(), p2 - p1) : Quat::Identity()) {}
};

}  // namespace

// Resolves the trigger mode into a local qf. It relies on parameters named mask and triggers and
// on the world's member, so it works inside PhysicsWorld methods that have both.
#define ENGINE_QUERY_FILTER                                                                           \
    const QueryFilter qf {                                                                            \
        mask, triggers == TriggerMode::UseGlobal ? queriesHitTriggers_ : triggers == TriggerMode::Include \
    }

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, WorldHit& hit,
                              float maxDistance, LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    hit = WorldHit{};
    btSphereShape shape(std::fabs(radius));
    // The single hit is passed as a span of length 1, so Sweep writes straight into the caller's
    // variable. On a miss it keeps the cleared value set above.
    return Sweep(*impl_, shape, MakeSweep(shape, origin, Quat::Identity(), direction, maxDistance), qf,
                 SweepMode::Nearest, std::span<WorldHit>(&hit, 1)) == 1;
}

int PhysicsWorld::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                     std::span<WorldHit> out, float maxDistance, LayerMask mask,
                                     TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    btSphereShape shape(std::fabs(radius));
    // Returns the number of entries written, which is at most the size of out.
    return Sweep(*impl_, shape, MakeSweep(shape, origin, Quat::Identity(), direction, maxDistance), qf,
                 SweepMode::All, out);
}

std::vector<WorldHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, LayerMask mask, TriggerMode triggers) {
    std::vector<WorldHit> hits(impl_->colliders.size());
    hits.resize(static_cast<size_t>(SphereCastNonAlloc(origin, radius, direction, hits, maxDistance, mask, triggers)));
    return hits;
}

bool PhysicsWorld::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, WorldHit& hit,
                           const Quat& orientation, float maxDistance, LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    hit = WorldHit{};
    btBoxShape shape = QueryBox(halfExtents);
    // The orientation is part of both end poses, so the box keeps it for the whole cast.
    return Sweep(*impl_, shape, MakeSweep(shape, center, orientation, direction, maxDistance), qf,
                 SweepMode::Nearest, std::span<WorldHit>(&hit, 1)) == 1;
}

int PhysicsWorld::BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                  std::span<WorldHit> out, const Quat& orientation, float maxDistance,
                                  LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    btBoxShape shape = QueryBox(halfExtents);
    return Sweep(*impl_, shape, MakeSweep(shape, center, orientation, direction, maxDistance), qf, SweepMode::All,
                 out);
}

std::vector<WorldHit> PhysicsWorld::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                                 const Quat& orientation, float maxDistance, LayerMask mask,
                                                 TriggerMode triggers) {
    std::vector<WorldHit> hits(impl_->colliders.size());
    hits.resize(static_cast<size_t>(
        BoxCastNonAlloc(center, halfExtents, direction, hits, orientation, maxDistance, mask, triggers)));
    return hits;
}

bool PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                               WorldHit& hit, float maxDistance, LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    hit = WorldHit{};
    // The shape lives in c, so c has to outlive the sweep; the cast moves the capsule's centre,
    // and point1 and point2 matter only for the start pose.
    CapsuleQuery c(point1, point2, radius);
    return Sweep(*impl_, c.shape, MakeSweep(c.shape, c.center, c.rotation, direction, maxDistance), qf,
                 SweepMode::Nearest, std::span<WorldHit>(&hit, 1)) == 1;
}

int PhysicsWorld::CapsuleCastNonAlloc(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                                      std::span<WorldHit> out, float maxDistance, LayerMask mask,
                                      TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    CapsuleQuery c(point1, point2, radius);
    return Sweep(*impl_, c.shape, MakeSweep(c.shape, c.center, c.rotation, direction, maxDistance), qf,
                 SweepMode::All, out);
}

std::vector<WorldHit> PhysicsWorld::CapsuleCastAll(const Vec3& point1, const Vec3& point2, float radius,
                                                     const Vec3& direction, float maxDistance, LayerMask mask,
                                                     TriggerMode triggers) {
    std::vector<WorldHit> hits(impl_->colliders.size());
    hits.resize(static_cast<size_t>(
        CapsuleCastNonAlloc(point1, point2, radius, direction, hits, maxDistance, mask, triggers)));
    return hits;
}

// ---------------------------------------------------------------- overlaps

namespace {

// Gathers distinct colliders from a contact test. Bullet reports contact points, often several for
// one pair, so a collider is marked with this query's stamp when first seen and skipped
// afterwards.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    PhysicsWorld::Impl& m;
    const btCollisionObject* query;
    QueryFilter qf;
    std::span<ColliderId> out;
    int count = 0;
    uint32_t stamp;

    OverlapCollector(PhysicsWorld::Impl& impl, const btCollisionObject* q, const QueryFilter& f,
                     std::span<ColliderId> o)
        : m(impl), query(q), qf(f), out(o) {
        // When the counter wraps to 0, old stamps could match new queries. They are all cleared
        // and counting restarts at 1, so 0 is not used by a query.
        if (++m.queryStamp == 0) {
            for (auto& c : m.colliders) c->queryStamp = 0;
            m.queryStamp = 1;
        }
        stamp = m.queryStamp;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const FilterInfo*>(o->getUserPointer());
        // Replaces Bullet's group check by the layer mask. It looks at the object's combined
        // layers; the exact layer and the trigger flag are checked per collider in
        // addSingleResult.
        return info != nullptr && (info->layers & qf.mask) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are near but still apart; those do not count as overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The query shape can be on either side of the pair, so the other side is the one to look
        // up.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        ColliderRec* c = PhysicsWorld::Impl::FromWrapper(other);
        if (c == nullptr || c->queryStamp == stamp || !Passes(*c, qf)) return 0;
        c->queryStamp = stamp;
        // Once the buffer is full, further colliders are not stored or counted, so the result does
        // not exceed its size.
        if (count < static_cast<int>(out.size())) out[count++] = c->Id();
        return 0;
    }
};

int Overlap(PhysicsWorld::Impl& m, btCollisionShape& shape, const btTransform& t, const QueryFilter& qf,
            std::span<ColliderId> out) {
    if (out.empty()) return 0;
    // A temporary object outside the world; contactTest runs it against the world's objects
    // without changing the simulation.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(t);
    OverlapCollector cb(m, &query, qf, out);
    m.world->contactTest(&query, cb);
    return cb.count;
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<ColliderId> out, LayerMask mask,
                                        TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    btSphereShape shape(std::fabs(radius));
    // A sphere looks the same in any orientation, so identity is enough.
    return Overlap(*impl_, shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), qf, out);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                    TriggerMode triggers) {
    std::vector<ColliderId> ids(impl_->colliders.size());
    ids.resize(static_cast<size_t>(OverlapSphereNonAlloc(center, radius, ids, mask, triggers)));
    return ids;
}

int PhysicsWorld::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<ColliderId> out,
                                     const Quat& orientation, LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    btBoxShape shape = QueryBox(halfExtents);
    return Overlap(*impl_, shape, btTransform(ToBt(orientation), ToBt(center)), qf, out);
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                 const Quat& orientation, LayerMask mask, TriggerMode triggers) {
    std::vector<ColliderId> ids(impl_->colliders.size());
    ids.resize(static_cast<size_t>(OverlapBoxNonAlloc(center, halfExtents, ids, orientation, mask, triggers)));
    return ids;
}

int PhysicsWorld::OverlapCapsuleNonAlloc(const Vec3& point1, const Vec3& point2, float radius,
                                         std::span<ColliderId> out, LayerMask mask, TriggerMode triggers) {
    Flush();
    ENGINE_QUERY_FILTER;
    // Uses the same conversion as the capsule cast, so the same two points and radius describe the
    // same capsule.
    CapsuleQuery c(point1, point2, radius);
    return Overlap(*impl_, c.shape, btTransform(ToBt(c.rotation), ToBt(c.center)), qf, out);
}

std::vector<ColliderId> PhysicsWorld::OverlapCapsule(const Vec3& point1, const Vec3& point2, float radius,
                                                     LayerMask mask, TriggerMode triggers) {
    std::vector<ColliderId> ids(impl_->colliders.size());
    ids.resize(static_cast<size_t>(OverlapCapsuleNonAlloc(point1, point2, radius, ids, mask, triggers)));
    return ids;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, TriggerMode triggers) {
    ColliderId first;
    // One slot is enough for a yes or no; the contact test still goes through the remaining
    // candidates.
    return OverlapSphereNonAlloc(center, radius, std::span<ColliderId>(&first, 1), mask, triggers) > 0;
}

#undef ENGINE_QUERY_FILTER

// ---------------------------------------------------------------- penetration

bool PhysicsWorld::ComputePenetration(ColliderId a, const Pose& poseA, ColliderId b, const Pose& poseB,
                                      Vec3& direction, float& distance) {
    Impl& m = *impl_;
    // Both outputs are cleared first, so they are zero when no penetration is found.
    direction = Vec3{};
    distance = 0.0f;
    const ColliderRec& ca = m.Get(a);
    const ColliderRec& cb = m.Get(b);
    // At least one side must be convex; two concave shapes give false.
    if (!ca.btShape->isConvex() && !cb.btShape->isConvex()) return false;
    btCollisionObject oa, ob;
    oa.setCollisionShape(ca.btShape.get());
    // The shapes are placed at the poses given by the caller, not where the colliders are now.
    oa.setWorldTransform(m.ShapeAt(ca, poseA));
    ob.setCollisionShape(cb.btShape.get());
    ob.setWorldTransform(m.ShapeAt(cb, poseB));
    Deepest result;
    result.self = &oa;
    m.world->contactPairTest(&oa, &ob, result);
    // Touching at depth 0 is not penetration, and neither is the large start value left when
    // nothing was reported. Two spheres of radius 1 whose centres are 1.5 apart have depth -0.5
    // and give distance 0.5.
    if (!(result.depth < 0.0f)) return false;
    direction = FromBt(result.normal).Normalized();
    distance = -result.depth;
    return direction.SqrLength() > 0.0f;
}

// ---------------------------------------------------------------- bounds and closest points

Aabb PhysicsWorld::Bounds(ColliderId id) const {
    // The method is const to callers, but pending changes must be applied before the pose is read.
    const_cast<PhysicsWorld*>(this)->Flush();
    const Impl& m = *impl_;
    const ColliderRec& c = m.Get(id);
    const btTransform t = m.ShapeWorld(c);
    const btMatrix3x3& basis = t.getBasis();
    const Vec3 origin = FromBt(t.getOrigin());
    const btCollisionShape* s = c.btShape.get();
    auto fromHalf = [&](const btVector3& half) {
        // The absolute rotation times the half extents gives the half size of the enclosing box. A
        // cube of half extent 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        // Aabb takes the full size, hence the doubling.
        const btMatrix3x3 a = basis.absolute();
        return Aabb(origin, FromBt(a * half) * 2.0f);
    };
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: return fromHalf(static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin());
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            return Aabb(origin, Vec3(r, r, r) * 2.0f);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(s);
            // The inner segment's half vector plus the radius on each axis. Half height 1 and
            // radius 0.5, tilted 45 degrees between x and y, give half sizes of about 1.207, 1.207
            // and 0.5.
            const btVector3 axis = basis.getColumn(cap->getUpAxis()) * cap->getHalfHeight();
            const Vec3 e = FromBt(axis.absolute()) + Vec3(cap->getRadius(), cap->getRadius(), cap->getRadius());
            return Aabb(origin, e * 2.0f);
        }
        default: break;
    }
    // Without vertices the loop below would leave the infinite start values, so an empty mesh gets
    // a box of size zero at its origin.
    if (c.shape.mesh == nullptr || c.shape.mesh->vertices.empty()) return Aabb(origin, Vec3{});
    Vec3 mn = Vec3::PositiveInfinity(), mx = Vec3::NegativeInfinity();
    for (const Vec3& v : c.shape.mesh->vertices) {
        // Goes through the scaled source vertices, so the box fits the mesh tightly in its present
        // pose, at a cost that grows with the vertex count.
        const Vec3 w = FromBt(t * ToBt(Vec3::Scale(v, c.scale)));
        mn = Vec3::Min(mn, w);
        mx = Vec3::Max(mx, w);
    }
    return Aabb::FromMinMax(mn, mx);
}

Vec3 PhysicsWorld::Center(ColliderId id) const {
    const ColliderRec& c = impl_->Get(id);
    // A mesh's origin need not be at its middle, so the centre of its bounds is used; for other
    // kinds the shape's origin serves.
    if (c.shape.kind == ColliderKind::Mesh) return Bounds(id).center;
    const_cast<PhysicsWorld*>(this)->Flush();
    return FromBt(impl_->ShapeWorld(c).getOrigin());
}

Vec3 PhysicsWorld::ClosestPointOnBounds(ColliderId id, const Vec3& p) const { return Bounds(id).ClosestPoint(p); }

Vec3 PhysicsWorld::ClosestPoint(ColliderId id, const Vec3& p) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    const Impl& m = *impl_;
    const ColliderRec& c = m.Get(id);
    const btTransform t = m.ShapeWorld(c);
    const btCollisionShape* s = c.btShape.get();
    const btVector3 bp = ToBt(p);
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            btVector3 local = t.invXform(bp);
            // Clamping in the box's own space also covers points inside, which stay unchanged.
            // With half extents of 1, (3,0.5,0) becomes (1,0.5,0).
            for (int i = 0; i < 3; ++i) local[i] = btClamped(local[i], -h[i], h[i]);
            return FromBt(t * local);
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            const btVector3 d = bp - t.getOrigin();
            // A point inside is its own closest point. Returning here also keeps a point at the
            // exact centre from being normalised as a zero vector.
            if (d.length2() <= r * r) return p;
            return FromBt(t.getOrigin() + d.normalized() * r);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(s);
            const btVector3 local = t.invXform(bp);
            btVector3 q(0, 0, 0);
            const int axis = cap->getUpAxis();
            // Finds the nearest point on the inner segment first, then steps out from it by the
            // radius, as PointInside does for its test.
            q[axis] = btClamped(local[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            const btVector3 d = local - q;
            const float r = cap->getRadius();
            if (d.length2() <= r * r) return p;
            return FromBt(t * (q + d.normalized() * r));
        }
        default: break;
    }
    if (s->isConvex()) {
        btGjkEpaSolver2::sResults res;
        const btScalar d = btGjkEpaSolver2::SignedDistance(bp, 0.0f, static_cast<const btConvexShape*>(s), t, res);
        // An infinite distance means the solver found no answer; the point itself is returned
        // then, as for a point inside.
        if (d <= 0.0f || d == SIMD_INFINITY) return p;
        // The first witness is the point on the collider's shape, already in world space.
        return FromBt(res.witnesses[0]);
    }
    // For concave meshes the answer is the closest point on the bounding box, which need not lie
    // on the mesh.
    return ClosestPointOnBounds(id, p);
}

}  // namespace engine
