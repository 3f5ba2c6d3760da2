/*
 * Holds the longer scalar routines: spring smoothing, power-of-two rounding, and decibel and gamma
 * conversion. The angle and default-step smoothing overloads all end in the full SmoothDamp, whose
 * velocity the caller must keep between steps.
 */
#include "platform/math/Scalar.h"

#include "platform/core/Time.h"

namespace engine::math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The negated test also catches a NaN step.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), the decay over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limiting the distance means chasing a nearer target; the real one stays in originalTo for
    // the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the output has passed the real target from the side it started on; it then snaps
    // there and the velocity becomes 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::Step());
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // From 350 to 10 the target becomes 370, so the spring takes the 20 degree way; results may
    // therefore leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime) {
    return SmoothDampAngle(current, target, velocity, smoothTime, kInfinity, Time::Step());
}

int32_t NextPowerOfTwo(int32_t v) {
    if (v <= 1) return 1;
    if (v > (1 << 30)) return 1 << 30;
    // Subtracting 1 first lets exact powers map to themselves: 8 becomes 7, then 8 again, while 5
    // becomes 4, fills to 7 and gives 8.
    uint32_t u = static_cast<uint32_t>(v) - 1u;
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    return static_cast<int32_t>(u + 1u);
}

int32_t ClosestPowerOfTwo(int32_t v) {
    if (v <= 1) return 1;
    const int32_t next = NextPowerOfTwo(v);
    if (next == (1 << 30) && v > next) return next;
    const int32_t prev = next >> 1;
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8.
    return (next - v) <= (v - prev) ? next : prev;
}

float LinearToDecibel(float v) {
    if (!(v > 0.0f)) return -144.0f;
    return static_cast<float>(20.0 * std::log10(static_cast<double>(v)));
}

float DecibelToLinear(float db) { return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0)); }

float GammaToLinear(float v) {
    const double c = v;
    // The sRGB curve is linear near black, which also keeps negative input away from pow.
    if (c <= 0.04045) return static_cast<float>(c / 12.92);
    return static_cast<float>(std::pow((c + 0.055) / 1.055, 2.4));
}

float LinearToGamma(float v) {
    const double c = v;
    if (c <= 0.0031308) return static_cast<float>(c * 12.92);
    return static_cast<float>(1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

}  // namespace engine::math
