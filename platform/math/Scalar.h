#pragma once
// Scalar functions on single-precision floats. Transcendentals are computed in double and
// rounded to float. Min/Max are `a < b ? a : b`; Clamp tests the minimum first (so a reversed
// range is legal) and Round is half to even.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::math {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
inline float Abs(float v) { return std::fabs(v); }
inline int32_t Abs(int32_t v) { return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : (v < 0 ? -v : v); }

constexpr float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
constexpr int32_t Clamp(int32_t v, int32_t min, int32_t max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
// Clamp to [0, 1]; NaN passes through.
constexpr float Saturate(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Clamp01(float v) { return Saturate(v); }

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Saturate(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Saturate((v - a) / (b - a)) : 0.0f; }

inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// Half to even.
inline float Round(float v) { return std::nearbyint(v); }
inline float RoundHalfAwayFromZero(float v) { return std::round(v); }
inline float Trunc(float v) { return std::trunc(v); }

// The only float-to-int conversion: NaN gives 0, out-of-range values saturate, the rest truncate.
constexpr int32_t FloatToIntSaturating(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
constexpr int32_t DoubleToIntSaturating(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
inline int32_t FloorToInt(float v) { return FloatToIntSaturating(std::floor(v)); }
inline int32_t CeilToInt(float v) { return FloatToIntSaturating(std::ceil(v)); }
inline int32_t RoundToInt(float v) { return FloatToIntSaturating(std::nearbyint(v)); }

// +1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// |q - p| < max(1e-6 * max(|p|, |q|), 8 * smallest denormal).
inline bool NearlyEqual(float p, float q) {
    return std::fabs(q - p) < Max(1e-6f * Max(std::fabs(p), std::fabs(q)), kEpsilon * 8.0f);
}
inline bool Approximately(float a, float b) { return NearlyEqual(a, b); }

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }
inline float Cos(float v) { return static_cast<float>(std::cos(static_cast<double>(v))); }
inline float Tan(float v) { return static_cast<float>(std::tan(static_cast<double>(v))); }
inline float Asin(float v) { return static_cast<float>(std::asin(static_cast<double>(v))); }
inline float Acos(float v) { return static_cast<float>(std::acos(static_cast<double>(v))); }
inline float Atan(float v) { return static_cast<float>(std::atan(static_cast<double>(v))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Pow(float b, float e) {
    return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e)));
}
inline float Exp(float v) { return static_cast<float>(std::exp(static_cast<double>(v))); }
inline float Log(float v) { return static_cast<float>(std::log(static_cast<double>(v))); }
inline float Log(float v, float base) {
    return static_cast<float>(std::log(static_cast<double>(v)) / std::log(static_cast<double>(base)));
}
inline float Log10(float v) { return static_cast<float>(std::log10(static_cast<double>(v))); }

// t - floor(t / length) * length, clamped to [0, length].
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Saturate(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Saturate(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards `target`. `velocity` is read and written. A step of 0
// leaves the value and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// Uses Time::Step() and no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);

constexpr bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
// The smallest power of two >= v (1 for v <= 1); saturates at 2^30.
int32_t NextPowerOfTwo(int32_t v);
int32_t ClosestPowerOfTwo(int32_t v);

// 20 * log10(v); -144 for v <= 0.
float LinearToDecibel(float v);
float DecibelToLinear(float db);

float GammaToLinear(float v);
float LinearToGamma(float v);

}  // namespace engine::math
