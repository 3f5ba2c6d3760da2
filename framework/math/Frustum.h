#pragma once
// The view volume of a perspective camera: six planes whose normals point inwards and the
// eight corners of the near and far rectangles.
#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace engine {
class Camera;
}

namespace Framework {

class Frustum {
public:
    Frustum() = default;
    // fieldOfView is the full vertical angle in degrees; aspectRatio is width / height.
    Frustum(const engine::Vec3& position, const engine::Quat& rotation, float nearClipDistance, float farClipDistance,
            float fieldOfView, float aspectRatio);
    // The camera's view volume at its world pose.
    explicit Frustum(const engine::Camera& camera);

    const engine::Plane& FarPlane() const { return _farPlane; }
    const engine::Plane& NearPlane() const { return _nearPlane; }
    const engine::Plane& LeftPlane() const { return _leftPlane; }
    const engine::Plane& RightPlane() const { return _rightPlane; }
    const engine::Plane& TopPlane() const { return _topPlane; }
    const engine::Plane& BottomPlane() const { return _bottomPlane; }

    const engine::Vec3& FarTopLeftCorner() const { return _farTopLeftCorner; }
    const engine::Vec3& FarTopRightCorner() const { return _farTopRightCorner; }
    const engine::Vec3& FarBottomLeftCorner() const { return _farBottomLeftCorner; }
    const engine::Vec3& FarBottomRightCorner() const { return _farBottomRightCorner; }
    const engine::Vec3& NearTopLeftCorner() const { return _nearTopLeftCorner; }
    const engine::Vec3& NearTopRightCorner() const { return _nearTopRightCorner; }
    const engine::Vec3& NearBottomLeftCorner() const { return _nearBottomLeftCorner; }
    const engine::Vec3& NearBottomRightCorner() const { return _nearBottomRightCorner; }

    // From each near corner towards the far corner of the same name.
    engine::Ray TopLeftRay() const { return engine::Ray(_nearTopLeftCorner, _farTopLeftCorner - _nearTopLeftCorner); }
    engine::Ray TopRightRay() const {
        return engine::Ray(_nearTopRightCorner, _farTopRightCorner - _nearTopRightCorner);
    }
    engine::Ray BottomLeftRay() const {
        return engine::Ray(_nearBottomLeftCorner, _farBottomLeftCorner - _nearBottomLeftCorner);
    }
    engine::Ray BottomRightRay() const {
        return engine::Ray(_nearBottomRightCorner, _farBottomRightCorner - _nearBottomRightCorner);
    }

    // A positive tolerance grows the volume by that distance on every side.
    bool ContainsPoint(const engine::Vec3& point, float tolerance) const;
    // All eight corners of the bounds.
    bool ContainsBounds(const engine::Aabb& bounds, float tolerance) const;
    // Negative inside (minus the distance to the nearest face), positive outside.
    float GetSignedDistanceToPoint(const engine::Vec3& point) const;
    // Where the four edge rays meet the plane. When any ray misses, false with all four
    // points zero.
    bool IntersectsPlane(const engine::Plane& plane, engine::Vec3& bottomLeftIntersection,
                         engine::Vec3& topLeftIntersection, engine::Vec3& bottomRightIntersection,
                         engine::Vec3& topRightIntersection) const;

private:
    engine::Plane _farPlane;
    engine::Plane _nearPlane;
    engine::Plane _leftPlane;
    engine::Plane _rightPlane;
    engine::Plane _topPlane;
    engine::Plane _bottomPlane;
    engine::Vec3 _farTopLeftCorner;
    engine::Vec3 _farTopRightCorner;
    engine::Vec3 _farBottomLeftCorner;
    engine::Vec3 _farBottomRightCorner;
    engine::Vec3 _nearTopLeftCorner;
    engine::Vec3 _nearTopRightCorner;
    engine::Vec3 _nearBottomLeftCorner;
    engine::Vec3 _nearBottomRightCorner;
};

}  // namespace Framework
