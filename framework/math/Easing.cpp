/*
 * Turns progress into a curve value and blends floats, vectors and colours with it. Every public
 * function ends in Ease(t, type), which clamps t and passes it to Curve, a switch over the private
 * curve functions. Curve families supply In, Out and InOut shapes, and the OutIn shapes are
 * assembled from the first two by one template. The there-and-back functions fold t into a rising
 * and falling fraction before taking the same path. Nothing here keeps state.
 */
#include "framework/math/Easing.h"

#include "platform/math/Scalar.h"

namespace Framework::Easing {

namespace m = engine::math;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// An overshoot and its PlusOne partner must differ by exactly 1, so that the Back curves end on 1:
// at c = 1, BkIn gives 2.70158 - 1.70158.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
// Larger than kBackOvershoot because BkInOut halves its result: the dip of about 0.2 becomes about
// 0.1, the same depth as in BkIn.
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

// The curves below take c already clamped to 0..1.

float Bounce(float x) {
    // Four parabolic arcs share the factor 7.5625, which is 2.75 squared, and meet at height 1
    // where x is 1/2.75, 2/2.75 and 2.5/2.75. The subtracted values are the centres of the later
    // arcs and the added ones their lowest heights, so these numbers must change together. For x =
    // 0.5 the second arc gives 0.0156 + 0.75, about 0.766.
    if (x < 0.36363637f) return 7.5625f * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 0.9090909f) {
        x -= 0.8181818f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.95454544f;
    return 7.5625f * x * x + 0.984375f;
}

// The power alone would give 2^-10, about 0.001, at c = 0; the test makes the start exact. ExpOut
// does the same for its end. Exact comparison works because clamping yields precisely 0 or 1.
float ExpIn(float c) { return c == 0.0f ? 0.0f : m::Pow(2.0f, 10.0f * (c - 1.0f)); }
float ExpOut(float c) { return c == 1.0f ? 1.0f : 1.0f - m::Pow(2.0f, -10.0f * c); }
float ExpInOut(float c) {
    if (c == 0.0f) return 0.0f;
    if (c == 1.0f) return 1.0f;
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * m::Pow(2.0f, 10.0f * (d - 1.0f));
    return 0.5f * (2.0f - m::Pow(2.0f, -10.0f * (d - 1.0f)));
}

float SinIn(float c) { return 1.0f - m::Cos(c * kHalfPi); }
float SinOut(float c) { return m::Sin(c * kHalfPi); }
float SinInOut(float c) {
    // Like the other InOut curves, this doubles c and gives each half its own branch scaled by
    // 0.5. Both branches reach 0.5 at d = 1, so there is no jump.
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * (1.0f - m::Cos(d * kHalfPi));
    return 0.5f * m::Sin((d - 1.0f) * kHalfPi) + 0.5f;
}

float CubIn(float c) { return c * c * c; }
float CubOut(float c) {
    // f runs from -1 to 0, and the odd power keeps its sign, so adding 1 gives a rise from 0 to 1.
    const float f = c - 1.0f;
    return f * f * f + 1.0f;
}
float CubInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * d * d * d;
    // Shifts the second half to -1..0. For c = 0.75, d is 1.5, f is -0.5 and the result 0.9375.
    const float f = d - 2.0f;
    return 0.5f * (f * f * f + 2.0f);
}

float QuinIn(float c) { return c * c * c * c * c; }
float QuinOut(float c) {
    const float f = c - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float QuinInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * d * d * d * d * d;
    const float f = d - 2.0f;
    return 0.5f * (f * f * f * f * f + 2.0f);
}

// Needs c within 0..1, or the root's argument turns negative. c = 0.6 gives 1 - 0.8 = 0.2.
float CircIn(float c) { return 1.0f - m::Sqrt(1.0f - c * c); }
float CircOut(float c) {
    const float f = c - 1.0f;
    return m::Sqrt(1.0f - f * f);
}
float CircInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return -0.5f * (m::Sqrt(1.0f - d * d) - 1.0f);
    const float f = d - 2.0f;
    return 0.5f * (m::Sqrt(1.0f - f * f) + 1.0f);
}

