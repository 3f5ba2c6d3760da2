#pragma once
// The navigation module's shared state: the Detour mesh, its query object, the crowd, the
// filter every query uses, the live obstacles and agents. Private to platform/nav.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <cmath>
#include <span>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavMesh.h"

namespace engine {

class NavAgent;
class NavObstacle;

namespace nav {

// Polygon flags: every polygon walks; BLOCKED is or-ed in under an enabled obstacle.
inline constexpr unsigned short kWalkFlag = 0x01;
inline constexpr unsigned short kBlockedFlag = 0x02;
// Area ids: Recast's walkable area, and the one area all obstacle footprints share.
inline constexpr unsigned char kWalkArea = 63;
inline constexpr unsigned char kObstacleArea = 1;

inline constexpr int kMaxCrowdAgents = 128;
inline constexpr int kMaxQueryNodes = 4096;
inline constexpr int kMaxPathPolys = 256;

// An obstacle's footprint in world space: a convex polygon in x/z and a height range.
struct Footprint {
    std::vector<Vec3> hull;  // y unused
    float minY = 0.0f;
    float maxY = 0.0f;
    bool Contains(float x, float y, float z) const;
};

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

inline void ToDt(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vec3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }
inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace nav

struct NavState {
    std::unique_ptr<dtNavMesh, nav::MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, nav::QueryDeleter> query;
    std::unique_ptr<dtCrowd, nav::CrowdDeleter> crowd;
    dtQueryFilter filter;
    int polyCount = 0;
    uint64_t serial = 0;  // moves on with every mesh

    std::vector<NavObstacle*> obstacles;
    std::vector<NavAgent*> agents;

    std::array<dtPolyRef, nav::kMaxPathPolys> pathPolys{};
    std::array<float, NavPath::kMaxCorners * 3> straight{};
    std::array<unsigned char, NavPath::kMaxCorners> straightFlags{};

    bool installed = false;
    bool dirty = false;
    int slotFrame = -1;
    const void* connectedLoaded = nullptr;
    const void* connectedUnloaded = nullptr;

    NavState() { alive = true; }
    ~NavState() { alive = false; }
    // False once the state is gone (program exit): components then release nothing.
    static inline bool alive = false;

    static NavState& Get();
    static void Install();

    // Makes `built` the level's mesh (null: none), with a new query object and crowd, and
    // re-attaches obstacles and agents.
    void SetMesh(dtNavMesh* built, int polygons);
    // Recomputes which polygons an obstacle covers.
    void MapObstacle(NavObstacle& o);
    // WALK, plus BLOCKED while an enabled obstacle covers the polygon.
    void RefreshFlags(const NavObstacle& o);
    static nav::Footprint FootprintOf(const NavObstacle& o);
    // Nearest polygon within the half extents, or 0.
    dtPolyRef Nearest(const Vec3& p, const Vec3& halfExtents, Vec3& nearest) const;
};

namespace nav {
// Runs Recast over the triangles and footprints; null (with its log line) on failure or when
// nothing walkable was found.
dtNavMesh* Bake(std::span<const NavBuildSource> sources, const NavBakeSettings& settings,
                std::span<const Footprint> footprints, int& polygons);
}  // namespace nav

}  // namespace engine
