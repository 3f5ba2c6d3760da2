#pragma once
// Layer blend modes combining a source colour with a destination colour on the CPU. Nothing
// is clamped except in the modes that go through HSV; zero divisors follow float rules.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

enum class BlendMode : int32_t {
    Darken = 0,
    Multiply = 1,
    ColourBurn = 2,
    LinearBurn = 3,
    DarkerColour = 4,
    Lighten = 5,
    Screen = 6,
    ColourDodge = 7,
    LinearDodge = 8,
    LighterColour = 9,
    Overlay = 10,
    SoftLight = 11,
    HardLight = 12,
    VividLight = 13,
    LinearLight = 14,
    PinLight = 15,
    HardMix = 16,
    Difference = 17,
    Exclusion = 18,
    Subtract = 19,
    Divide = 20,
    Hue = 21,
    Colour = 22,
    Saturation = 23,
    Luminosity = 24
};
ENGINE_ENUM(BlendMode, "BlendMode", Darken, Multiply, ColourBurn, LinearBurn, DarkerColour, Lighten, Screen,
            ColourDodge, LinearDodge, LighterColour, Overlay, SoftLight, HardLight, VividLight, LinearLight, PinLight,
            HardMix, Difference, Exclusion, Subtract, Divide, Hue, Colour, Saturation, Luminosity)

namespace BlendModeExtensions {

// The (r, g, b) of both blended; the result's alpha is always 1.
engine::Color Blend(BlendMode blendMode, const engine::Color& source, const engine::Color& destination);
// Vectors hold (r, g, b). A value outside the enumeration throws ArgumentOutOfRange.
engine::Vec3 Blend(BlendMode blendMode, const engine::Vec3& s, const engine::Vec3& d);

engine::Vec3 Darken(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Multiply(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 ColourBurn(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 LinearBurn(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 DarkerColour(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Lighten(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Screen(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 ColourDodge(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 LinearDodge(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 LighterColour(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Overlay(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 SoftLight(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 HardLight(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 VividLight(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 LinearLight(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 PinLight(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 HardMix(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Difference(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Exclusion(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Subtract(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Divide(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Hue(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Colour(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Saturation(const engine::Vec3& s, const engine::Vec3& d);
engine::Vec3 Luminosity(const engine::Vec3& s, const engine::Vec3& d);

// (h, s, v) of an (r, g, b) colour with alpha 1, and back.
engine::Vec3 ToHSV(const engine::Vec3& c);
engine::Vec3 ToRGB(const engine::Vec3& c);

}  // namespace BlendModeExtensions
