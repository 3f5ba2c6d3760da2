#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each blended linearly between
// neighbours and held at the end keys outside them. No colour keys read as white, no alpha
// keys as 1. Keys may come in any order; they are sorted by time (stable).
//
// Data form: {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, ...],
//             "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
#include <vector>

#include "platform/math/Color.h"
#include "platform/reflect/Reflect.h"

namespace engine {

struct GradientColorKey {
    ENGINE_TYPE(GradientColorKey, NoBase, "Engine.Animation.GradientColorKey");
    Color color = Color(1, 1, 1, 1);
    float time = 0;
};

struct GradientAlphaKey {
    ENGINE_TYPE(GradientAlphaKey, NoBase, "Engine.Animation.GradientAlphaKey");
    float alpha = 1;
    float time = 0;
};

class ColorGradient {
    ENGINE_TYPE(ColorGradient, NoBase, "Engine.Animation.ColorGradient");

public:
    ColorGradient() = default;
    ColorGradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // The colour at `time` (clamped to the keys); alpha from the alpha keys.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const noexcept { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const noexcept { return alphaKeys; }
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    // Sorts keys read from data and drops those with a time that is not finite.
    void AfterLoad();

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace engine
