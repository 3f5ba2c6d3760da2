#pragma once
// Rotations as unit quaternions (x, y, z, w). Left-handed: a positive angle turns +z toward
// +x about +y, +z toward -y about +x and +x toward +y about +z. `a * b` applies b first.
// Euler angles in degrees are applied roll (z), then pitch (x), then yaw (y).
#include "platform/math/Vec.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    constexpr Quat operator*(const Quat& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v (q v q^-1 for a unit quaternion).
    constexpr Vec3 operator*(const Vec3& v) const {
        // t = 2 * cross(q.xyz, v); v' = v + w * t + cross(q.xyz, t)
        const float tx = 2.0f * (y * v.z - z * v.y);
        const float ty = 2.0f * (z * v.x - x * v.z);
        const float tz = 2.0f * (x * v.y - y * v.x);
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                v.z + w * tz + (x * ty - y * tx)};
    }
    Quat& operator*=(const Quat& b) { return *this = *this * b; }
    friend constexpr bool operator==(const Quat&, const Quat&) = default;

    static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    // Conjugate divided by the squared norm.
    Quat Inverse() const;
    static Quat Inverse(const Quat& q) { return q.Inverse(); }
    Quat Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Degrees. Ry(y) * Rx(x) * Rz(z).
    static Quat FromEuler(float x, float y, float z);
    static Quat FromEuler(const Vec3& degrees) { return FromEuler(degrees.x, degrees.y, degrees.z); }
    // Degrees, each in [0, 360).
    Vec3 ToEuler() const;
    // Degrees about a normalised axis; a zero axis gives identity.
    static Quat FromAxisAngle(const Vec3& axis, float degrees);
    // Angle in degrees and unit axis.
    void ToAxisAngle(float& degrees, Vec3& axis) const;

    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat LerpUnclamped(const Quat& a, const Quat& b, float t);
    // Turns `from` towards `to` by at most maxDegrees.
    static Quat TurnToward(const Quat& from, const Quat& to, float maxDegrees);
    // Forward exactly along f; right = normalise(up x f). When f is parallel to up,
    // Between(+z, f). A zero f gives identity.
    static Quat LookAlong(const Vec3& forward, const Vec3& up = Vec3::Up());
    // Shortest rotation from one direction to another; opposite directions turn 180 degrees
    // about an axis perpendicular to `from`, world up where it is perpendicular.
    static Quat Between(const Vec3& from, const Vec3& to);
};

// Dot product above 0.999999 (the same rotation within float error).
bool ApproxEqual(const Quat& a, const Quat& b);

}  // namespace engine