float ElasIn(float c) {
    if (c == 1.0f) return 1.0f;
    // The shift 0.075 is a quarter of the period 0.3, so the sine is at -1 when a reaches 0 and
    // the curve arrives at 1. Change the two together.
    const float a = c - 1.0f;
    return -m::Pow(2.0f, 10.0f * a) * m::Sin((a - 0.075f) * kTwoPi / 0.3f);
}
float ElasOut(float c) {
    // Without this the decaying wave would still leave the end about 0.0005 above 1.
    if (c == 1.0f) return 1.0f;
    return m::Pow(2.0f, -10.0f * c) * m::Sin((c - 0.075f) * kTwoPi / 0.3f) + 1.0f;
}
float ElasInOut(float c) {
    if (c == 1.0f) return 1.0f;
    const float d = 2.0f * c;
    const float b = d - 1.0f;
    // Again a quarter-period shift, 0.1125 of 0.45. It puts the sine at -1 when b = 0, where both
    // branches give 0.5.
    const float phi = (b - 0.1125f) * kTwoPi / 0.45f;
    if (d < 1.0f) return -0.5f * m::Pow(2.0f, 10.0f * b) * m::Sin(phi);
    return 0.5f * m::Pow(2.0f, -10.0f * b) * m::Sin(phi) + 1.0f;
}

float QuadIn(float c) { return c * c; }
float QuadOut(float c) { return -c * (c - 2.0f); }
float QuadInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * d * d;
    return -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
}

float QuartIn(float c) { return c * c * c * c; }
float QuartOut(float c) {
    const float f = c - 1.0f;
    // An even power drops the sign of f, so it is subtracted from 1 here, where CubOut and QuinOut
    // add.
    return 1.0f - f * f * f * f;
}
float QuartInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * d * d * d * d;
    const float f = d - 2.0f;
    return -0.5f * (f * f * f * f - 2.0f);
}

// Negative until c reaches about 0.63, with a low of about -0.1 near c = 0.42.
float BkIn(float c) { return c * c * (kBackOvershootPlusOne * c - kBackOvershoot); }
float BkOut(float c) {
    const float b = c - 1.0f;
    return b * b * (kBackOvershootPlusOne * b + kBackOvershoot) + 1.0f;
}
float BkInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * d * d * (kBackInOutOvershootPlusOne * d - kBackInOutOvershoot);
    const float a = d - 2.0f;
    return 0.5f * (a * a * (kBackInOutOvershootPlusOne * a + kBackInOutOvershoot) + 2.0f);
}

// BounceOut turned by half a circle: progress and result are both reversed, so the small bounces
// come first.
float BncIn(float c) { return 1.0f - Bounce(1.0f - c); }
float BncOut(float c) { return Bounce(c); }
float BncInOut(float c) {
    const float d = 2.0f * c;
    if (d < 1.0f) return 0.5f * (1.0f - Bounce(1.0f - d));
    return 0.5f * Bounce(d - 1.0f) + 0.5f;
}

// The Out curve over the first half, the In curve over the second; each clamps its argument.
template <float (*In)(float), float (*Out)(float)>
float OutIn(float c) {
    // CubicOutIn at c = 0.25 takes CubOut(0.5) = 0.875 and returns 0.4375. With the Back curves
    // the overshoot lies around the middle: up to about 0.55 before the join and down to about
    // 0.45 after it.
    if (c < 0.5f) return 0.5f * Out(m::Clamp01(2.0f * c));
    return 0.5f * In(m::Clamp01(2.0f * c - 1.0f)) + 0.5f;
}

