#pragma once
// Frame-rate independent smoothing of MathUtils: exponential approach and damped springs.
// These read the frame clock: Approach uses the scaled frame step, the Unscaled forms
// min(unscaled step, maximum step), so they keep moving while game time is slowed or paused.
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Framework::MathUtils {

// from + (to - from) * k with k = clamp01(1 - exp(-speed * dt)), one k for every component.
float Approach(float from, float to, float speed);
engine::Vec2 Approach(engine::Vec2 from, engine::Vec2 to, float speed);
engine::Vec3 Approach(const engine::Vec3& from, const engine::Vec3& to, float speed);
engine::Color Approach(const engine::Color& from, const engine::Color& to, float speed);
float ApproachUnscaled(float from, float to, float speed);
engine::Vec2 ApproachUnscaled(engine::Vec2 from, engine::Vec2 to, float speed);
engine::Vec3 ApproachUnscaled(const engine::Vec3& from, const engine::Vec3& to, float speed);
engine::Color ApproachUnscaled(const engine::Color& from, const engine::Color& to, float speed);
// Spherical interpolation by 1 - exp(-speed * dt).
engine::Quat SlerpApproach(const engine::Quat& from, const engine::Quat& to, float speed);
engine::Quat SlerpApproachUnscaled(const engine::Quat& from, const engine::Quat& to, float speed);
// Approach through hue, chroma and lightness (the hue the short way round), on the scaled
// frame step; alpha ends clamped to 0..1.
engine::Color HCLApproach(const engine::Color& from, const engine::Color& to, float speed);

// The four coefficients of one frame of a damped spring (position from position, position
// from velocity, velocity from position, velocity from velocity). dampingRatio 1 is critical,
// below 1 oscillates, above 1 creeps; angularFrequency is in radians per second.
void CalculateDampedSpringMotionParameters(float dampingRatio, float angularFrequency, float& pp, float& pv,
                                           float& vp, float& vv);
// Applies given coefficients to one value and its velocity, in place.
void SimpleHarmonicMotion(float& currentValue, float& velocity, float targetValue, float pp, float pv, float vp,
                          float vv);
// One frame of a damped spring, in place.
void SimpleHarmonicMotion(float& currentValue, float& velocity, float targetValue, float dampingRatio,
                          float angularFrequency);
void SimpleHarmonicMotion(engine::Vec2& currentValue, engine::Vec2& velocity, engine::Vec2 targetValue,
                          float dampingRatio, float angularFrequency);
void SimpleHarmonicMotion(engine::Vec3& currentValue, engine::Vec3& velocity, const engine::Vec3& targetValue,
                          float dampingRatio, float angularFrequency);

}  // namespace Framework::MathUtils
