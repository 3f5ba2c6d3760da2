/*
 * Builds oriented boxes from matrices, transforms and colliders, and answers point queries about
 * them. The stored state is centre, rotation and full dimensions; AsMatrix turns these into the
 * map from the cube [-1, 1]^3 to the world. TransformPoint applies that map and
 * InverseTransformPoint undoes it, and containment, closest point and random sampling are built on
 * these two. Full dimensions are therefore halved wherever local coordinates are used.
 */
#include "framework/math/Box3.h"

#include "framework/math/MatrixExtensions.h"
#include "framework/math/QuaternionExtensions.h"
#include "framework/math/RandomUtils.h"
#include "framework/math/VectorExtensions.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Framework {

using engine::Vec3;
namespace Q = QuaternionExtensions;

// The scale of such a matrix is a half size, so a scale of 3 gives a dimension of 6. AsMatrix
// halves it again, and the two must stay in step.
Box3::Box3(const engine::Mat4& matrix)
    : _center(MatrixExtensions::GetTranslation(matrix)),
      _rotation(MatrixExtensions::GetRotation(matrix)),
      _dimensions(MatrixExtensions::GetScale(matrix) * 2.0f) {}

// No doubling here: the local cube has side 1, so the world scale already is the full size.
Box3::Box3(const engine::Transform& transform)
    : _center(transform.Position()), _rotation(transform.Rotation()), _dimensions(transform.WorldScale()) {}

Box3 Box3::FromBoxCollider(const engine::BoxCollider& collider) {
    return FromBoxCollider(collider.GetTransform(), collider.CenterOffset(), collider.Size());
}

// The centre goes through the whole transform, but the size takes only its scale: size (1, 2, 1)
// under scale (2, 2, 2) becomes (2, 4, 2).
Box3 Box3::FromBoxCollider(const engine::Transform& transform, const Vec3& center, const Vec3& size) {
    return Box3(transform.LocalToWorldPoint(center), transform.Rotation(),
                VectorExtensions::MultiplyComponentWise(transform.WorldScale(), size));
}

engine::Mat4 Box3::AsMatrix() const { return engine::Mat4::TRS(_center, _rotation, _dimensions / 2.0f); }

// The face positions follow the sign of the dimensions, while the direction methods below use the
// rotation alone. With a negative z dimension this point lies on the opposite side of the centre.
Vec3 Box3::ForwardFacePosition() const { return _center + _rotation * Vec3(0, 0, _dimensions.z / 2.0f); }
Vec3 Box3::BackFacePosition() const { return _center + _rotation * Vec3(0, 0, -_dimensions.z / 2.0f); }
Vec3 Box3::LeftFacePosition() const { return _center + _rotation * Vec3(-_dimensions.x / 2.0f, 0, 0); }
Vec3 Box3::RightFacePosition() const { return _center + _rotation * Vec3(_dimensions.x / 2.0f, 0, 0); }
Vec3 Box3::TopFacePosition() const { return _center + _rotation * Vec3(0, _dimensions.y / 2.0f, 0); }
Vec3 Box3::BottomFacePosition() const { return _center + _rotation * Vec3(0, -_dimensions.y / 2.0f, 0); }

Vec3 Box3::ForwardDirection() const { return Q::GetForwardVector(_rotation); }
Vec3 Box3::BackDirection() const { return Q::GetBackVector(_rotation); }
Vec3 Box3::LeftDirection() const { return Q::GetLeftVector(_rotation); }
Vec3 Box3::RightDirection() const { return Q::GetRightVector(_rotation); }
Vec3 Box3::UpDirection() const { return Q::GetUpVector(_rotation); }
Vec3 Box3::DownDirection() const { return Q::GetDownVector(_rotation); }

std::array<Vec3, 8> Box3::GetCorners() const {
    const engine::Mat4 m = AsMatrix();
    return {m.MulAffine({-1, -1, 1}), m.MulAffine({1, -1, 1}), m.MulAffine({1, -1, -1}), m.MulAffine({-1, -1, -1}),
            m.MulAffine({-1, 1, 1}),  m.MulAffine({1, 1, 1}),  m.MulAffine({1, 1, -1}),  m.MulAffine({-1, 1, -1})};
}

Vec3 Box3::TransformPoint(const Vec3& localPoint) const { return AsMatrix().MulAffine(localPoint); }

Vec3 Box3::InverseTransformPoint(const Vec3& point) const {
    const engine::Mat4 m = AsMatrix();
    // One zero dimension makes the determinant 0, and the matrix then has no inverse.
    if (m.Determinant() != 0.0f) return m.Inverse().MulAffine(point);
    // A flat box: measure along its axes directly.
    const Vec3 offset = _rotation.Inverse() * (point - _center);
    Vec3 local;
    for (int i = 0; i < 3; ++i) {
        const float extent = _dimensions[i] / 2.0f;
        // An extent of 2 and an offset of 1 give 0.5. With a zero extent, the infinite result
        // makes ContainsPoint reject the point, while ClosestPoint clamps it to 1 or -1, which the
        // zero scale brings back onto the plane.
        if (extent != 0.0f)
            local[i] = offset[i] / extent;
        else
            local[i] = offset[i] == 0.0f ? 0.0f : engine::math::Sign(offset[i]) * engine::math::kInfinity;
    }
    return local;
}

bool Box3::ContainsPoint(const Vec3& point) const {
    const Vec3 p = InverseTransformPoint(point);
    return p.x >= -1.0f && p.x <= 1.0f && p.y >= -1.0f && p.y <= 1.0f && p.z >= -1.0f && p.z <= 1.0f;
}

// Clamping each local axis separately finds the nearest point because the box's axes are
// perpendicular.
Vec3 Box3::ClosestPoint(const Vec3& point) const {
    const Vec3 p = InverseTransformPoint(point);
    return TransformPoint({engine::math::Clamp(p.x, -1.0f, 1.0f), engine::math::Clamp(p.y, -1.0f, 1.0f),
                           engine::math::Clamp(p.z, -1.0f, 1.0f)});
}

void Box3::PrepareForWrite() {
    if (Q::IsValid(_rotation)) return;
    // Runs only once the rotation has proved invalid. Dimensions of (2, 2, 2) with an invalid
    // rotation are kept, and just the rotation is replaced.
    if (engine::ApproxEqual(_dimensions, Vec3::Zero())) _dimensions = Vec3::One();
    _rotation = engine::Quat::Identity();
}

// The map from cube to box is linear, so an even spread in the cube stays even over the box's
// volume. Each call takes three draws, in x, y, z order.
Vec3 RandomUtils::InsideBox(const Box3& box) {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    return box.TransformPoint({x, y, z});
}

ENGINE_DESCRIBE(Box3) {
    ENGINE_FIELD(_center);
    ENGINE_FIELD(_rotation);
    ENGINE_FIELD(_dimensions);
}

}  // namespace Framework
