/*
 * Converts linear RGB to XYZ and back with fixed matrices, with clamping in the four-value
 * constructor, the setters and ToRGB.
 */
#include "framework/math/XYZColour.h"

#include "platform/math/Scalar.h"

namespace Framework {

using engine::math::Clamp;
using engine::math::Clamp01;

XYZColour::XYZColour(float x, float y, float z, float a)
    : _x(Clamp(x, 0.0f, 0.9505f)), _y(Clamp01(y)), _z(Clamp(z, 0.0f, 1.089f)), _a(Clamp01(a)) {}

// White (1, 1, 1) gives x 0.1805 + 0.4124 + 0.3576 = 0.9505, the top of the range SetX allows.
XYZColour::XYZColour(const engine::Color& c)
    : _x(Round(c.b * 0.1805f + (c.r * 0.4124f + c.g * 0.3576f))),
      _y(Round(c.b * 0.0722f + (c.r * 0.2126f + c.g * 0.7152f))),
      _z(Round(c.b * 0.95f + (c.r * 0.0193f + c.g * 0.1192f))),
      _a(c.a) {}

void XYZColour::SetX(float x) { _x = Clamp(x, 0.0f, 0.9505f); }
void XYZColour::SetY(float y) { _y = Clamp01(y); }
void XYZColour::SetZ(float z) { _z = Clamp(z, 0.0f, 1.089f); }
void XYZColour::SetA(float a) { _a = Clamp01(a); }

// 0.12345 becomes 123.45, then 123, then 0.123.
float XYZColour::Round(float value) { return engine::math::Round(value * 1000.0f) / 1000.0f; }

engine::Color XYZColour::ToRGB() const {
    // The clamp is needed: x 0.9505 with y and z 0 gives red about 3.08 and green about -0.92.
    const float r = Clamp01(Round(_x * 3.2406f + _y * -1.5372f + _z * -0.4986f));
    const float g = Clamp01(Round(_y * 1.8758f + _x * -0.9689f + _z * 0.0415f));
    const float b = Clamp01(Round(_x * 0.0557f + _y * -0.204f + _z * 1.057f));
    return {r, g, b, _a};
}

ENGINE_DESCRIBE(XYZColour) {
    ENGINE_FIELD(_x);
    ENGINE_FIELD(_y);
    ENGINE_FIELD(_z);
    ENGINE_FIELD(_a);
}

}  // namespace Framework
