/*
 * Implements rotations as quaternions: conversions from and to Euler angles, axis and angle, and
 * direction vectors, plus interpolation. Much of the trigonometry runs in double through a private
 * type and is rounded to float at the end, so errors don't build up between steps. In a product
 * the right-hand rotation applies first. Since q and -q are the same rotation, the interpolation
 * and angle methods allow for the sign. Degenerate input such as a zero axis or direction falls
 * back to the identity.
 */
#include "platform/math/Quat.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kDegToRadD = 0.017453292519943295;
constexpr double kRadToDegD = 57.29577951308232;

// Working copy in double, used for intermediate results; it does not normalise itself.
struct QuatD {
    double x, y, z, w;
    QuatD operator*(const QuatD& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quat ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
    }
};

QuatD FromD(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// Angle in degrees mapped into [0, 360).
float Wrap360(double degrees) {
    float d = static_cast<float>(std::fmod(degrees, 360.0));
    if (d < 0.0f) d += 360.0f;
    // Reachable through rounding: a tiny negative angle plus 360 rounds to exactly 360 in float,
    // which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    if (d == 0.0f) d = 0.0f;  // no -0
    return d;
}

// Quaternion from an orthonormal basis given as rotation-matrix entries r[row][col].
Quat FromMatrix(const double r[3][3]) {
    const double trace = r[0][0] + r[1][1] + r[2][2];
    QuatD q;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25 * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]) * 2.0;
        q = {0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const double s = std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]) * 2.0;
        q = {(r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const double s = std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]) * 2.0;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s, (r[1][0] - r[0][1]) / s};
    }
    // Removes the small error left when the float basis is not perfectly orthonormal.
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return QuatD{q.x / n, q.y / n, q.z / n, q.w / n}.ToFloat();
}

}  // namespace

// Dividing the conjugate by the squared length makes this correct for non-unit quaternions as
// well.
Quat Quat::Inverse() const {
    const float n = Dot(*this, *this);
    if (n == 0.0f) return {};
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < math::kEpsilon) return Identity();
    return {x / n, y / n, z / n, w / n};
}

// Angles are in degrees. The product order turns about z first, then x, then y; ToEuler depends on
// the same order, so change both together.
Quat Quat::FromEuler(float ex, float ey, float ez) {
    const double hx = static_cast<double>(ex) * kDegToRadD * 0.5;
    const double hy = static_cast<double>(ey) * kDegToRadD * 0.5;
    const double hz = static_cast<double>(ez) * kDegToRadD * 0.5;
    const QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    const QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    const QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    return (qy * qx * qz).ToFloat();
}

// Returns angles in 0..360, so a pitch of -10 comes back as 350. The triple can differ from the
// one given to FromEuler while meaning the same rotation.
Vec3 Quat::ToEuler() const {
    const QuatD q = FromD(Normalized());
    // Rotation-matrix entries used by the read-back.
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double sx = -m12;
    // Rounding can push the sine just past 1, where asin would return NaN.
    if (sx > 1.0) sx = 1.0;
    if (sx < -1.0) sx = -1.0;
    const double ax = std::asin(sx);
    double ay, az;
    // With pitch at about ±90 degrees, y and z turn about the same axis and can't be told apart.
    // All of the turn is given to y: (90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sx) > 0.9999995) {
        az = 0.0;
        ay = std::atan2(-m20, m00);
    } else {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    return {Wrap360(ax * kRadToDegD), Wrap360(ay * kRadToDegD), Wrap360(az * kRadToDegD)};
}

Quat Quat::FromAxisAngle(const Vec3& axis, float degrees) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len < 1e-12) return Identity();
    const double h = static_cast<double>(degrees) * kDegToRadD * 0.5;
    // Dividing by the length here means the axis need not be normalised by the caller.
    const double s = std::sin(h) / len;
    return QuatD{ax * s, ay * s, az * s, std::cos(h)}.ToFloat();
}

