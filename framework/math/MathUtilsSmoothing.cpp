/*
 * Moves values toward targets frame by frame, by an exponential blend or a damped spring. Both
 * read the engine's frame clock themselves, so a caller runs them once per frame and feeds the
 * result back in. The blends keep no state, while the springs keep theirs in the caller's value
 * and velocity. A spring call first turns damping and frequency into four coefficients for this
 * frame, then applies the same four to each axis separately.
 */
#include "framework/math/MathUtilsSmoothing.h"

#include "framework/math/HCLColour.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Framework::MathUtils {

using engine::Color;
using engine::Quat;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
namespace m = engine::math;

namespace {

// The cap keeps one very long frame from covering almost the whole distance at once.
float UnscaledStep() { return m::Min(Time::UnscaledStep(), Time::MaxStep()); }

// The exponential makes the result independent of how time is split into frames. With speed 5, a
// step of 0.1 leaves exp(-0.5) = 0.607 of the gap, and two steps leave 0.368, the same as one step
// of 0.2. The clamp turns a negative speed into standing still.
float Factor(float speed, float dt) { return m::Clamp01(1.0f - m::Exp(-speed * dt)); }

template <class T>
T Towards(const T& from, const T& to, float k) {
    return from + (to - from) * k;
}

}  // namespace

float Approach(float from, float to, float speed) { return Towards(from, to, Factor(speed, Time::Step())); }
Vec2 Approach(Vec2 from, Vec2 to, float speed) { return Towards(from, to, Factor(speed, Time::Step())); }
Vec3 Approach(const Vec3& from, const Vec3& to, float speed) { return Towards(from, to, Factor(speed, Time::Step())); }
Color Approach(const Color& from, const Color& to, float speed) {
    return Towards(from, to, Factor(speed, Time::Step()));
}

float ApproachUnscaled(float from, float to, float speed) { return Towards(from, to, Factor(speed, UnscaledStep())); }
Vec2 ApproachUnscaled(Vec2 from, Vec2 to, float speed) { return Towards(from, to, Factor(speed, UnscaledStep())); }
Vec3 ApproachUnscaled(const Vec3& from, const Vec3& to, float speed) {
    return Towards(from, to, Factor(speed, UnscaledStep()));
}
Color ApproachUnscaled(const Color& from, const Color& to, float speed) {
    return Towards(from, to, Factor(speed, UnscaledStep()));
}

// For a speed and step of zero or more the weight already lies in 0..1, so it is used without
// Factor's clamp.
Quat SlerpApproach(const Quat& from, const Quat& to, float speed) {
    return Quat::Slerp(from, to, 1.0f - m::Exp(-speed * Time::Step()));
}

Quat SlerpApproachUnscaled(const Quat& from, const Quat& to, float speed) {
    return Quat::Slerp(from, to, 1.0f - m::Exp(-speed * UnscaledStep()));
}

Color HCLApproach(const Color& from, const Color& to, float speed) {
    return HCLColour::Lerp(from, to, 1.0f - m::Exp(-speed * Time::Step())).ToRGB();
}

void CalculateDampedSpringMotionParameters(float dampingRatio, float angularFrequency, float& pp, float& pv,
                                           float& vp, float& vv) {
    // The coefficients solve the spring equation exactly over this step, so a long frame does not
    // make the spring blow up. They hold for this frame's step only and must be recomputed when it
    // changes.
    const float dt = Time::Step();
    const float omega = m::Max(angularFrequency, 0.0f);
    // With practically no spring force the value stays where it is and the velocity is carried
    // over unchanged.
    if (omega < 0.0001f) {
        pp = 1.0f;
        pv = 0.0f;
        vp = 0.0f;
        vv = 1.0f;
        return;
    }
    const float zeta = m::Max(dampingRatio, 0.0f);
    // The narrow band around 1 goes to the critical branch, because zb and alpha shrink to zero
    // there and both are divided by.
    if (zeta > 1.0001f) {
        // Over-damped.
        const float za = -omega * zeta;
        const float zb = omega * m::Sqrt(zeta * zeta - 1.0f);
        // Two decay rates: omega 10 and zeta 1.25 give za = -12.5, zb = 7.5, z1 = -20 and z2 = -5.
        const float z1 = za - zb;
        const float z2 = za + zb;
        const float e1 = m::Exp(z1 * dt);
        const float e2 = m::Exp(z2 * dt);
        const float i = 1.0f / (2.0f * zb);
        const float e1i = e1 * i;
        const float e2i = e2 * i;
        const float z1e1i = z1 * e1i;
        const float z2e2i = z2 * e2i;
        pp = e1i * z2 - z2e2i + e2;
        pv = -e1i + e2i;
        vp = (z1e1i - z2e2i + e2) * z2;
        vv = -z1e1i + z2e2i;
    } else if (zeta < 0.9999f) {
        // Under-damped.
        const float omegaZeta = omega * zeta;
        // The oscillation rate under damping: omega 10 and zeta 0.6 give 8 radians per second,
        // inside an envelope that decays at rate 6.
        const float alpha = omega * m::Sqrt(1.0f - zeta * zeta);
        const float e = m::Exp(-omegaZeta * dt);
        const float c = m::Cos(alpha * dt);
        const float s = m::Sin(alpha * dt);
        const float es = e * s;
        const float ec = e * c;
        const float eOmegaZetaS = e * omegaZeta * s / alpha;
        pp = ec + eOmegaZetaS;
        pv = es / alpha;
        vp = -es * alpha - omegaZeta * eOmegaZetaS;
        vv = ec - eOmegaZetaS;
    } else {
        // Critically damped.
        const float e = m::Exp(-omega * dt);
        const float te = dt * e;
        const float teOmega = te * omega;
        pp = teOmega + e;
        pv = te;
        vp = -omega * teOmega;
        vv = -teOmega + e;
    }
}

void SimpleHarmonicMotion(float& currentValue, float& velocity, float targetValue, float pp, float pv, float vp,
                          float vv) {
    // The old offset is saved before currentValue is overwritten, because the new velocity depends
    // on it too.
    const float offset = currentValue - targetValue;
    const float v = velocity;
    currentValue = offset * pp + v * pv + targetValue;
    velocity = offset * vp + v * vv;
}

void SimpleHarmonicMotion(float& currentValue, float& velocity, float targetValue, float dampingRatio,
                          float angularFrequency) {
    float pp, pv, vp, vv;
    CalculateDampedSpringMotionParameters(dampingRatio, angularFrequency, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue, velocity, targetValue, pp, pv, vp, vv);
}

void SimpleHarmonicMotion(Vec2& currentValue, Vec2& velocity, Vec2 targetValue, float dampingRatio,
                          float angularFrequency) {
    float pp, pv, vp, vv;
    CalculateDampedSpringMotionParameters(dampingRatio, angularFrequency, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue.x, velocity.x, targetValue.x, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue.y, velocity.y, targetValue.y, pp, pv, vp, vv);
}

void SimpleHarmonicMotion(Vec3& currentValue, Vec3& velocity, const Vec3& targetValue, float dampingRatio,
                          float angularFrequency) {
    float pp, pv, vp, vv;
    CalculateDampedSpringMotionParameters(dampingRatio, angularFrequency, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue.x, velocity.x, targetValue.x, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue.y, velocity.y, targetValue.y, pp, pv, vp, vv);
    SimpleHarmonicMotion(currentValue.z, velocity.z, targetValue.z, pp, pv, vp, vv);
}

}  // namespace Framework::MathUtils
