#pragma once
// ColliderExtensions: questions about one collider (centre, bounding sphere, point
// containment, overlaps, penetration) and per-pair collision ignoring. PhysicsUtils: ray
// casts that skip colliders, casts between points, fans of rays, the collision-matrix mask
// and the nearest component in a sphere.
//
// Collider kinds are told apart by exact type: box, sphere, capsule and mesh; any other kind
// raises NotImplemented. A mesh collider contains a point when the point lies in its world
// box and a sphere of radius kMeshProbeRadius there, on the collider's own layer, touches it
// (so points deep inside a closed mesh, away from its surface, are not contained).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

class ColliderExtensions {
public:
    static constexpr float kMeshProbeRadius = 1e-4f;

    static engine::Vec3 GetCenter(const engine::Collider& collider);
    static engine::Vec3 GetCenter(const engine::BoxCollider& collider);
    static engine::Vec3 GetCenter(const engine::SphereCollider& collider);
    static engine::Vec3 GetCenter(const engine::CapsuleCollider& collider);
    static engine::Vec3 GetCenter(const engine::MeshCollider& collider);

    static engine::BoundSphere GetBoundingSphere(const engine::Collider& collider);

    static bool ContainsPoint(const engine::Collider& collider, const engine::Vec3& point);
    static bool ContainsPoint(const engine::BoxCollider& collider, const engine::Vec3& point);
    static bool ContainsPoint(const engine::SphereCollider& collider, const engine::Vec3& point);
    static bool ContainsPoint(const engine::CapsuleCollider& collider, const engine::Vec3& point);
    static bool ContainsPoint(const engine::MeshCollider& collider, const engine::Vec3& point);

    // The colliders overlapping this one, itself left out.
    static std::vector<engine::Collider*> GetIntersectingColliders(engine::Collider& collider);
    static std::vector<engine::Collider*> GetIntersectingColliders(engine::BoxCollider& collider);
    static std::vector<engine::Collider*> GetIntersectingColliders(engine::SphereCollider& collider);
    static std::vector<engine::Collider*> GetIntersectingColliders(engine::CapsuleCollider& collider);
    static std::vector<engine::Collider*> GetIntersectingColliders(engine::MeshCollider& collider);

    // Both at their current world poses.
    static bool IsColliding(engine::Collider& collider, engine::Collider& otherCollider);
    static bool ComputePenetration(engine::Collider& collider, engine::Collider& otherCollider, float& distance,
                                   engine::Vec3& direction);

    // Every pair of present entries; absent (destroyed) ones are passed over.
    static void IgnoreCollisions(std::span<const engine::Ref<engine::Collider>> colliders,
                                 std::span<const engine::Ref<engine::Collider>> otherColliders, bool ignore = true);
    static void IgnoreCollisions(std::span<const engine::Ref<engine::Collider>> colliders,
                                 const engine::Ref<engine::Collider>& otherCollider, bool ignore = true);
    static void IgnoreCollisions(const engine::Ref<engine::Collider>& collider,
                                 std::span<const engine::Ref<engine::Collider>> otherColliders, bool ignore = true);
    static void IgnoreCollisions(engine::Collider& collider, engine::Collider& otherCollider, bool ignore = true);

    static int32_t GetColliderLayer(const engine::Collision& collision);
    static const std::string& GetColliderLayerName(const engine::Collision& collision);
};

class PhysicsUtils {
public:
    static constexpr int kRaycastBufferSize = 100;

    // The nearest hit not on the ignored collider(s); equal distances keep the first listed.
    // Shares one buffer of 100 hits: not re-entrant, main thread only.
    static bool RaycastIgnoring(const engine::Vec3& origin, const engine::Vec3& direction, engine::RaycastHit& hit,
                                float maxDistance, int32_t layerMask, const engine::Collider* ignoreCollider);
    static bool RaycastIgnoring(const engine::Vec3& origin, const engine::Vec3& direction, engine::RaycastHit& hit,
                                float maxDistance, int32_t layerMask,
                                std::span<engine::Collider* const> ignoreColliders);

    // From `from` toward `to`, as long as their distance.
    static bool Raycast(const engine::Vec3& from, const engine::Vec3& to, int32_t layerMask);
    static std::vector<engine::RaycastHit> RaycastAll(const engine::Vec3& from, const engine::Vec3& to,
                                                      int32_t layerMask);

    // rays + 1 rays from -angle/2 to +angle/2 about the normal; none for a negative count, and
    // for 0 rays one ray along the direction.
    static std::vector<engine::RaycastHit> FanCast(const engine::Vec3& origin, const engine::Vec3& direction,
                                                   const engine::Vec3& normal, float angle, float distance,
                                                   int32_t rays, int32_t layerMask);

    // The layers whose collisions with `layer` the layer matrix keeps.
    static uint32_t GetCollisionMatrixMask(int32_t layer);

    template <class T>
    static T* GetNearestInSphere(const engine::Vec3& point, float radius, int32_t layermask) {
        return GetNearestInSphereWhen<T>(point, radius, layermask, nullptr);
    }
    // The nearest T found on the overlapping colliders' objects or their ancestors.
    template <class T>
    static T* GetNearestInSphereWhen(const engine::Vec3& point, float radius, int32_t layermask,
                                     const std::function<bool(T&)>& filter) {
        T* best = nullptr;
        float bestDistance = engine::math::kInfinity;
        for (engine::Collider* c : engine::Physics::OverlapSphere(point, radius, static_cast<uint32_t>(layermask))) {
            T* t = c->Owner().FindInParents<T>();
            if (!t || (filter && !filter(*t))) continue;
            const float d = (t->GetTransform().Position() - point).SqrLength();
            if (d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
        return best;
    }

private:
    template <class Skip>
    static bool NearestHit(const engine::Vec3& origin, const engine::Vec3& direction, engine::RaycastHit& hit,
                           float maxDistance, int32_t layerMask, const Skip& skip);
    static std::unique_ptr<std::array<engine::RaycastHit, kRaycastBufferSize>> _raycastResults;
};

}  // namespace Framework
