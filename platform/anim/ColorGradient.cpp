/*
 * Blends colour and alpha over time from two independent key lists. SetKeys stores both and tidies
 * them through AfterLoad. Evaluate samples each list separately and relies on that ascending
 * order.
 */
#include "platform/anim/ColorGradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_DESCRIBE(GradientColorKey) {
    ENGINE_FIELD(color);
    ENGINE_FIELD(time);
}

ENGINE_DESCRIBE(GradientAlphaKey) {
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(time);
}

ENGINE_DESCRIBE(ColorGradient) {
    ENGINE_FIELD(colorKeys);
    ENGINE_FIELD(alphaKeys);
}

namespace {

template <class K>
void Tidy(std::vector<K>& keys) {
    // A NaN time would break the ordering the sort needs.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const K& k) { return !std::isfinite(k.time); }), keys.end());
    // Stable, so keys sharing a time keep their order and form a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// The keys on either side of `time` and the blend between them.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float time, V none, Get get) {
    if (keys.empty()) return none;
    // Negated so that a NaN time returns the first key.
    if (!(time > keys.front().time)) return get(keys.front());
    if (!(time < keys.back().time)) return get(keys.back());
    // The last key's time exceeds `time` here, which ends the search in range.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const K& a = keys[i - 1];
    const K& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 sampled at 0.3 give 0.25.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * t;
}

}  // namespace

ColorGradient::ColorGradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

void ColorGradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    AfterLoad();
}

void ColorGradient::AfterLoad() {
    Tidy(colorKeys);
    Tidy(alphaKeys);
}

Color ColorGradient::Evaluate(float time) const {
    Color c = Sample(colorKeys, time, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; });
    // Replaces the colour keys' own alpha, with 1 when there are no alpha keys.
    c.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
