#pragma once
// An oriented box in world space: a centre, a rotation and full dimensions. Every query
// works in box-local space, where the box is the cube [-1, 1]^3 under AsMatrix.
#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Transform;
class BoxCollider;
}

namespace Framework {

class Box3 {
public:
    ENGINE_TYPE(Box3, engine::NoBase, "Framework.Box3");

    // All fields zero (a stored box becomes a unit box when written; see PrepareForWrite).
    Box3() : _rotation(0, 0, 0, 0) {}
    Box3(const engine::Vec3& center, const engine::Quat& rotation, const engine::Vec3& dimensions)
        : _center(center), _rotation(rotation), _dimensions(dimensions) {}
    Box3(const engine::Vec3& center, const engine::Vec3& dimensions)
        : _center(center), _rotation(engine::Quat::Identity()), _dimensions(dimensions) {}
    // Translation, rotation and twice the scale of a translation-rotation-scale matrix.
    explicit Box3(const engine::Mat4& matrix);
    // The transform's local cube [-0.5, 0.5]^3 in world space.
    explicit Box3(const engine::Transform& transform);
    explicit Box3(const engine::Aabb& bounds)
        : _center(bounds.center), _rotation(engine::Quat::Identity()), _dimensions(bounds.extents * 2.0f) {}
    // A box collider of local `center` and `size` on `transform`, read in world space
    // (a negative scale gives a negative dimension).
    static Box3 FromBoxCollider(const engine::Transform& transform, const engine::Vec3& center,
                                const engine::Vec3& size);
    static Box3 FromBoxCollider(const engine::BoxCollider& collider);

    // Rebuilt on every call.
    engine::Mat4 AsMatrix() const;
    const engine::Vec3& Center() const { return _center; }
    const engine::Quat& Rotation() const { return _rotation; }
    const engine::Vec3& Dimensions() const { return _dimensions; }
    void SetCenter(const engine::Vec3& center) { _center = center; }
    void SetRotation(const engine::Quat& rotation) { _rotation = rotation; }
    void SetDimensions(const engine::Vec3& dimensions) { _dimensions = dimensions; }
    engine::Vec3 Extents() const { return _dimensions / 2.0f; }
    void SetExtents(const engine::Vec3& extents) { _dimensions = extents * 2.0f; }
    // Sign included.
    float Volume() const { return _dimensions.x * _dimensions.y * _dimensions.z; }

    engine::Vec3 ForwardFacePosition() const;
    engine::Vec3 BackFacePosition() const;
    engine::Vec3 LeftFacePosition() const;
    engine::Vec3 RightFacePosition() const;
    engine::Vec3 TopFacePosition() const;
    engine::Vec3 BottomFacePosition() const;

    engine::Vec3 ForwardDirection() const;
    engine::Vec3 BackDirection() const;
    engine::Vec3 LeftDirection() const;
    engine::Vec3 RightDirection() const;
    engine::Vec3 UpDirection() const;
    engine::Vec3 DownDirection() const;

    // The bottom face (-x, +z), (+x, +z), (+x, -z), (-x, -z), then the top face likewise.
    std::array<engine::Vec3, 8> GetCorners() const;
    // Box-local to world: (1, 1, 1) is a corner.
    engine::Vec3 TransformPoint(const engine::Vec3& localPoint) const;
    // World to box-local. Along a zero dimension, points on the box's plane map to 0 and
    // all others to an infinite coordinate.
    engine::Vec3 InverseTransformPoint(const engine::Vec3& point) const;
    // Bounds included.
    bool ContainsPoint(const engine::Vec3& point) const;
    engine::Vec3 ClosestPoint(const engine::Vec3& point) const;

    // Before the box is stored: an invalid rotation becomes identity, and with it zero
    // dimensions become (1, 1, 1). A valid rotation leaves the box untouched.
    void PrepareForWrite();

private:
    engine::Vec3 _center;
    engine::Quat _rotation;
    engine::Vec3 _dimensions;
};

}  // namespace Framework
