#pragma once
// Hue (a fraction of a turn), saturation and value, converted straight from and to RGB.
// The setters wrap the hue into 0..1 and clamp the rest to [0, 1]; copies are exact.
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class HSVColour {
public:
    ENGINE_TYPE(HSVColour, engine::NoBase, "Framework.HSVColour");

    HSVColour() = default;
    // Alpha copied unclamped.
    explicit HSVColour(const engine::Color& colour);
    HSVColour(float hue, float saturation, float value, float alpha);
    HSVColour(float hue, float saturation, float value) : HSVColour(hue, saturation, value, 1.0f) {}
    // "RRGGBB" with any number of '#' anywhere; characters after the sixth are ignored.
    // Fewer than six characters throw ArgumentOutOfRange, a pair that is not two hexadecimal
    // digits throws FormatError.
    explicit HSVColour(std::string_view hex);

    float H() const { return _h; }
    float S() const { return _s; }
    float V() const { return _v; }
    float A() const { return _a; }
    void SetH(float h);
    void SetS(float s);
    void SetV(float v);
    void SetA(float a);

    void HueShift(float amount);
    // Channels clamped to [0, 1].
    engine::Color ToRGB() const;

    // Hue along the shorter arc; black and grey ends take the other end's hue.
    static HSVColour Lerp(const HSVColour& a, const HSVColour& b, float t);
    static HSVColour Lerp(const engine::Color& a, const engine::Color& b, float t);

    // "RRGGBBAA" of ToRGB, no leading '#'.
    std::string GetHex() const;
    // "H:h S:s V:v".
    std::string ToString() const;

private:
    float _h = 0;
    float _s = 0;
    float _v = 0;
    float _a = 0;
};

}  // namespace Framework
