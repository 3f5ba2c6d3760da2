/*
 * Converts between RGB and a polar form of L*a*b*, and interpolates in that form. LABColour does
 * the colour space work in both directions, while the code here turns its a and b axes into an
 * angle and a radius and back.
 */
#include "framework/math/HCLColour.h"

#include "framework/math/LABColour.h"
#include "platform/math/Scalar.h"

namespace Framework {

namespace {
constexpr float kPi = 3.1415927f;
}

HCLColour::HCLColour(float h, float c, float l, float a) : _h(h), _c(c), _l(l), _a(engine::math::Clamp01(a)) {}

HCLColour::HCLColour(const engine::Color& rgbColour) {
    const LABColour lab(rgbColour);
    const float theta = engine::math::Atan2(lab.B(), lab.A());
    // Atan2 gives an angle from -pi to pi; negative ones map to the upper half of the circle, so
    // -pi/2 becomes 270. An angle of 0 yields 360, which the last check brings back to 0.
    float h = theta > 0.0f ? theta / kPi * 180.0f : 360.0f - engine::math::Abs(theta) / kPi * 180.0f;
    if (h < 0.0f) h += 360.0f;
    if (h >= 360.0f) h -= 360.0f;
    _h = h;
    _c = engine::math::Sqrt(lab.A() * lab.A() + lab.B() * lab.B());
    _l = lab.L();
    _a = rgbColour.a;
}

void HCLColour::SetA(float a) { _a = engine::math::Clamp01(a); }

engine::Color HCLColour::ToRGB() const {
    const float radians = _h * 0.017453292f;
    return LABColour(_l, _c * engine::math::Cos(radians), _c * engine::math::Sin(radians), engine::math::Clamp01(_a))
        .ToRGB();
}

HCLColour HCLColour::Lerp(const HCLColour& fromColour, const HCLColour& toColour, float t) {
    t = engine::math::Clamp01(t);
    float fromH = fromColour._h, toH = toColour._h;
    // From 350 to 10 the gap is -340, so the target becomes 370 and the halfway hue is 360. ToRGB
    // takes the sine and cosine, so a hue past 360 still converts correctly.
    if (engine::math::Abs(toH - fromH) > 180.0f) {
        if (toH - fromH > 0.0f)
            fromH += 360.0f;
        else
            toH += 360.0f;
    }
    HCLColour result;
    result._h = fromH + t * (toH - fromH);
    result._c = fromColour._c + t * (toColour._c - fromColour._c);
    result._l = fromColour._l + t * (toColour._l - fromColour._l);
    // The ends may carry alpha outside [0, 1] when built from a Color, hence the clamp.
    result._a = engine::math::Clamp01(fromColour._a + t * (toColour._a - fromColour._a));
    return result;
}

HCLColour HCLColour::Lerp(const engine::Color& fromColour, const engine::Color& toColour, float t) {
    return Lerp(HCLColour(fromColour), HCLColour(toColour), t);
}

ENGINE_DESCRIBE(HCLColour) {
    ENGINE_FIELD(_h);
    ENGINE_FIELD(_c);
    ENGINE_FIELD(_l);
    ENGINE_FIELD(_a);
}

}  // namespace Framework
