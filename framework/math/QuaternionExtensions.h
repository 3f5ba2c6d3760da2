#pragma once
// Small operations on rotations, called as QuaternionExtensions::GetUpVector(rotation).
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Framework::QuaternionExtensions {

using engine::Quat;
using engine::Vec3;

// The rotation applied to the six unit axes.
Vec3 GetForwardVector(const Quat& q);
Vec3 GetBackVector(const Quat& q);
Vec3 GetUpVector(const Quat& q);
Vec3 GetDownVector(const Quat& q);
Vec3 GetRightVector(const Quat& q);
Vec3 GetLeftVector(const Quat& q);

// Each component divided by the length; a zero quaternion gives NaN components.
Quat Normalized(const Quat& q);
Quat Inverse(const Quat& q);
// q * rotation.
Quat AddRotation(const Quat& q, const Quat& rotation);
// q * inverse(rotation).
Quat SubtractRotation(const Quat& q, const Quat& rotation);
// No NaN component and a length approximately 1.
bool IsValid(const Quat& q);
// Limits a unit rotation's angle to `angle` radians, keeping its axis.
Quat Constrain(const Quat& quaternion, float angle);
// The mirror image of a rotation in the plane through the origin with the given normal.
Quat Reflect(const Quat& rotation, const Vec3& normal);
// Splits q into swing * twist, where twist turns about `direction` only.
void Decompose(const Quat& quaternion, const Vec3& direction, Quat& swing, Quat& twist);

}  // namespace Framework::QuaternionExtensions
