#pragma once
// Scalar helpers of MathUtils: wrapping, remapping, interpolation shapes, stepping, rounding to
// intervals, tolerant comparison, angle differences, trigonometric helpers, volume curves and
// flattened array indices. Single precision throughout; transcendentals go through engine::math
// (computed in double, rounded to float). Integer helpers whose divisor is zero throw
// engine::ArgumentOutOfRange instead of dividing.
#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec.h"

namespace Framework::MathUtils {

inline constexpr float ROUNDING_ERROR_TOLERENCE = 0.001f;
inline constexpr float TWO_PI = 6.2831855f;
inline constexpr float PI_OVER_TWO = 1.5707964f;
inline constexpr float PI_OVER_FOUR = 0.7853982f;
inline constexpr float PI_THREE_OVER_FOUR = 2.3561945f;
inline constexpr float SQUARE_ROOT_TWO = 1.4142135f;
inline constexpr float E = 2.7182817f;

// Wrapping.
// Fractional part, shifted into (0, 1] for negative values: -0.25 -> 0.75, -1 -> 1.
float Wrap01(float value);
// 0 or 1 (value mod 2, taken positive).
int32_t Wrap01(int32_t value);
float Wrap01(double) = delete;
// Into [lowerBound, upperBound).
float Wrap(float value, float lowerBound, float upperBound);
// Into [lowerBound, upperBound], both ends included. Throws when the range is empty
// (upperBound == lowerBound - 1).
int32_t Wrap(int32_t value, int32_t lowerBound, int32_t upperBound);
float Wrap(double, double, double) = delete;
// An index into numElements items; negative values count from the end. Throws for 0 elements.
int32_t WrapIndex(int32_t value, int32_t numElements);

// Remapping and interpolation.
// Clamped linear remap; equal input bounds give outputMin.
float Map(float value, float inputMin, float inputMax, float outputMin, float outputMax);
// Linear remap that extrapolates beyond the input range; equal input bounds give outputMin.
float MapUnclamped(float value, float inputMin, float inputMax, float outputMin, float outputMax);
// Position of value's projection along a -> b (not clamped); 0 when a and b coincide.
float InverseLerp(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& value);
float ExponentialLerp(float min, float max, float t, float exponent);
// A power curve through a at 0, midpointValue at 0.5 and b at 1.
float PowerLerp(float a, float b, float t, float midpointValue);
// Two straight segments: min -> midpoint over t in [0, 0.5], midpoint -> max over [0.5, 1].
float MidpointLerp(float min, float midpoint, float max, float t);
float NormalizedSin(float t);
float NormalizedCos(float t);

// Stepping.
// One step of `speed` toward `to`, never beyond it.
float MoveTowards(float from, float to, float speed);
float ReduceLength(float value, float amount);
float IncreaseLength(float value, float amount);

// Rounding to intervals (float forms: half to even).
float RoundToNearest(float value, float interval);
float FloorToNearest(float value, float interval);
float CeilToNearest(float value, float interval);
int32_t RoundToNearest(int32_t value, int32_t interval);
int32_t FloorToNearest(int32_t value, int32_t interval);
int32_t CeilToNearest(int32_t value, int32_t interval);
engine::Vec3 Floor(const engine::Vec3& vector);
engine::Vec3 Ceil(const engine::Vec3& vector);
engine::Vec3 Abs(const engine::Vec3& vector);

// Comparison.
bool IsValueNear(float value, float target, float tolerance);
bool Approximately(const engine::Quat& a, const engine::Quat& b);
bool Approximately(const engine::Vec4& a, const engine::Vec4& b);
bool Approximately(const engine::Vec3& a, const engine::Vec3& b);
bool Approximately(engine::Vec2 a, engine::Vec2 b);

// Angles in degrees.
// angleA - angleB with one correction by 360 in each direction.
float AngleDistanceSigned(float angleA, float angleB);
float AngleDistance(float angleA, float angleB);
// (sin, cos) of the angle: 0 is +y, 90 is +x (clockwise).
engine::Vec2 AngleToVector(float angle);

// Trigonometric and hyperbolic helpers (radians).
float Sin2(float x);
float Cos2(float x);
float Tan2(float x);
float SinH(float x);
float CosH(float x);
float TanH(float x);
float Sec(float x);
float Cot(float x);
float Cosec(float x);
float SecH(float x);
float CotH(float x);
float CosecH(float x);
float ASinH(float x);
float ACosH(float x);
float ATanH(float x);
float ASecH(float x);
float ACotH(float x);
float ACosecH(float x);
float ASec(float x);
float ACot(float x);
float ACosec(float x);

// Right triangles (angles in degrees).
float OppositeFromHypotenuseAndAngle(float hypotenuse, float degrees);
float OppositeFromAdjacentAndAngle(float adjacent, float degrees);
float AdjacentFromHypotenuseAndAngle(float hypotenuse, float degrees);
float AdjacentFromOppositeAndAngle(float opposite, float degrees);
float HypotenuseFromOppositeAndAdjacent(float opposite, float adjacent);
float HypotenuseFromOppositeAndAngle(float opposite, float degrees);
float HypotenuseFromAdjacentAndAngle(float adjacent, float degrees);
float AngleFromOppositeAndHypotenuse(float opposite, float hypotenuse);
float AngleFromAdjacentAndHypotenuse(float adjacent, float hypotenuse);
float AngleFromOppositeAndAdjacent(float opposite, float adjacent);

// Audio level curves.
float GetLogarithmicVolume(float linearVolume);
float GetLinearVolume(float logarthmicVolume);
// -144 for exactly 0.
float LinearToDecibel(float linearVolume);
float DecibelToLinear(float decibelVolume);

// The factor by which colour channels are multiplied to express an HDR intensity.
float GetHDRColourIntensityMultiplier(float intensity);

// Flattened array indices. Integer arithmetic wraps on overflow like the rest of the game's
// integer maths; a zero width or height throws.
int32_t Get1DArrayIndex(int32_t x, int32_t y, int32_t width);
int32_t Get1DArrayIndex(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height);
engine::Vec2i Get2DArrayIndex(int32_t index, int32_t width);
int32_t Get2DArrayXIndex(int32_t index, int32_t width);
int32_t Get2DArrayYIndex(int32_t index, int32_t width);
engine::Vec3i Get3DArrayIndex(int32_t index, int32_t width, int32_t height);
int32_t Get3DArrayIndexX(int32_t index, int32_t width, int32_t height);
int32_t Get3DArrayIndexY(int32_t index, int32_t width, int32_t height);
int32_t Get3DArrayIndexZ(int32_t index, int32_t width, int32_t height);

}  // namespace Framework::MathUtils