// The angle lies in 0..360, because a negative w is not flipped to the shorter turn.
void Quat::ToAxisAngle(float& degrees, Vec3& axis) const {
    const QuatD q = FromD(Normalized());
    const double w = q.w > 1.0 ? 1.0 : (q.w < -1.0 ? -1.0 : q.w);
    const double angle = 2.0 * std::acos(w);
    const double s = std::sqrt(1.0 - w * w);
    degrees = static_cast<float>(angle * kRadToDegD);
    // With almost no sine the axis is undefined, so a fixed one is returned instead of dividing by
    // nearly zero.
    if (s < 1e-9) {
        axis = Vec3::Right();
    } else {
        axis = Vec3{static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
    }
}

// Expects unit quaternions. The absolute value picks the shorter way round, so the result is at
// most 180.
float Quat::Angle(const Quat& a, const Quat& b) {
    const float d = math::Min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, which hides float noise in the dot
    // product.
    if (d > 0.999999f) return 0.0f;
    return static_cast<float>(std::acos(static_cast<double>(d)) * 2.0 * kRadToDegD);
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    QuatD qa = FromD(a), qb = FromD(b);
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // Negating one end keeps its rotation but makes the path take the shorter arc.
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    const double td = t;
    // Nearly equal ends would divide by a sine close to zero, so plain linear weights are used;
    // the normalisation below corrects the length.
    if (d > 0.9999995) {
        wa = 1.0 - td;
        wb = td;
    } else {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - td) * theta) / s;
        wb = std::sin(td * theta) / s;
    }
    QuatD r{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb};
    const double n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (n < 1e-30) return Identity();
    return QuatD{r.x / n, r.y / n, r.z / n, r.w / n}.ToFloat();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, math::Saturate(t)); }

// Blends the components and normalises, which is cheaper than SlerpUnclamped but does not turn at
// a constant rate.
Quat Quat::LerpUnclamped(const Quat& a, const Quat& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return r.Normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) { return LerpUnclamped(a, b, math::Saturate(t)); }

// An angle of 40 with a limit of 10 gives t = 0.25; a limit beyond the angle stops at `to`. The
// zero check also prevents a division by zero. A negative limit turns away from the target, since
// t has no lower bound.
Quat Quat::TurnToward(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, math::Min(1.0f, maxDegrees / angle));
}

Quat Quat::LookAlong(const Vec3& forward, const Vec3& up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3{}) return Identity();
    const Vec3 right = Vec3::Cross(up, f).Normalized();
    // Up is parallel to forward or zero, so it can't fix the roll; the shortest turn from the
    // forward axis is used.
    if (right == Vec3{}) return Between(Vec3::Forward(), f);
    // Recomputed so the three axes are perpendicular even when the given up is tilted.
    const Vec3 u = Vec3::Cross(f, right);
    // Columns are right, up and forward.
    const double r[3][3] = {{right.x, u.x, f.x}, {right.y, u.y, f.y}, {right.z, u.z, f.z}};
    return FromMatrix(r);
}

Quat Quat::Between(const Vec3& from, const Vec3& to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    if (a == Vec3{} || b == Vec3{}) return Identity();
    const double d = static_cast<double>(Vec3::Dot(a, b));
    if (d < -0.999999) {
        // Opposite: half a turn about an axis perpendicular to `from`, preferring world up.
        Vec3 axis = Vec3::ProjectOnPlane(Vec3::Up(), a);
        // `from` itself points along world up, so the projection vanished.
        if (axis.SqrLength() < 1e-6f) axis = Vec3::ProjectOnPlane(Vec3::Right(), a);
        axis = axis.Normalized();
        // A w of 0 is the cosine of 90 degrees, half of the 180-degree turn.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vec3 c = Vec3::Cross(a, b);
    // The cross product and 1 + d are the sine and cosine of the half angle times a common factor,
    // which normalising removes. For opposite vectors both would vanish, hence the separate case
    // above.
    QuatD q{c.x, c.y, c.z, 1.0 + d};
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return QuatD{q.x / n, q.y / n, q.z / n, q.w / n}.ToFloat();
}

// Expects unit quaternions. The sign counts here, unlike in Angle: q and -q do not compare as
// equal.
bool ApproxEqual(const Quat& a, const Quat& b) { return Quat::Dot(a, b) > 0.999999f; }

}  // namespace engine
