#pragma once
// A capsule in world space: a segment along forward of the rotation, swept by a sphere.
// The length is that of the inner segment between the cap centres.
#include "framework/math/Sphere3.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Transform;
class CapsuleCollider;
}

namespace Framework {

class Capsule3 {
public:
    ENGINE_TYPE(Capsule3, engine::NoBase, "Framework.Capsule3");

    Capsule3() = default;
    // Length and radius are stored as absolute values.
    Capsule3(const engine::Vec3& center, const engine::Quat& rotation, float length, float radius);
    // The two points become the cap centres.
    Capsule3(const engine::Vec3& startPoint, const engine::Vec3& endPoint, float radius);
    // Centred at startPoint + direction * |length| / 2; the direction is not normalised.
    Capsule3(const engine::Vec3& startPoint, const engine::Vec3& direction, float length, float radius);
    // A capsule collider of local `center`, `radius`, `height` and axis `direction`
    // (0 = x, 1 = y, otherwise z) on `transform`, in world space.
    static Capsule3 FromCapsuleCollider(const engine::Transform& transform, const engine::Vec3& center, float radius,
                                        float height, int direction);
    static Capsule3 FromCapsuleCollider(const engine::CapsuleCollider& collider);

    const engine::Vec3& Center() const { return _center; }
    const engine::Quat& Rotation() const { return _rotation; }
    float Length() const { return _length; }
    float Radius() const { return _radius; }
    engine::Vec3 Direction() const;
    engine::Vec3 InnerStartPoint() const;
    engine::Vec3 InnerEndPoint() const;
    engine::Vec3 OuterStartPoint() const;
    engine::Vec3 OuterEndPoint() const;
    Sphere3 StartSphere() const { return Sphere3(InnerStartPoint(), _radius); }
    Sphere3 EndSphere() const { return Sphere3(InnerEndPoint(), _radius); }

    float DistanceTo(const engine::Vec3& point) const;
    bool ContainsPoint(const engine::Vec3& point) const;
    engine::Vec3 ClosestPoint(const engine::Vec3& point) const;

private:
    engine::Vec3 NearestOnSegment(const engine::Vec3& point) const;

    engine::Vec3 _center;
    engine::Quat _rotation;
    float _length = 0;
    float _radius = 0;
};

}  // namespace Framework
