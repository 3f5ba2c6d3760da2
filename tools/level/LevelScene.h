#pragma once
// A level description made into scene objects: the platform's colliders and bodies on the
// game's layers, the game's components through the role table, the bakes written into
// them, and the result saved as a scene file.
//
// Objects, in root order: "Level Manager" (the level manager role with the baked rooms and
// the portals, and the navigation settings: floors and walls bake); "Floor" with one child per tile (a 1 × 0.1 × 1 box whose top is at y = 0,
// floor layer, floor-tile role); "Walls" with one child per wall (boxes along its cells,
// wall layer, wall role; door frames also carry the door-frame role and leave a 1.5 m
// opening under a lintel, one metre along the frame where the door stands); "Doors" with one child per door (a kinematic body with a box on
// the door layer, a navigation obstacle over the opening, door role, a "Door Lock" child
// with the lock role when locked); then the portals ("Entrance", "Exit").
//
// Nothing is made when the description or the role table has a problem: every problem is
// an error line naming its item (and in the report).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "tools/level/LevelBake.h"
#include "tools/level/LevelPlan.h"
#include "tools/level/RoleTable.h"

namespace LevelTools {

// The game's layer numbers.
namespace Layers {
inline constexpr int kWall = 8;
inline constexpr int kFloor = 23;
inline constexpr int kDoor = 24;
}  // namespace Layers

inline constexpr float kWallThickness = 0.2f;
inline constexpr float kDoorOpening = 1.5f;   // width left by a door frame
inline constexpr float kDoorHeight = 2.25f;   // where a frame's lintel starts
inline constexpr float kFloorThickness = 0.1f;

// The level's navigation settings: floor and wall colliders bake, with the platform's
// default step height and slope.
inline constexpr uint32_t kNavLayers = (1u << Layers::kFloor) | (1u << Layers::kWall);
inline constexpr float kNavClimb = 0.4f;
inline constexpr float kNavSlope = 45.0f;

struct BuiltLevel {
    LevelPlan look;  // what was built
    LevelBake bake;
    std::vector<engine::Ref<engine::SceneObject>> roots;
    engine::Ref<engine::SceneObject> manager;
    std::vector<engine::Ref<engine::SceneObject>> tiles;    // in tile order
    std::vector<engine::Ref<engine::SceneObject>> walls;    // in wall order
    std::vector<engine::Ref<engine::SceneObject>> doors;    // in door order
    std::vector<engine::Ref<engine::SceneObject>> portals;  // in portal order

    bool Ok() const noexcept { return bake.report.Ok(); }
    const LevelReport& Report() const noexcept { return bake.report; }
};

// Bakes the description and makes its objects in the active scene; the components'
// creation hooks run once everything is written.
BuiltLevel BuildLevel(const LevelPlan& level, const RoleTable& roles = {});

// Gives every box of the level's tiles, walls and doors a plain-coloured cube for the window:
// grey floors, stone walls, wooden doors, translucent see- and shoot-through walls and doors,
// faint walk-through walls. Renderers are not scene data: show a level after saving it.
void ShowLevel(const BuiltLevel& level);

// The built roots as scene-file text.
std::string WriteLevel(const BuiltLevel& level);
// Writes that text to `path` (through a temporary file beside it); false with an error line
// when the level has errors or the file cannot be written.
bool SaveLevel(const BuiltLevel& level, const std::filesystem::path& path);

}  // namespace LevelTools
