#pragma once
// The kinds of world-map location, each with the level-end scenes shown after its levels.
#include <vector>

#include "framework/engine/SceneReference.h"
#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"

namespace Game {

class LocationType final : public Framework::ScriptableEnum {
    ENGINE_TYPE(LocationType, Framework::ScriptableEnum, "Game.LocationType");

public:
    std::vector<Framework::SceneReference> LevelEndScreens;

    static engine::Ref<LocationType> Apartments();
    static engine::Ref<LocationType> Offices();
    static engine::Ref<LocationType> Sewers();
    static const std::vector<engine::Ref<LocationType>>& AllLocationTypes();
};

class LocationTypeMask final : public Framework::ScriptableEnumMask<LocationType> {
    ENGINE_TYPE(LocationTypeMask, engine::NoBase, "Game.LocationTypeMask");
};

}  // namespace Game
