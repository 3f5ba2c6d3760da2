/*
 * Combines a source and a destination colour by a chosen blend mode. The Color overload of Blend
 * unpacks r, g and b and passes them to the Vec3 overload, which picks one function per mode. Most
 * modes hand a small formula to PerChannel, where a is the source channel and b the destination
 * channel. DarkerColour and LighterColour instead pick one whole colour, Hue, Colour and
 * Saturation swap components in HSV space, and Luminosity shifts the destination's brightness.
 * There is no shared state, so each mode can also be called directly.
 */
#include "framework/math/BlendMode.h"

#include <string>

#include "framework/math/HSVColour.h"
#include "framework/math/MathUtils.h"
#include "platform/core/Error.h"
#include "platform/math/Scalar.h"

namespace BlendModeExtensions {

using engine::Vec3;

namespace {

// Calls f with the source channel first and the destination channel second. Formulas such as burn,
// dodge and divide are not symmetric, so swapping the two changes their results.
template <class F>
Vec3 PerChannel(const Vec3& s, const Vec3& d, F f) {
    return {f(s.x, d.x), f(s.y, d.y), f(s.z, d.z)};
}

// Unweighted total, used just to rank two colours against each other.
float Sum(const Vec3& c) { return c.z + (c.x + c.y); }
// The weights add up to 1, so adding the same amount to all three channels raises the result by
// that amount. Luminosity relies on this.
float Lum(const Vec3& c) { return 0.11f * c.z + (0.3f * c.x + 0.59f * c.y); }

}  // namespace

engine::Color Blend(BlendMode blendMode, const engine::Color& source, const engine::Color& destination) {
    const Vec3 c = Blend(blendMode, Vec3(source.r, source.g, source.b), Vec3(destination.r, destination.g, destination.b));
    return {c.x, c.y, c.z, 1.0f};
}

Vec3 Blend(BlendMode blendMode, const Vec3& s, const Vec3& d) {
    switch (blendMode) {
        case BlendMode::Darken: return Darken(s, d);
        case BlendMode::Multiply: return Multiply(s, d);
        case BlendMode::ColourBurn: return ColourBurn(s, d);
        case BlendMode::LinearBurn: return LinearBurn(s, d);
        case BlendMode::DarkerColour: return DarkerColour(s, d);
        case BlendMode::Lighten: return Lighten(s, d);
        case BlendMode::Screen: return Screen(s, d);
        case BlendMode::ColourDodge: return ColourDodge(s, d);
        case BlendMode::LinearDodge: return LinearDodge(s, d);
        case BlendMode::LighterColour: return LighterColour(s, d);
        case BlendMode::Overlay: return Overlay(s, d);
        case BlendMode::SoftLight: return SoftLight(s, d);
        case BlendMode::HardLight: return HardLight(s, d);
        case BlendMode::VividLight: return VividLight(s, d);
        case BlendMode::LinearLight: return LinearLight(s, d);
        case BlendMode::PinLight: return PinLight(s, d);
        case BlendMode::HardMix: return HardMix(s, d);
        case BlendMode::Difference: return Difference(s, d);
        case BlendMode::Exclusion: return Exclusion(s, d);
        case BlendMode::Subtract: return Subtract(s, d);
        case BlendMode::Divide: return Divide(s, d);
        case BlendMode::Hue: return Hue(s, d);
        case BlendMode::Colour: return Colour(s, d);
        case BlendMode::Saturation: return Saturation(s, d);
        case BlendMode::Luminosity: return Luminosity(s, d);
    }
    // Reached when an integer cast to BlendMode matches no case. A new mode needs its own case
    // above, or it ends up here.
    throw engine::ArgumentOutOfRange("blendMode", std::to_string(static_cast<int32_t>(blendMode)));
}

Vec3 Darken(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a < b ? a : b; });
}
Vec3 Multiply(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a * b; });
}
Vec3 ColourBurn(const Vec3& s, const Vec3& d) {
    // Source 0.5 over destination 0.75 gives 1 - 0.25 / 0.5 = 0.5. A source of 1 leaves the
    // destination as it is.
    return PerChannel(s, d, [](float a, float b) { return 1.0f - (1.0f - b) / a; });
}
Vec3 LinearBurn(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a + b - 1.0f; });
}
// Returns one input whole, never a mix of channels. On equal sums the destination wins, as it does
// in LighterColour.
Vec3 DarkerColour(const Vec3& s, const Vec3& d) { return Sum(s) < Sum(d) ? s : d; }
Vec3 Lighten(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a > b ? a : b; });
}
Vec3 Screen(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a + b - a * b; });
}
Vec3 ColourDodge(const Vec3& s, const Vec3& d) {
    // Source 0.5 doubles the destination, so 0.25 becomes 0.5. A source of 0 leaves it unchanged.
    return PerChannel(s, d, [](float a, float b) { return b / (1.0f - a); });
}
Vec3 LinearDodge(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a + b; });
}
Vec3 LighterColour(const Vec3& s, const Vec3& d) { return Sum(s) > Sum(d) ? s : d; }
Vec3 Overlay(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) {
        // The destination picks the branch, which makes this HardLight with its arguments swapped.
        // Both branches give a at b = 0.5, so there is no jump there.
        return b < 0.5f ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
    });
}
Vec3 SoftLight(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) {
        // A source below 0.5 darkens and one above it lightens. At exactly 0.5 the factor 2a - 1
        // is 0 and the destination comes back unchanged.
        if (a < 0.5f) return b - (1.0f - 2.0f * a) * b * (1.0f - b);
        // The two curves meet at b = 0.25, where both give 0.25, so the switch leaves no visible
        // step.
        const float k = b < 0.25f ? b * ((16.0f * b - 12.0f) * b + 3.0f) : engine::math::Sqrt(b) - b;
        return b + (2.0f * a - 1.0f) * k;
    });
}
Vec3 HardLight(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) {
        return a < 0.5f ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
    });
}
Vec3 VividLight(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) {
        // A burn with source 2a in the lower half and a dodge with source 2a - 1 in the upper
        // half. Both yield b at a = 0.5.
        return a < 0.5f ? 1.0f - (1.0f - b) / (2.0f * a) : b / (2.0f * (1.0f - a));
    });
}
Vec3 LinearLight(const Vec3& s, const Vec3& d) {
    // A linear burn with the source doubled: a = 0.5 keeps b, lower values darken it and higher
    // ones lighten it.
    return PerChannel(s, d, [](float a, float b) { return 2.0f * a + (b - 1.0f); });
}
Vec3 PinLight(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) {
        // Together the two tests limit b to the range from 2a - 1 to 2a. With a = 0.75, b = 0.2 is
        // raised to 0.5; with a = 0.25, b = 0.8 is lowered to 0.5.
        if (b < 2.0f * a - 1.0f) return 2.0f * a - 1.0f;
        if (b / 2.0f > a) return 2.0f * a;
        return b;
    });
}
// Channels of 0.6 and 0.5 sum to 1.1 and give 1, while 0.3 and 0.4 give 0.
Vec3 HardMix(const Vec3& s, const Vec3& d) { return Framework::MathUtils::Floor(s + d); }
Vec3 Difference(const Vec3& s, const Vec3& d) { return Framework::MathUtils::Abs(d - s); }
Vec3 Exclusion(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a + b - 2.0f * a * b; });
}
// Source minus destination, so a channel goes negative where the destination is larger.
Vec3 Subtract(const Vec3& s, const Vec3& d) { return s - d; }
Vec3 Divide(const Vec3& s, const Vec3& d) {
    return PerChannel(s, d, [](float a, float b) { return a / b; });
}

