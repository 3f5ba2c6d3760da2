#pragma once
// Hue (degrees), chroma and lightness: L*a*b* in polar form. Interpolation takes the hue
// along the shorter arc.
#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class HCLColour {
public:
    ENGINE_TYPE(HCLColour, engine::NoBase, "Framework.HCLColour");

    HCLColour() = default;
    // h, c and l stored unchanged; a clamped to [0, 1].
    HCLColour(float h, float c, float l, float a);
    // Hue in [0, 360); alpha copied unclamped.
    explicit HCLColour(const engine::Color& rgbColour);

    float H() const { return _h; }
    float C() const { return _c; }
    float L() const { return _l; }
    float A() const { return _a; }
    void SetH(float h) { _h = h; }
    void SetC(float c) { _c = c; }
    void SetL(float l) { _l = l; }
    void SetA(float a);

    engine::Color ToRGB() const;

    // t clamped to [0, 1]; the hue is not wrapped afterwards (it may reach up to 720).
    static HCLColour Lerp(const HCLColour& fromColour, const HCLColour& toColour, float t);
    static HCLColour Lerp(const engine::Color& fromColour, const engine::Color& toColour, float t);

private:
    float _h = 0;
    float _c = 0;
    float _l = 0;
    float _a = 0;
};

}  // namespace Framework
