/*
 * Holds the longer Vec2 and Vec3 operations: angles, projection, length limits, and stepping or
 * smoothing towards a target. Angle functions share AngleBetween and return degrees, whereas
 * RotateTowards takes radians and converts. RotateTowards relies on SlerpUnclamped for direction
 * and handles length separately. SmoothDamp follows the same spring steps as the scalar version,
 * with the caller keeping the velocity between calls.
 */
#include "platform/math/Vec.h"

#include "platform/core/Time.h"

namespace engine {
namespace {

// Takes the product of both squared lengths so that one square root is enough; callers multiply in
// double, which avoids float overflow in that product.
float AngleBetween(double dot, double sqrLenProduct) {
    const double denom = std::sqrt(sqrLenProduct);
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
    if (denom < 1e-15) return 0.0f;
    double c = dot / denom;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    if (c < -1.0) c = -1.0;
    if (c > 1.0) c = 1.0;
    return static_cast<float>(std::acos(c) * 57.29577951308232);
}

}  // namespace

Vec2 Vec2::ClampLength(Vec2 v, float maxLength) {
    const float sq = v.SqrLength();
    if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float sq = d.SqrLength();
    // The sign check matters because squaring hides it: a maxDelta of -5 at distance 3 would
    // otherwise count as arrival. Negative values move away from the target instead. Testing sq
    // for 0 avoids a division by zero below.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    return AngleBetween(static_cast<double>(Dot(from, to)),
                        static_cast<double>(from.SqrLength()) * static_cast<double>(to.SqrLength()));
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    const float a = Angle(from, to);
    // The 2D cross product gives the side: from +x to +y is +90, and opposite vectors give +180.
    return from.x * to.y - from.y * to.x >= 0.0f ? a : -a;
}

Vec3 Vec3::Project(const Vec3& v, const Vec3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < math::kEpsilon) return {};
    return onNormal * (Dot(v, onNormal) / sq);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float sq = Dot(planeNormal, planeNormal);
    // A zero normal defines no plane, so v comes back unchanged, whereas Project returns zero for
    // the same input.
    if (sq < math::kEpsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sq);
}

Vec3 Vec3::ClampLength(const Vec3& v, float maxLength) {
    if (v.SqrLength() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float sq = d.SqrLength();
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

float Vec3::Angle(const Vec3& from, const Vec3& to) {
    const double fx = from.x, fy = from.y, fz = from.z, tx = to.x, ty = to.y, tz = to.z;
    const double dot = fx * tx + fy * ty + fz * tz;
    return AngleBetween(dot, static_cast<double>(from.SqrLength()) * static_cast<double>(to.SqrLength()));
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float a = Angle(from, to);
    // The axis only picks the sign; the size is the full angle between the vectors, not one
    // measured around the axis.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

// Turns the direction by t times the angle while the length changes linearly: halfway between
// lengths 2 and 4 it is 3.
Vec3 Vec3::SlerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    const float la = a.Length();
    const float lb = b.Length();
    // Without a usable direction on both sides there is nothing to rotate, so it blends in a
    // straight line.
    if (la <= kNormalizeEpsilon || lb <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vec3 na = a / la;
    const Vec3 nb = b / lb;
    const double dot = static_cast<double>(math::Clamp(Dot(na, nb), -1.0f, 1.0f));
    const double theta = std::acos(dot);
    const float len = la + (lb - la) * t;
    if (theta < 1e-6) return LerpUnclamped(a, b, t);
    Vec3 axis = Cross(na, nb);
    if (axis.SqrLength() < 1e-12f) {
        // Opposite directions: turn about any axis perpendicular to a.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? Right() : Up());
    }
    axis = axis.Normalized();
    const double angle = theta * static_cast<double>(t);
    // Rodrigues' rotation of na about axis.
    const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    const Vec3 kxv = Cross(axis, na);
    const float kdv = Dot(axis, na);
    const Vec3 r = na * c + kxv * s + axis * (kdv * (1.0f - c));
    return r * len;
}

Vec3 Vec3::Slerp(const Vec3& a, const Vec3& b, float t) { return SlerpUnclamped(a, b, math::Saturate(t)); }

Vec3 Vec3::RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta) {
    const float lc = current.Length();
    const float lt = target.Length();
    if (lc > kNormalizeEpsilon && lt > kNormalizeEpsilon) {
        const float angle = Angle(current, target) * math::kDeg2Rad;
        const float len = math::MoveTowards(lc, lt, maxLengthDelta);
        // The second test also covers a negative maxRadians with equal directions, where the
        // division below would be by zero.
        if (angle <= maxRadians || angle <= 1e-7f) return target.Normalized() * len;
        // With 90 degrees between them and maxRadians of pi/4, t is 0.5. A negative limit gives a
        // negative t and turns away from the target.
        const float t = maxRadians / angle;
        // Unit inputs leave only the direction to the slerp; len, already stepped by
        // maxLengthDelta, is applied afterwards.
        return SlerpUnclamped(current / lc, target / lt, t).Normalized() * len;
    }
    return MoveTowards(current, target, maxLengthDelta);
}

Vec3 Vec3::SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const Vec3 originalTo = target;
    // Caps the length of the vector, not each component, so the direction of travel is kept. An
    // infinite maxSpeed leaves it unchanged.
    change = ClampLength(change, maxSpeed * smoothTime);
    const Vec3 newTarget = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 output = newTarget + (change + temp) * e;
    // Positive when the output lies beyond the target along the approach: from 0 to 10, an output
    // of 11 gives 10 * 1. It then snaps to the target and the velocity becomes zero.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vec3 Vec3::SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, math::kInfinity, Time::Step());
}

// The normal is settled first, because the tangent is made perpendicular to it; the normal keeps
// its direction and the tangent gives way.
void Vec3::OrthoNormalize(Vec3& normal, Vec3& tangent) {
    normal = normal.Normalized();
    if (normal == Vec3{}) normal = Forward();
    tangent = ProjectOnPlane(tangent, normal).Normalized();
    if (tangent == Vec3{}) {
        // Reached when the tangent was zero or parallel to the normal. Right replaces Up for a
        // nearly vertical normal, whose cross product with Up would vanish.
        tangent = Cross(normal, std::fabs(normal.y) < 0.9f ? Up() : Right()).Normalized();
    }
}

}  // namespace engine
