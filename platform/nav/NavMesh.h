#pragma once
// The level's navigation mesh: a tiled Detour mesh baked with Recast from the level's walkable
// geometry, and the path and sampling queries on it.
//
// Bake input, when a scene carries a NavMeshSettings component: enabled, non-trigger
// colliders on active objects, with no rigid body at or above them, on the settings' layers;
// plus every collider on an object that carries NavSurface, whatever its layer or trigger
// flag. Bodies (doors, breakable props) bake only through their NavObstacle footprint. Every
// NavObstacle marks its footprint at bake, enabled or not; see NavObstacle.h.
//
// The mesh is baked again at the end of any scene-load phase in which a load or unload
// completed (and at once for loads between frames), over all loaded scenes; agents and
// obstacles re-attach. No NavMeshSettings in any loaded scene: an empty mesh, no warning.
//
// Queries belong to the main thread and share one Detour query object and its buffers; they
// allocate nothing. Before any mesh exists they answer Invalid or false without a log line.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// Registers the navigation components and records.
void RegisterNavTypes();

// The one agent type the levels bake for.
inline constexpr float kNavAgentRadius = 0.45f;
inline constexpr float kNavAgentHeight = 2.0f;
inline constexpr float kNavCellSize = 0.15f;
inline constexpr float kNavCellHeight = 0.05f;

// The bake parameters a level chooses: which layers' colliders bake, the step height an agent
// climbs (metres) and the steepest walkable slope (degrees).
struct NavBakeSettings {
    LayerMask layerMask = kAllLayers;
    float climb = 0.4f;
    float slope = 45.0f;
};

// Scene data of a level: its presence turns the bake on.
class NavMeshSettings final : public Component {
    ENGINE_TYPE(NavMeshSettings, Component, "Engine.Nav.NavMeshSettings");

public:
    NavMeshSettings() = default;
    NavMeshSettings(const NavMeshSettings&) = default;

    LayerMask Layers() const noexcept { return static_cast<LayerMask>(layerMask_); }
    void SetLayers(LayerMask mask) noexcept { layerMask_ = static_cast<int32_t>(mask); }
    float Climb() const noexcept { return climb_; }
    void SetClimb(float metres) noexcept { climb_ = metres; }
    float Slope() const noexcept { return slope_; }
    void SetSlope(float degrees) noexcept { slope_ = degrees; }
    NavBakeSettings Settings() const noexcept { return {Layers(), climb_, slope_}; }

protected:
    // Hooks the bake to the scene events.
    void OnCreate() override;

private:
    int32_t layerMask_ = -1;  // all layers
    float climb_ = 0.4f;
    float slope_ = 45.0f;
};

// Marks the colliders of its object as walkable bake geometry that no layer or trigger filter
// drops (a plank bridge's walking surface).
class NavSurface final : public Component {
    ENGINE_TYPE_NO_MEMBERS(NavSurface, Component, "Engine.Nav.NavSurface");

public:
    NavSurface() = default;
    NavSurface(const NavSurface&) = default;
};

// One piece of bake geometry: a collider shape placed by its world matrix.
struct NavBuildSource {
    ColliderShape shape;
    Mat4 localToWorld = Mat4::Identity();
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A path's corners, start and end included. The buffer is the caller's and is reused by
// every query that fills it (no allocation once it has grown to the path's length).
class NavPath {
public:
    NavPath() { corners_.reserve(kMaxCorners); }

    NavPathStatus Status() const noexcept { return status_; }
    std::span<const Vec3> Corners() const noexcept { return corners_; }
    size_t CornerCount() const noexcept { return corners_.size(); }
    // Invalid, no corners.
    void Clear() noexcept {
        corners_.clear();
        status_ = NavPathStatus::Invalid;
    }

    static constexpr size_t kMaxCorners = 256;

private:
    friend class NavMesh;
    std::vector<Vec3> corners_;
    NavPathStatus status_ = NavPathStatus::Invalid;
};

class NavMesh {
public:
    // Bakes a mesh from these sources (the layer filter is the caller's), with the live
    // obstacles' footprints, and makes it the level's mesh. No geometry: an empty mesh and a
    // warning. A failing Recast stage: an error line naming it and an empty mesh. False in
    // both cases.
    static bool Build(std::span<const NavBuildSource> sources, const NavBakeSettings& settings);
    static bool Build(std::span<const NavBuildSource> sources, const NavMeshSettings& settings) {
        return Build(sources, settings.Settings());
    }
    // The bake input of the loaded scenes (see above), appended to `out`; the settings of the
    // first NavMeshSettings found, or null when there is none.
    static const NavMeshSettings* CollectSources(std::vector<NavBuildSource>& out);
    // Bakes from the loaded scenes now; with no NavMeshSettings the mesh is emptied silently.
    static void Rebuild();
    // Drops the mesh; agents go inert.
    static void Clear();

    // True while a mesh with at least one polygon exists.
    static bool HasMesh() noexcept;
    static int PolygonCount() noexcept;

    // Ends snap to the nearest polygon within the agent's extents (or `snapDistance` metres
    // each way when given), then the polygon path and its corners. Partial: the end's polygon
    // is not reached. Invalid (no corners): no start or end polygon, no mesh, or a position
    // that is not finite (an error line).
    static NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, NavPath& path);
    static NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, NavPath& path, float snapDistance);

    // The nearest mesh point within `maxDistance` (3D) of `position`; false when there is none.
    static bool SamplePosition(const Vec3& position, float maxDistance, Vec3& result);
};

}  // namespace engine
