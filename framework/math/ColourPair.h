/*
 * Holds two colours by value as the ends of a blend, the first at t = 0 and the second at t = 1.
 * The blends are computed on call, so a changed colour counts from the next one.
 */
#pragma once
// Two colours blended in RGB, HSV or HCL; t is clamped to [0, 1].
#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class ColourPair {
public:
    ENGINE_TYPE(ColourPair, engine::NoBase, "Framework.ColourPair");

    ColourPair() = default;
    ColourPair(const engine::Color& firstColour, const engine::Color& secondColour)
        : _first(firstColour), _second(secondColour) {}

    // The reference points into this object and shows later SetFirst calls.
    const engine::Color& First() const { return _first; }
    const engine::Color& Second() const { return _second; }
    void SetFirst(const engine::Color& colour) { _first = colour; }
    void SetSecond(const engine::Color& colour) { _second = colour; }

    engine::Color Lerp(float t) const;
    engine::Color LerpHSV(float t) const;
    engine::Color LerpHCL(float t) const;

private:
    engine::Color _first;
    engine::Color _second;
};

}  // namespace Framework
