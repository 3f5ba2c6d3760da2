/*
 * Blends the pair either channel by channel in RGB, or by handing both colours to HSVColour or
 * HCLColour and converting the blend back, and registers both colours for reflection.
 */
#include "framework/math/ColourPair.h"

#include "framework/math/HCLColour.h"
#include "framework/math/HSVColour.h"
#include "platform/math/Scalar.h"

namespace Framework {

engine::Color ColourPair::Lerp(float t) const {
    return _first + (_second - _first) * engine::math::Clamp01(t);
}

engine::Color ColourPair::LerpHSV(float t) const { return HSVColour::Lerp(_first, _second, t).ToRGB(); }

engine::Color ColourPair::LerpHCL(float t) const { return HCLColour::Lerp(_first, _second, t).ToRGB(); }

ENGINE_DESCRIBE(ColourPair) {
    ENGINE_FIELD(_first);
    ENGINE_FIELD(_second);
}

}  // namespace Framework
