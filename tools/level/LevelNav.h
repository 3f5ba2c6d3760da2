#pragma once
// The level's navigation: a bake of the platform's mesh over the loaded scenes, with the
// navigation settings the level carries, and the floor tiles an agent cannot reach. Nothing
// baked is stored: loading the level bakes again.
#include <cstdint>
#include <vector>

#include "tools/level/LevelScene.h"

namespace LevelTools {

// Where a tile's floor is sampled: this far above floor height.
inline constexpr float kNavSampleHeight = 0.075f;

struct NavCheck {
    bool baked = false;
    std::vector<int32_t> offMeshTiles;  // in tile order
};

// Bakes the mesh now and returns the tiles whose nearest mesh point (sampled from floor
// height + 0.075) lies outside their square: an agent of radius 0.45 cannot stand there, as
// in a one-tile corridor, which erodes away. Each such tile is a warning in the level's
// report and the log. The level must have been built with the
// platform's navigation settings; when it was not, or no mesh comes out, an error line, and
// `baked` is false.
NavCheck BakeNavigation(BuiltLevel& level);

}  // namespace LevelTools
