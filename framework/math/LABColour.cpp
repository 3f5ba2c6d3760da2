/*
 * Converts between RGB and L*a*b* with XYZColour as the middle step. The constructor scales X and
 * Z by the white point before Fxyz, and ToRGB undoes those steps in reverse, so the constants and
 * thresholds of both directions must change together.
 */
#include "framework/math/LABColour.h"

#include "framework/math/XYZColour.h"
#include "platform/math/Scalar.h"

namespace Framework {

LABColour::LABColour(float l, float a, float b, float alpha)
    : _l(l), _a(a), _b(b), _alpha(engine::math::Clamp01(alpha)) {}

LABColour::LABColour(const engine::Color& rgbColour) {
    const XYZColour xyz(rgbColour);
    const float fy = Fxyz(xyz.Y());
    _l = 116.0f * fy - 16.0f;
    _a = (Fxyz(xyz.X() / CIEXYZ_D65_X) - fy) * 500.0f;
    _b = (fy - Fxyz(xyz.Z() / CIEXYZ_D65_Z)) * 200.0f;
    // Copied as it stands, unlike the clamped alpha of the four-float constructor.
    _alpha = rgbColour.a;
}

void LABColour::SetL(float l) { _l = engine::math::Clamp(l, 0.0f, 100.0f); }
void LABColour::SetAlpha(float alpha) { _alpha = engine::math::Clamp01(alpha); }

float LABColour::Fxyz(float t) {
    // The line's offset makes black come out right: t = 0 gives L = 116 * 0.13793103 - 16, which
    // is 0.
    return t > EPSILON ? engine::math::Pow(t, 0.33333334f) : 7.787f * t + 0.13793103f;
}

engine::Color LABColour::ToRGB() const {
    const float fy = (_l + 16.0f) / 116.0f;
    const float fx = _a / 500.0f + fy;
    const float fz = fy + _b / -200.0f;
    const float fx3 = fx * fx * fx;
    const float fz3 = fz * fz * fz;
    const float xr = fx3 > EPSILON ? fx3 : (fx - 0.13793103f) / 7.787f;
    const float zr = fz3 > EPSILON ? fz3 : (fz - 0.13793103f) / 7.787f;
    // The switch to the straight line falls at L of about 8.
    const float yr = _l > KAPPA * EPSILON ? fy * fy * fy : _l / KAPPA;
    return XYZColour(xr * CIEXYZ_D65_X, yr, zr * CIEXYZ_D65_Z, _alpha).ToRGB();
}

ENGINE_DESCRIBE(LABColour) {
    ENGINE_FIELD(_l);
    ENGINE_FIELD(_a);
    ENGINE_FIELD(_b);
    ENGINE_FIELD(_alpha);
}

}  // namespace Framework
