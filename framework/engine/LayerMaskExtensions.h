#pragma once
// Operations on a layer mask, the 32-bit set of layers (bit n is layer n). Every operation
// takes the mask by value and returns a new one. A layer selects bit (layer & 31), so 32 acts
// as 0 and -1 as 31.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/reflect/Value.h"

namespace Framework {

class LayerMaskExtensions {
public:
    using LayerMask = uint32_t;

    // The set layers, ascending.
    static std::vector<int32_t> GetLayers(LayerMask mask);
    static std::vector<std::string> GetLayerNames(LayerMask mask);
    // The names joined by ", ".
    static std::string LayersToString(LayerMask mask);

    static constexpr bool Contains(LayerMask mask, int32_t layer) { return (mask & Bit(layer)) != 0; }

    // Each entry must be a boxed 32-bit integer; the first that is not throws InvalidCast.
    static LayerMask With(LayerMask mask, std::span<const engine::Value> additionalLayers);
    static constexpr LayerMask With(LayerMask mask, std::span<const int32_t> additionalLayers) {
        for (int32_t layer : additionalLayers) mask |= Bit(layer);
        return mask;
    }
    static constexpr LayerMask With(LayerMask mask, std::initializer_list<int32_t> additionalLayers) {
        for (int32_t layer : additionalLayers) mask |= Bit(layer);
        return mask;
    }
    static constexpr LayerMask With(LayerMask mask, int32_t additionalLayer) { return mask | Bit(additionalLayer); }
    static constexpr LayerMask WithAll(LayerMask) { return 0xFFFFFFFFu; }
    static constexpr LayerMask WithNone(LayerMask) { return 0u; }
    static LayerMask WithOut(LayerMask mask, std::span<const engine::Value> unwantedLayers);
    static constexpr LayerMask WithOut(LayerMask mask, std::span<const int32_t> unwantedLayers) {
        for (int32_t layer : unwantedLayers) mask &= ~Bit(layer);
        return mask;
    }
    static constexpr LayerMask WithOut(LayerMask mask, std::initializer_list<int32_t> unwantedLayers) {
        for (int32_t layer : unwantedLayers) mask &= ~Bit(layer);
        return mask;
    }
    static constexpr LayerMask WithOut(LayerMask mask, int32_t unwantedLayer) { return mask & ~Bit(unwantedLayer); }
    static constexpr LayerMask Inverse(LayerMask mask) { return ~mask; }

private:
    static constexpr LayerMask Bit(int32_t layer) { return 1u << (static_cast<uint32_t>(layer) & 31u); }
};

}  // namespace Framework
