#pragma once
// Easing curves over a progress value in 0..1, and easing of floats, vectors and colours
// along them. The numbering of EasingType is stored in scene data and must not change.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"
#include "platform/math/Vec.h"

namespace Framework {

enum class EasingType : int32_t {
    Linear = 0,
    ExponentialIn = 1,
    ExponentialOut = 2,
    ExponentialInOut = 3,
    ExponentialOutIn = 4,
    SineIn = 5,
    SineOut = 6,
    SineInOut = 7,
    SineOutIn = 8,
    CubicIn = 9,
    CubicOut = 10,
    CubicInOut = 11,
    CubicOutIn = 12,
    QuinticIn = 13,
    QuinticOut = 14,
    QuinticInOut = 15,
    QuinticOutIn = 16,
    CircularIn = 17,
    CircularOut = 18,
    CircularInOut = 19,
    CircularOutIn = 20,
    ElasticIn = 21,
    ElasticOut = 22,
    ElasticInOut = 23,
    ElasticOutIn = 24,
    QuadraticIn = 25,
    QuadraticOut = 26,
    QuadraticInOut = 27,
    QuadraticOutIn = 28,
    QuarticIn = 29,
    QuarticOut = 30,
    QuarticInOut = 31,
    QuarticOutIn = 32,
    BackIn = 33,
    BackOut = 34,
    BackInOut = 35,
    BackOutIn = 36,
    BounceIn = 37,
    BounceOut = 38,
    BounceInOut = 39,
    BounceOutIn = 40,
};
ENGINE_ENUM(EasingType, "Framework.EasingType", Linear, ExponentialIn, ExponentialOut, ExponentialInOut, ExponentialOutIn, SineIn, SineOut, SineInOut, SineOutIn, CubicIn, CubicOut, CubicInOut, CubicOutIn, QuinticIn, QuinticOut, QuinticInOut, QuinticOutIn, CircularIn, CircularOut, CircularInOut, CircularOutIn, ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn, QuadraticIn, QuadraticOut, QuadraticInOut, QuadraticOutIn, QuarticIn, QuarticOut, QuarticInOut, QuarticOutIn, BackIn, BackOut, BackInOut, BackOutIn, BounceIn, BounceOut, BounceInOut, BounceOutIn)

namespace Easing {

// The curve's value at t clamped to 0..1. A value outside the enumeration eases linearly.
float Ease(float t, EasingType easingType);

// from + (to - from) * Ease(t); Back and Elastic curves overshoot both ends.
float Ease(float from, float to, float t, EasingType easingType);
engine::Vec3 Ease(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingType);
engine::Vec2 Ease(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingType);
// The eased fraction is clamped to 0..1 for colours: they never overshoot.
engine::Color Ease(const engine::Color& from, const engine::Color& to, float t, EasingType easingType);

// From `from` to `to` over the first half of t and back over the second half.
float EaseThereAndBack(float from, float to, float t, EasingType easingType);
engine::Vec3 EaseThereAndBack(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingType);
engine::Vec2 EaseThereAndBack(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingType);
// The same with one curve for the way there (t < 0.5) and another for the way back.
float EaseThereAndBack(float from, float to, float t, EasingType easingTypeThere, EasingType easingTypeBack);
engine::Vec3 EaseThereAndBack(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingTypeThere,
                              EasingType easingTypeBack);
engine::Vec2 EaseThereAndBack(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingTypeThere,
                              EasingType easingTypeBack);

// One function per curve; each clamps its own t.
namespace Functions {
float Linear(float t);
float ExponentialIn(float t);
float ExponentialOut(float t);
float ExponentialInOut(float t);
float ExponentialOutIn(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float SineOutIn(float t);
float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float CubicOutIn(float t);
float QuinticIn(float t);
float QuinticOut(float t);
float QuinticInOut(float t);
float QuinticOutIn(float t);
float CircularIn(float t);
float CircularOut(float t);
float CircularInOut(float t);
float CircularOutIn(float t);
float ElasticIn(float t);
float ElasticOut(float t);
float ElasticInOut(float t);
float ElasticOutIn(float t);
float QuadraticIn(float t);
float QuadraticOut(float t);
float QuadraticInOut(float t);
float QuadraticOutIn(float t);
float QuarticIn(float t);
float QuarticOut(float t);
float QuarticInOut(float t);
float QuarticOutIn(float t);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float BackOutIn(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);
float BounceOutIn(float t);
}  // namespace Functions

}  // namespace Easing
}  // namespace Framework
