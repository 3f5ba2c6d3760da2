/*
 * Wraps, remaps, steps, rounds and compares numbers, and converts angles, triangle sides, volumes
 * and array indices. The functions share no state and depend only on their arguments. Much of the
 * integer code computes in 64 bits, refuses a zero divisor through RequireNonZero and narrows with
 * Wrap32, so overflow wraps in a defined way. Float formulas mostly follow floating-point rules
 * instead, so a zero divisor gives an infinity or NaN unless a function tests for it.
 */
#include "framework/math/MathUtilsScalar.h"

#include <cmath>

#include "platform/core/Error.h"

namespace Framework::MathUtils {

using engine::Quat;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;
namespace m = engine::math;

namespace {

// Two's-complement wrap of a 64-bit intermediate, as 32-bit integer arithmetic gives.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Integer division by zero is undefined in C++, so callers run this before they divide.
void RequireNonZero(int64_t divisor, const char* param) {
    if (divisor == 0) throw engine::ArgumentOutOfRange(param);
}

}  // namespace

// ---- Wrapping ----

float Wrap01(float value) {
    // trunc keeps the sign, so a negative value leaves a negative fraction that the next line
    // lifts by 1: -0.25 gives 0.75. A negative whole number gives 1, not 0.
    const float f = static_cast<float>(static_cast<double>(value) - std::trunc(static_cast<double>(value)));
    return value >= 0.0f ? f : 1.0f + f;
}

// The remainder of a negative value is negative or zero, hence the added 2: -3 gives -1, then 1.
// The result is 0 for even and 1 for odd values.
int32_t Wrap01(int32_t value) { return ((value % 2) + 2) % 2; }

// The upper bound belongs to the next round: in 0 to 360, 370 gives 10 and 360 gives 0. The
// integer form below includes its upper bound instead.
float Wrap(float value, float lowerBound, float upperBound) {
    const float range = upperBound - lowerBound;
    return value - range * m::Floor((value - lowerBound) / range);
}

int32_t Wrap(int32_t value, int32_t lowerBound, int32_t upperBound) {
    const int64_t n = int64_t{upperBound} - lowerBound + 1;
    // n counts both bounds, so it is zero when upperBound is lowerBound - 1.
    RequireNonZero(n, "upperBound");
    int64_t v = value;
    // The remainder takes the sign of the dividend, so a value below the range is first raised by
    // whole ranges. For -1 in 0 to 4, n is 5 and v becomes 4.
    if (v < lowerBound) v += ((lowerBound - v) / n + 1) * n;
    return Wrap32(lowerBound + (v - lowerBound) % n);
}

int32_t WrapIndex(int32_t value, int32_t numElements) {
    RequireNonZero(numElements, "numElements");
    const int64_t n = numElements;
    int64_t v = value;
    // Raises a negative index by enough whole lengths to be positive: -7 with 5 elements adds 2 *
    // 5, giving 3.
    if (v < 0) v += (1 - v / n) * n;
    return Wrap32(v % n);
}

// ---- Remapping and interpolation ----

float Map(float value, float inputMin, float inputMax, float outputMin, float outputMax) {
    // An empty input range gives outputMin instead of dividing by zero. Either range may run
    // downward: 2 from 0..10 to 100..0 has t = 0.2 and gives 80.
    const float t = inputMin == inputMax ? 0.0f : m::Clamp01((value - inputMin) / (inputMax - inputMin));
    return outputMin + (outputMax - outputMin) * t;
}

// Continues the line beyond the ranges: 15 from 0..10 to 0..100 gives 150.
float MapUnclamped(float value, float inputMin, float inputMax, float outputMin, float outputMax) {
    const float t = inputMin == inputMax ? 0.0f : (value - inputMin) / (inputMax - inputMin);
    return outputMin + (outputMax - outputMin) * t;
}

// The fraction along a to b of value's projection on that line, not clamped. For a = (0,0,0), b =
// (4,0,0) and value (1,5,0) it is 4 / 16 = 0.25. Points closer than about 0.00001 count as one and
// give 0.
float InverseLerp(const Vec3& a, const Vec3& b, const Vec3& value) {
    const Vec3 ab = b - a;
    const float sqr = ab.SqrLength();
    if (sqr < 9.9999994e-11f) return 0.0f;
    return Vec3::Dot(value - a, ab) / sqr;
}

float ExponentialLerp(float min, float max, float t, float exponent) {
    return min + (max - min) * m::Pow(t, exponent);
}

// Picks the exponent e for which 0.5^e is the midpoint's share of the range, so t = 0.5 returns
// midpointValue. From 0 to 10 with midpoint 2.5 the share is 0.25 and e is 2. midpointValue must
// lie between a and b, which must differ, for the logarithm to be usable.
float PowerLerp(float a, float b, float t, float midpointValue) {
    const float mid = (midpointValue - a) / (b - a);
    const float e = static_cast<float>(std::log(static_cast<double>(mid)) / std::log(0.5));
    return a + (b - a) * m::Pow(t, e);
}

// Two straight pieces that meet at t = 0.5, with t held to 0..1. For 0, 10, 100 and t = 0.75 the
// result is 10 + 90 * 0.5 = 55.
float MidpointLerp(float min, float midpoint, float max, float t) {
    if (t < 0.5f) return min + (midpoint - min) * m::Clamp01(2.0f * t);
    return midpoint + (max - midpoint) * m::Clamp01(2.0f * (t - 0.5f));
}

float NormalizedSin(float t) { return (m::Sin(t) + 1.0f) * 0.5f; }
float NormalizedCos(float t) { return (m::Cos(t) + 1.0f) * 0.5f; }

// ---- Stepping ----

float MoveTowards(float from, float to, float speed) {
    // speed is the step for this one call; a step that would pass the target lands on it, so 2
    // toward 5 with speed 4 gives 5.
    if (from < to) return to < from + speed ? to : from + speed;
    return from - speed < to ? to : from - speed;
}

// Zero counts as positive. The result does not stop at zero: 1 reduced by 3 gives -2.
float ReduceLength(float value, float amount) { return value - (value >= 0.0f ? 1.0f : -1.0f) * amount; }
float IncreaseLength(float value, float amount) { return value + (value >= 0.0f ? 1.0f : -1.0f) * amount; }

// ---- Rounding ----

float RoundToNearest(float value, float interval) { return m::Round(value / interval) * interval; }
// Rounds toward the lower multiple for negative values too: -7 with interval 5 gives -10, while
// CeilToNearest gives -5.
float FloorToNearest(float value, float interval) { return m::Floor(value / interval) * interval; }
float CeilToNearest(float value, float interval) { return m::Ceil(value / interval) * interval; }

// The quotient and product are floats, which hold each whole number only up to 16777216, so larger
// values can come out slightly off.
int32_t RoundToNearest(int32_t value, int32_t interval) {
    const float q = static_cast<float>(value) / static_cast<float>(interval);
    return m::RoundToInt(m::Round(q) * static_cast<float>(interval));
}

// The quotient is a float because integer division would cut toward zero: -7 / 5 must floor to -2,
// giving -10, not -5. The product is formed in 64 bits and wrapped.
int32_t FloorToNearest(int32_t value, int32_t interval) {
    const float q = static_cast<float>(value) / static_cast<float>(interval);
    return Wrap32(int64_t{m::FloorToInt(q)} * interval);
}

int32_t CeilToNearest(int32_t value, int32_t interval) {
    const float q = static_cast<float>(value) / static_cast<float>(interval);
    return Wrap32(int64_t{m::CeilToInt(q)} * interval);
}

Vec3 Floor(const Vec3& v) { return {m::Floor(v.x), m::Floor(v.y), m::Floor(v.z)}; }
Vec3 Ceil(const Vec3& v) { return {m::Ceil(v.x), m::Ceil(v.y), m::Ceil(v.z)}; }
Vec3 Abs(const Vec3& v) { return {m::Abs(v.x), m::Abs(v.y), m::Abs(v.z)}; }

// ---- Comparison ----

bool IsValueNear(float value, float target, float tolerance) { return m::Abs(value - target) <= tolerance; }

// Compares components, so q and -q differ here although they stand for the same rotation.
bool Approximately(const Quat& a, const Quat& b) {
    return m::NearlyEqual(a.x, b.x) && m::NearlyEqual(a.y, b.y) && m::NearlyEqual(a.z, b.z) &&
           m::NearlyEqual(a.w, b.w);
}
bool Approximately(const engine::Vec4& a, const engine::Vec4& b) {
    return m::NearlyEqual(a.x, b.x) && m::NearlyEqual(a.y, b.y) && m::NearlyEqual(a.z, b.z) &&
           m::NearlyEqual(a.w, b.w);
}
bool Approximately(const Vec3& a, const Vec3& b) {
    return m::NearlyEqual(a.x, b.x) && m::NearlyEqual(a.y, b.y) && m::NearlyEqual(a.z, b.z);
}
bool Approximately(Vec2 a, Vec2 b) { return m::NearlyEqual(a.x, b.x) && m::NearlyEqual(a.y, b.y); }

// ---- Angles ----

float AngleDistanceSigned(float angleA, float angleB) {
    float d = angleA - angleB;
    // At most one full turn is corrected, which is enough for angles within 0 to 360. For 350 and
    // 10 the difference 340 becomes -20; the reverse order gives 20.
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float AngleDistance(float angleA, float angleB) { return m::Abs(AngleDistanceSigned(angleA, angleB)); }

// Measured from +y toward +x: 0 gives (0,1) and 90 gives (1,0).
Vec2 AngleToVector(float angle) {
    const float theta = angle * m::kDeg2Rad;
    return Vec2{m::Sin(theta), m::Cos(theta)}.Normalized();
}

// ---- Trigonometric and hyperbolic helpers ----

float Sin2(float x) { return (1.0f - m::Cos(2.0f * x)) * 0.5f; }
// The square of the cosine, not the cosine of 2x, found by the double-angle identity: for x = pi/3
// it is (-0.5 + 1) * 0.5 = 0.25.
float Cos2(float x) { return (m::Cos(2.0f * x) + 1.0f) * 0.5f; }
float Tan2(float x) {
    const float c = m::Cos(2.0f * x);
    return (1.0f - c) / (c + 1.0f);
}
float SinH(float x) { return (m::Exp(x) - m::Exp(-x)) * 0.5f; }
float CosH(float x) { return (m::Exp(x) + m::Exp(-x)) * 0.5f; }
// The usual quotient with both parts multiplied by e^x, so a single exponential is enough.
float TanH(float x) {
    const float e2 = m::Exp(2.0f * x);
    return (e2 - 1.0f) / (e2 + 1.0f);
}
float Sec(float x) { return 1.0f / m::Cos(x); }
float Cot(float x) { return 1.0f / m::Tan(x); }
float Cosec(float x) { return 1.0f / m::Sin(x); }
float SecH(float x) { return 1.0f / CosH(x); }
float CotH(float x) { return 1.0f / TanH(x); }
float CosecH(float x) { return 1.0f / SinH(x); }
float ASinH(float x) { return m::Log(m::Sqrt(x * x + 1.0f) + x); }
// Real only for x of at least 1; below that the root or the logarithm gives NaN.
float ACosH(float x) { return m::Log(m::Sqrt(x * x - 1.0f) + x); }
float ATanH(float x) {
    if (x == 0.0f) return x;  // the reciprocal form below would give NaN
    // (1/x + 1) / (1/x - 1) equals (1 + x) / (1 - x), so x must lie between -1 and 1. For 0.5, r
    // is 2 and the result half the logarithm of 3.
    const float r = 1.0f / x;
    return 0.5f * m::Log((r + 1.0f) / (r - 1.0f));
}
// The inverse hyperbolic cosine of 1/x, so x must be above 0 and at most 1.
float ASecH(float x) {
    const float y = 1.0f / x;
    return m::Log(y + m::Sqrt(y * y - 1.0f));
}
float ACotH(float x) {
    const float y = 1.0f / (1.0f / x);
    return 0.5f * m::Log((y + 1.0f) / (y - 1.0f));
}
float ACosecH(float x) {
    const float y = 1.0f / x;
    return m::Log(y + m::Sqrt(y * y + 1.0f));
}
float ASec(float x) { return m::Acos(1.0f / x); }
// Gives a negative angle for negative x, not an obtuse one: -1 gives -pi/4.
float ACot(float x) { return m::Atan(1.0f / x); }
float ACosec(float x) { return m::Asin(1.0f / x); }

// ---- Right triangles ----

float OppositeFromHypotenuseAndAngle(float hypotenuse, float degrees) {
    return m::Sin(degrees * m::kDeg2Rad) * hypotenuse;
}
// The triangle functions take and return degrees, unlike the trigonometric helpers above, which
// work in radians.
float OppositeFromAdjacentAndAngle(float adjacent, float degrees) { return m::Tan(degrees * m::kDeg2Rad) * adjacent; }
float AdjacentFromHypotenuseAndAngle(float hypotenuse, float degrees) {
    return m::Cos(degrees * m::kDeg2Rad) * hypotenuse;
}
float AdjacentFromOppositeAndAngle(float opposite, float degrees) { return opposite / m::Tan(degrees * m::kDeg2Rad); }
float HypotenuseFromOppositeAndAdjacent(float opposite, float adjacent) {
    return m::Sqrt(opposite * opposite + adjacent * adjacent);
}
float HypotenuseFromOppositeAndAngle(float opposite, float degrees) { return opposite / m::Sin(degrees * m::kDeg2Rad); }
float HypotenuseFromAdjacentAndAngle(float adjacent, float degrees) { return adjacent / m::Cos(degrees * m::kDeg2Rad); }
float AngleFromOppositeAndHypotenuse(float opposite, float hypotenuse) {
    return m::Asin(opposite / hypotenuse) * m::kRad2Deg;
}
float AngleFromAdjacentAndHypotenuse(float adjacent, float hypotenuse) {
    return m::Acos(adjacent / hypotenuse) * m::kRad2Deg;
}
// Works from the ratio alone, so the result stays within +-90 degrees and the quadrant is lost
// when both sides are negative.
float AngleFromOppositeAndAdjacent(float opposite, float adjacent) { return m::Atan(opposite / adjacent) * m::kRad2Deg; }

// ---- Audio and colour ----

float GetLogarithmicVolume(float linearVolume) { return m::Pow(m::Clamp01(linearVolume), 2.0170333f); }
// The two exponents are reciprocals, so this undoes GetLogarithmicVolume within 0 to 1; a change
// to one needs the matching change to the other.
float GetLinearVolume(float logarthmicVolume) { return m::Pow(m::Clamp01(logarthmicVolume), 0.49577764f); }
float LinearToDecibel(float linearVolume) {
    // The logarithm of zero is minus infinity, so silence gets a finite floor. DecibelToLinear
    // does not turn that floor back into exactly 0.
    if (linearVolume == 0.0f) return -144.0f;
    return 20.0f * m::Log10(linearVolume);
}
float DecibelToLinear(float decibelVolume) { return m::Pow(10.0f, decibelVolume / 20.0f); }

// Each added unit of intensity doubles the multiplier, which is 1 at 0.4169.
float GetHDRColourIntensityMultiplier(float intensity) { return m::Pow(2.0f, intensity - 0.4169f); }

// ---- Flattened array indices ----

int32_t Get1DArrayIndex(int32_t x, int32_t y, int32_t width) { return Wrap32(int64_t{x} + int64_t{y} * width); }

int32_t Get1DArrayIndex(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height) {
    // Wrapping here leaves the final 32-bit result unchanged and keeps the next product within 64
    // bits. For (1, 2, 1) with width 4 and height 3, inner is 5 and the index 1 + 4 * 5 = 21.
    const int32_t inner = Wrap32(int64_t{y} + int64_t{z} * height);
    return Wrap32(int64_t{x} + int64_t{width} * inner);
}

Vec2i Get2DArrayIndex(int32_t index, int32_t width) {
    return {Get2DArrayXIndex(index, width), Get2DArrayYIndex(index, width)};
}

int32_t Get2DArrayXIndex(int32_t index, int32_t width) {
    RequireNonZero(width, "width");
    // A negative index keeps its sign in the remainder, so -1 gives -1. The 64-bit operand also
    // keeps the smallest 32-bit value divided by -1 from overflowing.
    return Wrap32(int64_t{index} % width);
}

int32_t Get2DArrayYIndex(int32_t index, int32_t width) {
    RequireNonZero(width, "width");
    return Wrap32(int64_t{index} / width);
}

namespace {
int32_t PlaneSize(int32_t width, int32_t height) {
    RequireNonZero(width, "width");
    RequireNonZero(height, "height");
    const int32_t wh = Wrap32(int64_t{width} * height);
    // Two nonzero sizes can still wrap to zero, as 65536 * 65536 does, and the callers divide by
    // this product.
    RequireNonZero(wh, "height");
    return wh;
}
}  // namespace

Vec3i Get3DArrayIndex(int32_t index, int32_t width, int32_t height) {
    return {Get3DArrayIndexX(index, width, height), Get3DArrayIndexY(index, width, height),
            Get3DArrayIndexZ(index, width, height)};
}

int32_t Get3DArrayIndexX(int32_t index, int32_t width, int32_t height) {
    const int32_t wh = PlaneSize(width, height);
    // The first remainder removes whole layers, the second whole rows. Index 21 with width 4 and
    // height 3 leaves 21 % 12 = 9, so x = 1; the Y and Z forms give 9 / 4 = 2 and 21 / 12 = 1.
    return Wrap32((int64_t{index} % wh) % width);
}

int32_t Get3DArrayIndexY(int32_t index, int32_t width, int32_t height) {
    const int32_t wh = PlaneSize(width, height);
    return Wrap32((int64_t{index} % wh) / width);
}

int32_t Get3DArrayIndexZ(int32_t index, int32_t width, int32_t height) {
    const int32_t wh = PlaneSize(width, height);
    return Wrap32(int64_t{index} / wh);
}

}  // namespace Framework::MathUtils