float Curve(float c, EasingType type) {
    switch (type) {
        case EasingType::Linear: return c;
        case EasingType::ExponentialIn: return ExpIn(c);
        case EasingType::ExponentialOut: return ExpOut(c);
        case EasingType::ExponentialInOut: return ExpInOut(c);
        // The In curve is the first template argument although Out is played first. Both have the
        // same signature, so swapped arguments would still compile.
        case EasingType::ExponentialOutIn: return OutIn<ExpIn, ExpOut>(c);
        case EasingType::SineIn: return SinIn(c);
        case EasingType::SineOut: return SinOut(c);
        case EasingType::SineInOut: return SinInOut(c);
        case EasingType::SineOutIn: return OutIn<SinIn, SinOut>(c);
        case EasingType::CubicIn: return CubIn(c);
        case EasingType::CubicOut: return CubOut(c);
        case EasingType::CubicInOut: return CubInOut(c);
        case EasingType::CubicOutIn: return OutIn<CubIn, CubOut>(c);
        case EasingType::QuinticIn: return QuinIn(c);
        case EasingType::QuinticOut: return QuinOut(c);
        case EasingType::QuinticInOut: return QuinInOut(c);
        case EasingType::QuinticOutIn: return OutIn<QuinIn, QuinOut>(c);
        case EasingType::CircularIn: return CircIn(c);
        case EasingType::CircularOut: return CircOut(c);
        case EasingType::CircularInOut: return CircInOut(c);
        case EasingType::CircularOutIn: return OutIn<CircIn, CircOut>(c);
        case EasingType::ElasticIn: return ElasIn(c);
        case EasingType::ElasticOut: return ElasOut(c);
        case EasingType::ElasticInOut: return ElasInOut(c);
        case EasingType::ElasticOutIn: return OutIn<ElasIn, ElasOut>(c);
        case EasingType::QuadraticIn: return QuadIn(c);
        case EasingType::QuadraticOut: return QuadOut(c);
        case EasingType::QuadraticInOut: return QuadInOut(c);
        case EasingType::QuadraticOutIn: return OutIn<QuadIn, QuadOut>(c);
        case EasingType::QuarticIn: return QuartIn(c);
        case EasingType::QuarticOut: return QuartOut(c);
        case EasingType::QuarticInOut: return QuartInOut(c);
        case EasingType::QuarticOutIn: return OutIn<QuartIn, QuartOut>(c);
        case EasingType::BackIn: return BkIn(c);
        case EasingType::BackOut: return BkOut(c);
        case EasingType::BackInOut: return BkInOut(c);
        case EasingType::BackOutIn: return OutIn<BkIn, BkOut>(c);
        case EasingType::BounceIn: return BncIn(c);
        case EasingType::BounceOut: return BncOut(c);
        case EasingType::BounceInOut: return BncInOut(c);
        case EasingType::BounceOutIn: return OutIn<BncIn, BncOut>(c);
        default: return c;
    }
}

// Rises from 0 to 1 at t = 0.5 and falls back, so 0.25 and 0.75 both give 0.5. Outside 0..1 the
// result is negative, which Ease then clamps to 0, so the blend rests at `from`.
float ThereAndBackFraction(float t) { return t < 0.5f ? 2.0f * t : 1.0f - (t - 0.5f) * 2.0f; }

}  // namespace

// The only clamp in front of Curve; the exact end tests and the square roots of the circular
// curves rely on it.
float Ease(float t, EasingType easingType) { return Curve(m::Clamp(t, 0.0f, 1.0f), easingType); }

float Ease(float from, float to, float t, EasingType easingType) { return from + (to - from) * Ease(t, easingType); }

engine::Vec3 Ease(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingType) {
    return from + (to - from) * Ease(t, easingType);
}

engine::Vec2 Ease(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingType) {
    return from + (to - from) * Ease(t, easingType);
}

engine::Color Ease(const engine::Color& from, const engine::Color& to, float t, EasingType easingType) {
    // This clamp acts on the curve's value, not on t: where BackIn dips to -0.1, the colour stays
    // at `from`.
    return from + (to - from) * m::Clamp01(Ease(t, easingType));
}

float EaseThereAndBack(float from, float to, float t, EasingType easingType) {
    // The way back retraces the way there: t = 0.2 and t = 0.8 give the same value.
    return Ease(from, to, ThereAndBackFraction(t), easingType);
}
engine::Vec3 EaseThereAndBack(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingType) {
    return Ease(from, to, ThereAndBackFraction(t), easingType);
}
engine::Vec2 EaseThereAndBack(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingType) {
    return Ease(from, to, ThereAndBackFraction(t), easingType);
}

