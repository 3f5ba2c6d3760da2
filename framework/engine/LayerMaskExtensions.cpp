/*
 * Turns layer masks into lists and text, and applies boxed layer lists to them. Both name
 * operations walk the ascending list from GetLayers, while the boxed overloads go through Bit and
 * so wrap layer numbers as the inline ones do.
 */
#include "framework/engine/LayerMaskExtensions.h"

#include "platform/physics/Physics.h"

namespace Framework {

std::vector<int32_t> LayerMaskExtensions::GetLayers(LayerMask mask) {
    std::vector<int32_t> layers;
    // The shift test ends the loop once no set bit remains: mask 5 yields 0 and 2 and stops at
    // layer 3, and mask 0 yields an empty list.
    for (int32_t layer = 0; layer < 32 && (mask >> layer) != 0; ++layer)
        if ((mask >> layer) & 1u) layers.push_back(layer);
    return layers;
}

std::vector<std::string> LayerMaskExtensions::GetLayerNames(LayerMask mask) {
    std::vector<std::string> names;
    for (int32_t layer : GetLayers(mask)) names.push_back(engine::Physics::LayerToName(layer));
    return names;
}

std::string LayerMaskExtensions::LayersToString(LayerMask mask) {
    std::string text;
    for (int32_t layer : GetLayers(mask)) {
        if (!text.empty()) text += ", ";
        text += engine::Physics::LayerToName(layer);
    }
    return text;
}

LayerMaskExtensions::LayerMask LayerMaskExtensions::With(LayerMask mask, std::span<const engine::Value> additionalLayers) {
    for (const engine::Value& layer : additionalLayers) mask |= Bit(layer.As<int32_t>());
    return mask;
}

LayerMaskExtensions::LayerMask LayerMaskExtensions::WithOut(LayerMask mask, std::span<const engine::Value> unwantedLayers) {
    for (const engine::Value& layer : unwantedLayers) mask &= ~Bit(layer.As<int32_t>());
    return mask;
}

}  // namespace Framework