Vec3 Hue(const Vec3& s, const Vec3& d) {
    const Vec3 src = ToHSV(s), dst = ToHSV(d);
    // x, y and z hold hue, saturation and value here. This mode and the next two differ only in
    // which of them come from the source.
    return ToRGB({src.x, dst.y, dst.z});
}
Vec3 Colour(const Vec3& s, const Vec3& d) {
    const Vec3 src = ToHSV(s), dst = ToHSV(d);
    return ToRGB({src.x, src.y, dst.z});
}
Vec3 Saturation(const Vec3& s, const Vec3& d) {
    const Vec3 src = ToHSV(s), dst = ToHSV(d);
    return ToRGB({dst.x, src.y, dst.z});
}

// Moves the destination to the source's Lum by one equal shift, then, if a channel left [0, 1],
// squeezes the channels towards l. The squeeze keeps Lum at l because it scales each channel's
// distance from that weighted mean by the same factor.
Vec3 Luminosity(const Vec3& s, const Vec3& d) {
    const float l = Lum(s);
    const float shift = l - Lum(d);
    const Vec3 v = d + Vec3(shift, shift, shift);
    const float n = engine::math::Min(engine::math::Min(v.x, v.y), v.z);
    const float x = engine::math::Max(engine::math::Max(v.x, v.y), v.z);
    if (n < 0.0f) {
        // Maps the lowest channel to exactly 0. Source (0.2, 0.2, 0.2) over (1, 0, 0) shifts by
        // -0.1 to (0.9, -0.1, -0.1); the factor 0.2 / 0.3 then gives about (0.667, 0, 0), whose
        // Lum is again 0.2.
        return PerChannel(v, v, [&](float c, float) { return l + (c - l) * l / (l - n); });
    }
    if (x > 1.0f) {
        // The mirror case: the highest channel, where c equals x, lands on exactly 1.
        return PerChannel(v, v, [&](float c, float) { return l + (c - l) * (1.0f - l) / (x - l); });
    }
    return v;
}

Vec3 ToHSV(const Vec3& c) {
    const Framework::HSVColour hsv(engine::Color(c.x, c.y, c.z, 1.0f));
    return {hsv.H(), hsv.S(), hsv.V()};
}

Vec3 ToRGB(const Vec3& c) {
    const engine::Color rgb = Framework::HSVColour(c.x, c.y, c.z).ToRGB();
    return {rgb.r, rgb.g, rgb.b};
}

}  // namespace BlendModeExtensions
