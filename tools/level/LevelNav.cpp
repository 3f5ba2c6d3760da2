/*
 * Bakes a navigation mesh for a built level and then probes it once above each floor tile. A tile
 * with no mesh point inside its own square is listed in the result and warned about. Failed bakes
 * are written as errors into the level's own report, the one SaveLevel consults before writing.
 */
#include "tools/level/LevelNav.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

namespace LevelTools {

namespace {

// A mesh point this near the tile's centre may still lie in a corner of its square.
constexpr float kHalfDiagonal = 0.70711f;

std::string Prefix(const BuiltLevel& level) { return "Level '" + level.look.name + "': "; }

void Error(BuiltLevel& level, const std::string& line) {
    level.bake.report.errors.push_back(line);
    engine::Log::Error(Prefix(level) + line);
}

}  // namespace

NavCheck BakeNavigation(BuiltLevel& level) {
    NavCheck check;
    // A level that was not built returns an unbaked check without a further error line.
    if (!level.Ok() || !level.manager) return check;
    const engine::NavMeshSettings* settings = level.manager->Get<engine::NavMeshSettings>();
    if (!settings) {
        Error(level, "the level carries no navigation settings of the platform's");
        return check;
    }
    std::vector<engine::NavBuildSource> sources;
    engine::NavMesh::CollectSources(sources);
    if (!engine::NavMesh::Build(sources, *settings)) {
        Error(level, "the navigation bake made no mesh");
        return check;
    }
    check.baked = true;
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        if (!level.tiles[i]) continue;
        const engine::Vec3 centre = level.tiles[i]->GetTransform().Position();
        engine::Vec3 hit;
        // The search radius reaches the corners of the square but also up to 0.2 m past its edges,
        // so a hit must be within half a metre on both axes. For a tile centred at x 2.5, a hit at
        // 3.1 is found but belongs to the next tile.
        const bool on =
            engine::NavMesh::SamplePosition(centre + engine::Vec3{0, kNavSampleHeight, 0}, kHalfDiagonal, hit) &&
            std::fabs(hit.x - centre.x) <= 0.5f && std::fabs(hit.z - centre.z) <= 0.5f;
        if (on) continue;
        check.offMeshTiles.push_back(static_cast<int32_t>(i));
        const std::string line =
            "floor tile " + std::to_string(i) + " at " + Describe(centre) + " is off the navigation mesh";
        level.bake.report.warnings.push_back(line);
        engine::Log::Warning(Prefix(level) + line);
    }
    return check;
}

}  // namespace LevelTools
