/*
 * Reads directions off rotations and builds new rotations from old ones: combined, limited,
 * mirrored or split about an axis. All functions are stateless, and apart from Normalized and
 * IsValid they expect unit quaternions. The product order matters throughout: in q * rotation,
 * rotation acts first, and SubtractRotation undoes AddRotation for the same argument.
 */
#include "framework/math/QuaternionExtensions.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace Framework::QuaternionExtensions {

namespace m = engine::math;

Vec3 GetForwardVector(const Quat& q) { return q * Vec3{0, 0, 1}; }
Vec3 GetBackVector(const Quat& q) { return q * Vec3{0, 0, -1}; }
Vec3 GetUpVector(const Quat& q) { return q * Vec3{0, 1, 0}; }
Vec3 GetDownVector(const Quat& q) { return q * Vec3{0, -1, 0}; }
Vec3 GetRightVector(const Quat& q) { return q * Vec3{1, 0, 0}; }
Vec3 GetLeftVector(const Quat& q) { return q * Vec3{-1, 0, 0}; }

Quat Normalized(const Quat& q) {
    const float length = m::Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Inverse(const Quat& q) { return q.Inverse(); }
Quat AddRotation(const Quat& q, const Quat& rotation) { return q * rotation; }
Quat SubtractRotation(const Quat& q, const Quat& rotation) { return q * rotation.Inverse(); }

bool IsValid(const Quat& q) {
    if (std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w)) return false;
    return m::NearlyEqual(m::Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0f);
}

// The vector part of a unit quaternion has length sin(angle / 2), so squared sines are compared. A
// 90 degree turn about y limited to 60 degrees has s = 0.5 against 0.25, giving y = 0.5 and w =
// 0.866. `angle` should lie in 0 to pi, where the sine of its half still rises.
Quat Constrain(const Quat& q, float angle) {
    const float a = m::Sin(angle * 0.5f);
    const float s = q.x * q.x + q.y * q.y + q.z * q.z;
    if (s <= a * a) return q;
    const Vec3 v = Vec3{q.x, q.y, q.z}.Normalized() * a;
    const float w = m::Sqrt(1.0f - a * a) * (q.w >= 0.0f ? 1.0f : -1.0f);
    return {v.x, v.y, v.z, w};
}

Quat Reflect(const Quat& rotation, const Vec3& normal) {
    const auto mirror = [&normal](const Vec3& v) { return v - normal * (2.0f * Vec3::Dot(normal, v)); };
    return Quat::LookAlong(mirror(rotation * Vec3{0, 0, 1}), mirror(rotation * Vec3{0, 1, 0}));
}

void Decompose(const Quat& q, const Vec3& direction, Quat& swing, Quat& twist) {
    const Vec3 p = Vec3::Project(Vec3{q.x, q.y, q.z}, direction);
    const float length = m::Sqrt(p.x * p.x + p.y * p.y + p.z * p.z + q.w * q.w);
    // Length is near zero for a half turn about an axis perpendicular to `direction`; the twist is
    // then undefined, so identity leaves all of q in the swing.
    twist = length < m::kEpsilon ? Quat::Identity() : Quat{p.x / length, p.y / length, p.z / length, q.w / length};
    swing = q * twist.Inverse();
}

}  // namespace Framework::QuaternionExtensions
