/*
 * Declares the location value type, reached through one static accessor per place, and a mask type
 * over such values. A Level refers to one of them, and each location refers in turn to its
 * LocationType.
 */
#pragma once
// The world map's locations: where a level lies, with the map's label and camera settings.
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "game/state/LocationType.h"
#include "platform/math/Vec.h"

namespace Game {

class Location final : public Framework::ScriptableEnum {
    ENGINE_TYPE(Location, Framework::ScriptableEnum, "Game.Location");

public:
    // The type is qualified because the member bears the same name. The reference is empty by
    // default.
    engine::Ref<Game::LocationType> LocationType;
    engine::Vec2 LabelOffset{0, 0};
    engine::Vec2 LabelHeadingOffset{0, 0};
    engine::Vec2 CameraAngle{200, 35};
    engine::Vec2 CameraOffset{0, 0};
    float CameraDistance = 30.0f;
    float FontSize = 90.0f;

    static engine::Ref<Location> BayviewHeights();
    static engine::Ref<Location> EastbrookApartments();
    static engine::Ref<Location> GreenmeadowGutters();
    static engine::Ref<Location> NarcotomiTower();
    static engine::Ref<Location> SewerTown();
    static engine::Ref<Location> TheSepticPools();
    static engine::Ref<Location> TheSlums();
    // Returns a reference to a shared list, not a copy.
    static const std::vector<engine::Ref<Location>>& AllLocations();
};

class LocationMask final : public Framework::ScriptableEnumMask<Location> {
    ENGINE_TYPE(LocationMask, engine::NoBase, "Game.LocationMask");
};

}  // namespace Game
