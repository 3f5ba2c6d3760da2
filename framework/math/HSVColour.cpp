/*
 * Converts colours between RGB, hex text and hue, saturation and value, and blends them in the
 * latter form. Hue is stored as a fraction of a turn and scaled to degrees where the arithmetic
 * needs sectors. Hex input is parsed to an RGB colour and goes through the RGB constructor, and
 * hex output goes back through ToRGB. Setters and blending wrap the hue and clamp the other
 * components, while construction from a Color copies alpha as it is.
 */
#include "framework/math/HSVColour.h"

#include <string>

#include "framework/math/MathUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::math::Clamp01;

HSVColour::HSVColour(const engine::Color& colour) {
    const float r = colour.r, g = colour.g, b = colour.b;
    const float max = engine::math::Max(engine::math::Max(r, g), b);
    float hue = 0.0f, saturation = 0.0f;
    // Black skips this block and keeps hue and saturation at 0, which avoids dividing by a zero
    // maximum.
    if (max > 0.0f) {
        const float min = engine::math::Min(engine::math::Min(r, g), b);
        const float c = max - min;
        // Equal channels have no hue, and c would be a zero divisor.
        if (max > min) {
            if (g == max) {
                hue = (b - r) / c * 60.0f + 120.0f;
            } else if (b != max) {
                // Red is the largest here. (1, 0.5, 0) gives 30 degrees; (1, 0, 0.5) gives -30,
                // which the next line turns into 330.
                hue = (g - b) / c * 60.0f;
                if (g < b) hue += 360.0f;
            } else {
                hue = (r - g) / c * 60.0f + 240.0f;
            }
            if (hue < 0.0f) hue += 360.0f;
        }
        saturation = c / max;
    }
    _h = MathUtils::Wrap01(hue * 0.0027777778f);
    _s = Clamp01(saturation);
    _v = Clamp01(max);
    _a = colour.a;
}

HSVColour::HSVColour(float hue, float saturation, float value, float alpha)
    : _h(MathUtils::Wrap01(hue)), _s(Clamp01(saturation)), _v(Clamp01(value)), _a(Clamp01(alpha)) {}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw engine::FormatError("Could not find any recognizable digits.");
}

// Reads two characters, so the caller must make sure that at + 1 is inside the text; "80" gives
// 128 / 255, about 0.502.
float HexByte(const std::string& text, size_t at) {
    return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
}

engine::Color ColourFromHex(std::string_view hex) {
    std::string text;
    for (char c : hex)
        if (c != '#') text.push_back(c);
    // Six digits are needed, so the three-digit shorthand throws. Characters after the sixth are
    // ignored, and alpha is set to 1.
    if (text.size() < 6) throw engine::ArgumentOutOfRange("length", std::to_string(text.size()));
    return {HexByte(text, 0), HexByte(text, 2), HexByte(text, 4), 1.0f};
}

}  // namespace

HSVColour::HSVColour(std::string_view hex) : HSVColour(ColourFromHex(hex)) {}

// Hue is cyclic and wraps, whereas the other three components have real ends and are clamped.
void HSVColour::SetH(float h) { _h = MathUtils::Wrap01(h); }
void HSVColour::SetS(float s) { _s = Clamp01(s); }
void HSVColour::SetV(float v) { _v = Clamp01(v); }
void HSVColour::SetA(float a) { _a = Clamp01(a); }

void HSVColour::HueShift(float amount) { _h = MathUtils::Wrap01(_h + amount); }

engine::Color HSVColour::ToRGB() const {
    float r, g, b;
    if (_s == 0.0f) {
        r = g = b = _v;
    } else {
        const float e = _h * 360.0f;
        // k is the spread between the largest and smallest channel and m is the smallest. In each
        // 60 degree sector one channel holds _v, one holds m and the third ramps between them: at
        // 30 degrees with full saturation and value the result is (1, 0.5, 0).
        const float k = _v * _s;
        const float m = _v - k;
        if (e < 60.0f) {
            r = _v, g = m + k * e / 60.0f, b = m;
        } else if (e < 120.0f) {
            r = m + k * (120.0f - e) / 60.0f, g = _v, b = m;
        } else if (e < 180.0f) {
            r = m, g = _v, b = m + k * (e - 120.0f) / 60.0f;
        } else if (e < 240.0f) {
            r = m, g = m + k * (240.0f - e) / 60.0f, b = _v;
        } else if (e < 300.0f) {
            r = m + k * (e - 240.0f) / 60.0f, g = m, b = _v;
        } else if (e <= 360.0f) {
            r = _v, g = m, b = m + k * (360.0f - e) / 60.0f;
        } else {
            r = g = b = 0.0f;
        }
    }
    return {Clamp01(r), Clamp01(g), Clamp01(b), _a};
}

HSVColour HSVColour::Lerp(const HSVColour& a, const HSVColour& b, float t) {
    t = Clamp01(t);
    float hue, saturation;
    // Black carries no useful hue or saturation, so the other colour supplies both and a fade from
    // black keeps that colour's tint.
    if (a._v == 0.0f) {
        hue = b._h;
        saturation = b._s;
    } else if (b._v == 0.0f) {
        hue = a._h;
        saturation = a._s;
    } else {
        saturation = a._s + (b._s - a._s) * t;
        // A grey end has no meaningful hue either, so the hue stays at the other end's while
        // saturation still blends.
        if (a._s == 0.0f) {
            hue = b._h;
        } else if (b._s == 0.0f) {
            hue = a._h;
        } else {
            float d = b._h * 360.0f - a._h * 360.0f;
            // Brings the difference into 0..360, then the next line picks the shorter way round.
            // From 350 to 10, -340 becomes 20; from 10 to 350, 340 becomes -20. A gap of exactly
            // 180 goes upwards.
            d = engine::math::Clamp(d - engine::math::Floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
            if (d > 180.0f) d -= 360.0f;
            hue = MathUtils::Wrap(a._h * 360.0f + t * d, 0.0f, 360.0f) / 360.0f;
        }
    }
    HSVColour result;
    result._h = MathUtils::Wrap01(hue);
    result._s = Clamp01(saturation);
    result._v = Clamp01(a._v + (b._v - a._v) * t);
    result._a = Clamp01(a._a + (b._a - a._a) * t);
    return result;
}

HSVColour HSVColour::Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return Lerp(HSVColour(a), HSVColour(b), t);
}

std::string HSVColour::GetHex() const { return ToRGB().ToHex(); }

std::string HSVColour::ToString() const {
    // Shows the stored fractions, not degrees or percentages, and leaves alpha out.
    return "H:" + engine::text::FloatToText(_h) + " S:" + engine::text::FloatToText(_s) +
           " V:" + engine::text::FloatToText(_v);
}

ENGINE_DESCRIBE(HSVColour) {
    ENGINE_FIELD(_h);
    ENGINE_FIELD(_s);
    ENGINE_FIELD(_v);
    ENGINE_FIELD(_a);
}

}  // namespace Framework
