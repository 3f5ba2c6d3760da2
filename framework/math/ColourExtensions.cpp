/*
 * Derives new colours and tint sets from existing ones and leaves the inputs untouched. Channel
 * edits rebuild the RGBA value directly, while hue, saturation and value edits go through a
 * temporary HSVColour and come back with ToRGB. Tint set edits start from Duplicated, which resets
 * the selected colour, then overwrite the normal, highlighted, pressed and disabled colours from
 * the source set.
 */
#include "framework/math/ColourExtensions.h"

#include "framework/math/MathUtils.h"
#include "platform/math/Scalar.h"

namespace Framework::ColourExtensions {

using engine::Color;
using engine::math::Clamp01;

// The new channel is passed on as given, without clamping, as are the three copied ones.
Color WithAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }
Color WithRed(const Color& c, float red) { return {red, c.g, c.b, c.a}; }
Color WithGreen(const Color& c, float green) { return {c.r, green, c.b, c.a}; }
Color WithBlue(const Color& c, float blue) { return {c.r, c.g, blue, c.a}; }

Color Inverted(const Color& c, bool invertAlpha) {
    // Channels above 1 turn negative, since nothing is clamped here: 1.5 becomes -0.5.
    return {1.0f - c.r, 1.0f - c.g, 1.0f - c.b, invertAlpha ? 1.0f - c.a : c.a};
}

Color WithHDRIntensity(const Color& c, float intensity) {
    return c * MathUtils::GetHDRColourIntensityMultiplier(intensity);
}

float GetLuminance(const Color& c) {
    // The weights sum to 1 and alpha plays no part. Pure green gives about 0.83, pure blue about
    // 0.26.
    return engine::math::Sqrt(0.241f * c.r * c.r + 0.691f * c.g * c.g + 0.068f * c.b * c.b);
}

// Each getter converts the whole colour for one component; use ToHSV once when several are needed.
float GetHue(const Color& c) { return HSVColour(c).H(); }
float GetSaturation(const Color& c) { return HSVColour(c).S(); }
float GetValue(const Color& c) { return HSVColour(c).V(); }

// On a grey, whose saturation is 0, a new hue does not show.
Color WithHue(const Color& c, float hue) {
    HSVColour hsv(c);
    hsv.SetH(hue);
    return hsv.ToRGB();
}

Color WithSaturation(const Color& c, float saturation) {
    HSVColour hsv(c);
    hsv.SetS(saturation);
    return hsv.ToRGB();
}

Color WithValue(const Color& c, float value) {
    HSVColour hsv(c);
    hsv.SetV(value);
    return hsv.ToRGB();
}

Color WithHueShift(const Color& c, float hueShiftAmount) {
    HSVColour hsv(c);
    hsv.SetH(hsv.H() + hueShiftAmount);
    return hsv.ToRGB();
}

Color WithSaturationShift(const Color& c, float saturationShiftAmount) {
    HSVColour hsv(c);
    hsv.SetS(hsv.S() + saturationShiftAmount);
    return hsv.ToRGB();
}

Color WithValueShift(const Color& c, float valueShiftAmount) {
    HSVColour hsv(c);
    hsv.SetV(hsv.V() + valueShiftAmount);
    return hsv.ToRGB();
}

// Applies the three shifts to one conversion. Chaining the single shifts would pass through RGB in
// between, where a colour that has become grey loses its hue.
Color WithHSVShift(const Color& c, float hueShiftAmount, float saturationShiftAmount, float valueShiftAmount) {
    HSVColour hsv(c);
    hsv.SetH(hsv.H() + hueShiftAmount);
    hsv.SetS(hsv.S() + saturationShiftAmount);
    hsv.SetV(hsv.V() + valueShiftAmount);
    return hsv.ToRGB();
}

HSVColour ToHSV(const Color& c) { return HSVColour(c); }
HCLColour ToHCL(const Color& c) { return HCLColour(c); }
XYZColour ToXYZ(const Color& c) { return XYZColour(c); }
LABColour ToLAB(const Color& c) { return LABColour(c); }

std::string ToHex(const Color& c) { return c.ToHex(); }

int32_t ToInt(const Color& c) {
    const auto byte = [](float channel) {
        // Clamping first keeps a channel within 0..255, so it cannot spill into its neighbour's
        // bits. Unsigned bytes let alpha be shifted into the top bit.
        return static_cast<uint32_t>(engine::math::RoundToInt(Clamp01(channel) * 255.0f));
    };
    // Opaque (1, 0.5, 0) packs to 0xFF0080FF, which is negative as int32_t; so is any colour whose
    // alpha byte is 128 or more.
    return static_cast<int32_t>(byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24);
}

engine::ColourTintSet WithDefaultValues(const engine::ColourTintSet&) {
    engine::ColourTintSet result;
    result.normal = result.highlighted = result.pressed = result.disabled = Color(1, 1, 1, 1);
    result.multiplier = 1.0f;
    result.fadeDuration = 0.1f;
    return result;
}

engine::ColourTintSet Duplicated(const engine::ColourTintSet& block) {
    engine::ColourTintSet result = block;
    result.selected = Color(0, 0, 0, 0);
    return result;
}

engine::ColourTintSet Mulitplied(const engine::ColourTintSet& block, const Color& colour) {
    engine::ColourTintSet result = Duplicated(block);
    // Multiplier and fade duration stay as copied from the block.
    result.normal = block.normal * colour;
    result.highlighted = block.highlighted * colour;
    result.pressed = block.pressed * colour;
    result.disabled = block.disabled * colour;
    return result;
}

engine::ColourTintSet Shifted(const engine::ColourTintSet& block, float hueShiftAmount, float saturationShiftAmount,
                              float valueShiftAmount) {
    engine::ColourTintSet result = Duplicated(block);
    result.normal = WithHSVShift(block.normal, hueShiftAmount, saturationShiftAmount, valueShiftAmount);
    result.highlighted = WithHSVShift(block.highlighted, hueShiftAmount, saturationShiftAmount, valueShiftAmount);
    result.pressed = WithHSVShift(block.pressed, hueShiftAmount, saturationShiftAmount, valueShiftAmount);
    result.disabled = WithHSVShift(block.disabled, hueShiftAmount, saturationShiftAmount, valueShiftAmount);
    return result;
}

}  // namespace Framework::ColourExtensions
