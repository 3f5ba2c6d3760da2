/*
 * Converts float colours to bytes and hex text and back. Both byte and hex output go through
 * ToByte, so they round alike.
 */
#include "platform/math/Color.h"

namespace engine {
namespace {

// Saturating first keeps the value within 0..255, so the narrowing cast can't wrap.
uint8_t ToByte(float c) { return static_cast<uint8_t>(math::FloatToIntSaturating(math::Round(math::Saturate(c) * 255.0f))); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color32 Color32::FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {r, g, b, a}) {
        const uint8_t v = ToByte(c);
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1 so that six digits give an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        // Leaves `out` untouched on a bad digit, since it is assigned only after the whole text
        // has parsed.
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