float EaseThereAndBack(float from, float to, float t, EasingType easingTypeThere, EasingType easingTypeBack) {
    // The return curve is read on a falling fraction and so plays backwards: CubicIn leaves `to`
    // fast and settles slowly at `from`. At t = 0.75 it is read at 0.5 and stands 0.125 of the way
    // from `from`. At t = 0.5 the return curve applies, read at 1.
    return Ease(from, to, ThereAndBackFraction(t), t < 0.5f ? easingTypeThere : easingTypeBack);
}
engine::Vec3 EaseThereAndBack(const engine::Vec3& from, const engine::Vec3& to, float t, EasingType easingTypeThere,
                              EasingType easingTypeBack) {
    return Ease(from, to, ThereAndBackFraction(t), t < 0.5f ? easingTypeThere : easingTypeBack);
}
engine::Vec2 EaseThereAndBack(engine::Vec2 from, engine::Vec2 to, float t, EasingType easingTypeThere,
                              EasingType easingTypeBack) {
    return Ease(from, to, ThereAndBackFraction(t), t < 0.5f ? easingTypeThere : easingTypeBack);
}

namespace Functions {
// Name serves as both function name and enumerator, so the two must be spelled alike. A new curve
// needs an enumerator, a case in Curve, a declaration in the header and a line below; without the
// case it would ease linearly.
#define FRAMEWORK_EASING_FUNCTION(Name) \
    float Name(float t) { return Ease(t, EasingType::Name); }
FRAMEWORK_EASING_FUNCTION(Linear)
FRAMEWORK_EASING_FUNCTION(ExponentialIn)
FRAMEWORK_EASING_FUNCTION(ExponentialOut)
FRAMEWORK_EASING_FUNCTION(ExponentialInOut)
FRAMEWORK_EASING_FUNCTION(ExponentialOutIn)
FRAMEWORK_EASING_FUNCTION(SineIn)
FRAMEWORK_EASING_FUNCTION(SineOut)
FRAMEWORK_EASING_FUNCTION(SineInOut)
FRAMEWORK_EASING_FUNCTION(SineOutIn)
FRAMEWORK_EASING_FUNCTION(CubicIn)
FRAMEWORK_EASING_FUNCTION(CubicOut)
FRAMEWORK_EASING_FUNCTION(CubicInOut)
FRAMEWORK_EASING_FUNCTION(CubicOutIn)
FRAMEWORK_EASING_FUNCTION(QuinticIn)
FRAMEWORK_EASING_FUNCTION(QuinticOut)
FRAMEWORK_EASING_FUNCTION(QuinticInOut)
FRAMEWORK_EASING_FUNCTION(QuinticOutIn)
FRAMEWORK_EASING_FUNCTION(CircularIn)
FRAMEWORK_EASING_FUNCTION(CircularOut)
FRAMEWORK_EASING_FUNCTION(CircularInOut)
FRAMEWORK_EASING_FUNCTION(CircularOutIn)
FRAMEWORK_EASING_FUNCTION(ElasticIn)
FRAMEWORK_EASING_FUNCTION(ElasticOut)
FRAMEWORK_EASING_FUNCTION(ElasticInOut)
FRAMEWORK_EASING_FUNCTION(ElasticOutIn)
FRAMEWORK_EASING_FUNCTION(QuadraticIn)
FRAMEWORK_EASING_FUNCTION(QuadraticOut)
FRAMEWORK_EASING_FUNCTION(QuadraticInOut)
FRAMEWORK_EASING_FUNCTION(QuadraticOutIn)
FRAMEWORK_EASING_FUNCTION(QuarticIn)
FRAMEWORK_EASING_FUNCTION(QuarticOut)
FRAMEWORK_EASING_FUNCTION(QuarticInOut)
FRAMEWORK_EASING_FUNCTION(QuarticOutIn)
FRAMEWORK_EASING_FUNCTION(BackIn)
FRAMEWORK_EASING_FUNCTION(BackOut)
FRAMEWORK_EASING_FUNCTION(BackInOut)
FRAMEWORK_EASING_FUNCTION(BackOutIn)
FRAMEWORK_EASING_FUNCTION(BounceIn)
FRAMEWORK_EASING_FUNCTION(BounceOut)
FRAMEWORK_EASING_FUNCTION(BounceInOut)
FRAMEWORK_EASING_FUNCTION(BounceOutIn)
#undef FRAMEWORK_EASING_FUNCTION
}  // namespace Functions

}  // namespace Framework::Easing
