#pragma once
// A colour in CIE L*a*b*, converted to and from RGB through XYZColour.
#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class LABColour {
public:
    ENGINE_TYPE(LABColour, engine::NoBase, "Framework.LABColour");

    static constexpr float CIEXYZ_D65_X = 0.9505f;
    static constexpr float CIEXYZ_D65_Y = 1.0f;
    static constexpr float CIEXYZ_D65_Z = 1.089f;
    static constexpr float EPSILON = 0.008856f;
    static constexpr float KAPPA = 903.3f;

    LABColour() = default;
    // l, a and b stored unchanged; alpha clamped to [0, 1].
    LABColour(float l, float a, float b, float alpha);
    explicit LABColour(const engine::Color& rgbColour);

    float L() const { return _l; }
    float A() const { return _a; }
    float B() const { return _b; }
    float Alpha() const { return _alpha; }
    // Clamped to [0, 100].
    void SetL(float l);
    void SetA(float a) { _a = a; }
    void SetB(float b) { _b = b; }
    void SetAlpha(float alpha);

    // The companding function: the cube root above EPSILON, a straight line below.
    static float Fxyz(float t);
    engine::Color ToRGB() const;

private:
    float _l = 0;
    float _a = 0;
    float _b = 0;
    float _alpha = 0;
};

}  // namespace Framework
