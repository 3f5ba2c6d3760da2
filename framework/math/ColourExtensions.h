#pragma once
// Operations on RGBA float colours: channel copies, hue/saturation/value through HSVColour
// (whose results are clamped to [0, 1]), colour-space conversions, HDR intensity, luminance,
// packed and hexadecimal forms, and the UI control tint set.
#include <cstdint>
#include <string>

#include "framework/math/HCLColour.h"
#include "framework/math/HSVColour.h"
#include "framework/math/LABColour.h"
#include "framework/math/XYZColour.h"
#include "platform/math/Color.h"
#include "platform/math/ColourTintSet.h"

namespace Framework::ColourExtensions {

engine::Color WithAlpha(const engine::Color& c, float alpha);
engine::Color WithRed(const engine::Color& c, float red);
engine::Color WithGreen(const engine::Color& c, float green);
engine::Color WithBlue(const engine::Color& c, float blue);
engine::Color Inverted(const engine::Color& c, bool invertAlpha);
// All four channels times 2^(intensity - 0.4169).
engine::Color WithHDRIntensity(const engine::Color& c, float intensity);
// sqrt(0.241 r^2 + 0.691 g^2 + 0.068 b^2): 1 for white.
float GetLuminance(const engine::Color& c);

float GetHue(const engine::Color& c);
float GetSaturation(const engine::Color& c);
float GetValue(const engine::Color& c);
engine::Color WithHue(const engine::Color& c, float hue);
engine::Color WithSaturation(const engine::Color& c, float saturation);
engine::Color WithValue(const engine::Color& c, float value);
engine::Color WithHueShift(const engine::Color& c, float hueShiftAmount);
engine::Color WithSaturationShift(const engine::Color& c, float saturationShiftAmount);
engine::Color WithValueShift(const engine::Color& c, float valueShiftAmount);
engine::Color WithHSVShift(const engine::Color& c, float hueShiftAmount, float saturationShiftAmount,
                           float valueShiftAmount);

HSVColour ToHSV(const engine::Color& c);
HCLColour ToHCL(const engine::Color& c);
XYZColour ToXYZ(const engine::Color& c);
LABColour ToLAB(const engine::Color& c);

// "RRGGBBAA", upper case, no leading '#'.
std::string ToHex(const engine::Color& c);
// red | green << 8 | blue << 16 | alpha << 24, bytes rounded half to even from clamped channels.
int32_t ToInt(const engine::Color& c);

// Tint set operations; the selected colour of every result is transparent black.
// All state colours white, multiplier 1, fade 0.1 (the argument is not read).
engine::ColourTintSet WithDefaultValues(const engine::ColourTintSet& block);
engine::ColourTintSet Duplicated(const engine::ColourTintSet& block);
engine::ColourTintSet Mulitplied(const engine::ColourTintSet& block, const engine::Color& colour);
engine::ColourTintSet Shifted(const engine::ColourTintSet& block, float hueShiftAmount, float saturationShiftAmount,
                              float valueShiftAmount);

}  // namespace Framework::ColourExtensions
