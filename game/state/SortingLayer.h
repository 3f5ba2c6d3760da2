#pragma once
// The sorting layers: one, the default.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace Game {

class SortingLayer {
public:
    SortingLayer() = delete;

    static constexpr int32_t Default = 0;
};

enum class SortingLayerName : int32_t { Default = 0 };
ENGINE_ENUM(SortingLayerName, "Game.SortingLayerName", Default)

}  // namespace Game
