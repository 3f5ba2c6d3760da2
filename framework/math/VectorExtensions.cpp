/*
 * Computes new vectors from old ones, component by component or by way of a direction angle.
 * Angle, AngleXZ and the ToCardinal functions share DirectionAngle, which works in degrees
 * anticlockwise from +y. The SnapToCardinal functions instead go through Snap, which works in
 * radians clockwise from +y, so angles from the two paths must not be mixed.
 * VectorMagnitudeComparer stands apart and gives sorting a total order over squared lengths.
 */
#include "framework/math/VectorExtensions.h"

#include <cmath>

#include "framework/math/MathUtilsScalar.h"

namespace Framework {

namespace VectorExtensions {

namespace m = engine::math;

Vec3 To(const Vec3& from, const Vec3& to) { return to - from; }
Vec2 To(Vec2 from, Vec2 to) { return to - from; }
float SquareMagnitude(const Vec3& vector, const Vec3& other) { return (other - vector).SqrLength(); }
float SquareMagnitude(Vec2 vector, Vec2 other) { return (other - vector).SqrLength(); }

Vec3 WithX(const Vec3& v, float value) { return {value, v.y, v.z}; }
Vec3 WithY(const Vec3& v, float value) { return {v.x, value, v.z}; }
Vec3 WithZ(const Vec3& v, float value) { return {v.x, v.y, value}; }
Vec2 WithX(Vec2 v, float value) { return {value, v.y}; }
Vec2 WithY(Vec2 v, float value) { return {v.x, value}; }
Vec3 PlusX(const Vec3& v, float value) { return {v.x + value, v.y, v.z}; }
Vec3 PlusY(const Vec3& v, float value) { return {v.x, v.y + value, v.z}; }
Vec3 PlusZ(const Vec3& v, float value) { return {v.x, v.y, v.z + value}; }
Vec2 PlusX(Vec2 v, float value) { return {v.x + value, v.y}; }
Vec2 PlusY(Vec2 v, float value) { return {v.x, v.y + value}; }

Vec3 AddConstant(const Vec3& v, float value) { return {v.x + value, v.y + value, v.z + value}; }
Vec3 SubtractConstant(const Vec3& v, float value) { return {v.x - value, v.y - value, v.z - value}; }
Vec2 AddConstant(Vec2 v, float value) { return {v.x + value, v.y + value}; }
Vec2 SubtractConstant(Vec2 v, float value) { return {v.x - value, v.y - value}; }
Vec3 MultiplyComponentWise(const Vec3& v, const Vec3& o) { return {v.x * o.x, v.y * o.y, v.z * o.z}; }
Vec3 MultiplyComponentWise(const Vec3& v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
Vec2 MultiplyComponentWise(Vec2 v, Vec2 o) { return {v.x * o.x, v.y * o.y}; }
Vec2 MultiplyComponentWise(Vec2 v, float x, float y) { return {v.x * x, v.y * y}; }
// There is no test for zero: under IEEE arithmetic a zero divisor gives an infinity, or NaN for 0
// / 0.
Vec3 DivideComponentWise(const Vec3& v, const Vec3& o) { return {v.x / o.x, v.y / o.y, v.z / o.z}; }
Vec2 DivideComponentWise(Vec2 v, Vec2 o) { return {v.x / o.x, v.y / o.y}; }
Vec3 Inverse(const Vec3& v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
Vec2 Inverse(Vec2 v) { return {1.0f / v.x, 1.0f / v.y}; }
Vec3 Abs(const Vec3& v) { return {m::Abs(v.x), m::Abs(v.y), m::Abs(v.z)}; }

namespace {
// A NaN component fails both comparisons and comes back as NaN.
float ClampComponent(float c, float min, float max) {
    if (c < min) return min;
    if (c > max) return max;
    return c;
}
}  // namespace

Vec3 Clamp(const Vec3& v, float min, float max) {
    return {ClampComponent(v.x, min, max), ClampComponent(v.y, min, max), ClampComponent(v.z, min, max)};
}

bool HasNaNComponent(const Vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// Positive when rhs lies anticlockwise from lhs: (1, 0) with (0, 1) gives 1, and swapping them
// gives -1.
float Cross(Vec2 lhs, Vec2 rhs) { return lhs.x * rhs.y - lhs.y * rhs.x; }

// A negative length reverses the direction.
Vec3 WithMagnitude(const Vec3& v, float length) { return v.Normalized() * length; }

Vec2 ToVector2(const Vec3& v) { return {v.x, v.y}; }
// Paired with ToVector3XZ this flattens height: (1, 2, 3) becomes (1, 3) and then (1, 0, 3).
Vec2 ToVector2XZ(const Vec3& v) { return {v.x, v.z}; }
Vec3 ToVector3(Vec2 v) { return {v.x, v.y, 0.0f}; }
Vec3 ToVector3XZ(Vec2 v) { return {v.x, 0.0f, v.y}; }

namespace {
float RoundedComponent(float c) { return static_cast<float>(m::RoundToInt(c)); }
float FlooredComponent(float c) { return static_cast<float>(m::FloorToInt(c)); }
}  // namespace

Vec3 Rounded(const Vec3& v) { return {RoundedComponent(v.x), RoundedComponent(v.y), RoundedComponent(v.z)}; }
Vec2 Rounded(Vec2 v) { return {RoundedComponent(v.x), RoundedComponent(v.y)}; }
Vec3 Floored(const Vec3& v) { return {FlooredComponent(v.x), FlooredComponent(v.y), FlooredComponent(v.z)}; }
Vec2 Floored(Vec2 v) { return {FlooredComponent(v.x), FlooredComponent(v.y)}; }
Vec3 RoundedToInterval(const Vec3& v, float interval) {
    return {MathUtils::RoundToNearest(v.x, interval), MathUtils::RoundToNearest(v.y, interval),
            MathUtils::RoundToNearest(v.z, interval)};
}
Vec2 RoundedToInterval(Vec2 v, float interval) {
    return {MathUtils::RoundToNearest(v.x, interval), MathUtils::RoundToNearest(v.y, interval)};
}

namespace {
// -atan2(x, y) in degrees, moved into (0, 360]. A zero x is read as +0 so that a negated
// up vector (-0, -1) still gives 180.
float DirectionAngle(float x, float y) {
    // Adding +0 turns -0 into +0. With -0 and y = -1, Atan2 gives -180 degrees, and because -0 >=
    // 0 holds, the turn added below would make the result 540.
    x += 0.0f;
    float a = -m::Atan2(x, y) * m::kRad2Deg;
    // For x >= 0 the negated angle lies in [-180, 0] and needs a full turn: right (1, 0) gives
    // -90, then 270. For x < 0 it is already positive: left gives 90.
    if (x >= 0.0f) a += 360.0f;
    return a;
}
}  // namespace

float Angle(Vec2 v) { return DirectionAngle(v.x, v.y); }
float Angle(const Vec3& v) { return DirectionAngle(v.x, v.y); }
float AngleXZ(const Vec3& v) { return DirectionAngle(v.x, v.z); }

Vec2 Rotated(Vec2 v, float angle) {
    // The matrix below turns anticlockwise, so the sign is flipped to turn clockwise: up (0, 1) by
    // 90 becomes (1, 0). This runs against Angle, which grows anticlockwise.
    const float phi = -angle * m::kDeg2Rad;
    const float c = m::Cos(phi), s = m::Sin(phi);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

namespace {
// The direction angle rounded to whole degrees, then to a multiple of `interval` (both half
// to even).
int32_t SnappedAngle(Vec2 vector, int32_t interval) {
    // With interval 90, an angle of 45 is a tie between 0 and 1 steps and goes to 0, while 135
    // lies between 1 and 2 and goes to 180. With interval 45, an angle of 67.5 first becomes 68
    // and then 90.
    return MathUtils::RoundToNearest(m::RoundToInt(Angle(vector)), interval);
}
}  // namespace

Cardinal4 ToCardinal4(Vec2 vector) {
    switch (SnappedAngle(vector, 90)) {
        case 90: return Cardinal4::Left;
        case 180: return Cardinal4::Down;
        case 270: return Cardinal4::Right;
        // Up arrives as 0 or 360: a direction at 30 degrees snaps to 0, one at 340 snaps to 360.
        default: return Cardinal4::Up;
    }
}

Cardinal8 ToCardinal8(Vec2 vector) {
    switch (SnappedAngle(vector, 45)) {
        case 45: return Cardinal8::NorthWest;
        case 90: return Cardinal8::West;
        case 135: return Cardinal8::SouthWest;
        case 180: return Cardinal8::South;
        case 225: return Cardinal8::SouthEast;
        case 270: return Cardinal8::East;
        case 315: return Cardinal8::NorthEast;
        // North likewise covers both 0 and 360.
        default: return Cardinal8::North;
    }
}

HexCoordinate ToHexCoordinate(Vec2 vector) { return HexCoordinate::FromCartesian(vector); }

namespace {
Vec2 Snap(Vec2 direction, float step) {
    // With x passed first the angle is measured from +y towards +x, which is why Sin gives x and
    // Cos gives y below. For (0.9, 0.1) and a quarter-turn step, theta is about 1.46 and rounds to
    // pi / 2, giving right.
    const float theta = MathUtils::RoundToNearest(m::Atan2(direction.x, direction.y), step);
    // A float quarter turn is not exactly pi / 2, so the component across the axis can be a tiny
    // residue instead of 0; compare results with a tolerance.
    return Vec2{m::Sin(theta), m::Cos(theta)}.Normalized();
}
}  // namespace

Vec2 SnapToCardinal4(Vec2 direction) { return Snap(direction, MathUtils::PI_OVER_TWO); }
Vec2 SnapToCardinal8(Vec2 direction) { return Snap(direction, MathUtils::PI_OVER_FOUR); }

}  // namespace VectorExtensions

int VectorMagnitudeComparer::Compare(const engine::Vec3& x, const engine::Vec3& y) const {
    // Squared lengths sort in the same order as lengths and save the square roots.
    const float a = x.SqrLength(), b = y.SqrLength();
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // At least one NaN: NaN sorts first and equals NaN.
    const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    // Without a fixed place, NaN would tie with both 1 and 2 although 1 < 2, which breaks the
    // strict weak ordering that std::sort requires.
    if (aNaN && bNaN) return 0;
    return aNaN ? -1 : 1;
}

}  // namespace Framework
