/*
 * Holds colours in two forms: floats for arithmetic and bytes for compact storage. The float
 * operators work on all four channels, alpha included, and leave results outside 0..1 as they are.
 * Clamping happens on the way to bytes or hex, so a round trip through Color32 loses out-of-range
 * values and fine steps.
 */
#pragma once
// Float colours (never clamped; alpha defaults to 1) and 8-bit colours.
#include <cstdint>
#include <string>

#include "platform/math/Scalar.h"
#include "platform/math/Vec.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // An index other than 0, 1 or 2 gives alpha; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: opaque white times 0.5 is half-transparent grey. Restore alpha afterwards
    // when only the brightness should change.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    constexpr explicit operator Vec4() const { return {r, g, b, a}; }
    static constexpr Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // The weights add up to 1, so a grey keeps its own value. Alpha is ignored.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxComponent() const { return math::Max(math::Max(r, g), b); }
    // Alpha is passed through unconverted in both directions, as it is coverage rather than light.
    Color Linear() const { return {math::GammaToLinear(r), math::GammaToLinear(g), math::GammaToLinear(b), a}; }
    Color Gamma() const { return {math::LinearToGamma(r), math::LinearToGamma(g), math::LinearToGamma(b), a}; }

    // Clamps t to 0..1, while the unclamped form extrapolates: from 0 to 1 at t = 1.5 it gives
    // 1.5.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, math::Saturate(t)); }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // "RRGGBBAA", upper case; each byte = round-half-even(clamp01(c) * 255).
    std::string ToHex() const;
    // Reads "RRGGBB" or "RRGGBBAA" (an optional leading '#'); false on anything else.
    static bool FromHex(std::string_view text, Color& out);

    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Not pure {1, 1, 0}: as bytes this is 255, 235, 4.
    static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel = round-half-even(clamp01(c) * 255).
    static Color32 FromColor(const Color& c);
    // Dividing by 255 rather than 256 makes 255 map to exactly 1, and FromColor turns each result
    // back into the same byte.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Compares as Vec4, so alpha counts as much as the other channels and the tolerance is the one
// Vec4 uses.
inline bool ApproxEqual(const Color& x, const Color& y) {
    return ApproxEqual(static_cast<Vec4>(x), static_cast<Vec4>(y));
}

}  // namespace engine
