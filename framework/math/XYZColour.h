#pragma once
// A colour in CIE XYZ. RGB channels are taken linearly (no gamma), and every crossing between
// RGB and XYZ cuts the values to three decimals.
#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class XYZColour {
public:
    ENGINE_TYPE(XYZColour, engine::NoBase, "Framework.XYZColour");

    XYZColour() = default;
    // Each value clamped to its range: x [0, 0.9505], y [0, 1], z [0, 1.089], a [0, 1].
    XYZColour(float x, float y, float z, float a);
    // Not clamped.
    explicit XYZColour(const engine::Color& rgbColour);

    float X() const { return _x; }
    float Y() const { return _y; }
    float Z() const { return _z; }
    float A() const { return _a; }
    void SetX(float x);
    void SetY(float y);
    void SetZ(float z);
    void SetA(float a);

    // Three decimals, halves to even.
    static float Round(float value);
    // Channels clamped to [0, 1].
    engine::Color ToRGB() const;

private:
    float _x = 0;
    float _y = 0;
    float _z = 0;
    float _a = 0;
};

}  // namespace Framework
