#pragma once
// A sphere in world space.
#include "platform/math/Bounds.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Transform;
class SphereCollider;
}

namespace Framework {

class Sphere3 {
public:
    ENGINE_TYPE(Sphere3, engine::NoBase, "Framework.Sphere3");

    Sphere3() = default;
    // The radius is stored as its absolute value.
    Sphere3(const engine::Vec3& center, float radius);
    explicit Sphere3(const engine::BoundSphere& sphere) : _center(sphere.position), _radius(sphere.radius) {}
    // A sphere collider of local `center` and `radius` on `transform`, in world space: the
    // radius grows with the largest absolute scale component.
    static Sphere3 FromSphereCollider(const engine::Transform& transform, const engine::Vec3& center, float radius);
    static Sphere3 FromSphereCollider(const engine::SphereCollider& collider);

    const engine::Vec3& Center() const { return _center; }
    float Radius() const { return _radius; }
    void SetCenter(const engine::Vec3& center) { _center = center; }
    // Stored unchanged, sign included.
    void SetRadius(float radius) { _radius = radius; }

    float DistanceTo(const engine::Vec3& point) const;
    bool ContainsPoint(const engine::Vec3& point) const;
    engine::Vec3 ClosestPoint(const engine::Vec3& point) const;

private:
    engine::Vec3 _center;
    float _radius = 0;
};

}  // namespace Framework
