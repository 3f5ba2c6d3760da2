#pragma once
// Static level geometry (walls, floor and roof tiles): tells a bullet which world material it
// struck, from the render material of its renderer.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Renderer;
}

namespace Game {

class WorldMaterial;

class WorldSurface : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(WorldSurface, engine::Behaviour, "Game.WorldSurface");

public:
    // The world material of the renderer's shared material; else "Carpet" on the floor layer
    // and "Plaster" elsewhere.
    virtual engine::Ref<WorldMaterial> GetImpactMaterial(const engine::Vec3& impactPosition,
                                                         const engine::Vec3& impactDirection);

    // Found among the descendants on first use when unset (renderers are not stored data).
    engine::Ref<engine::Renderer> _surfaceRenderer;

protected:
    engine::Renderer* SurfaceRenderer();
};

// A roof tile: a surface with the plain material rule.
class RoofTile final : public WorldSurface {
    ENGINE_TYPE_NO_MEMBERS(RoofTile, WorldSurface, "Game.RoofTile");
};

}  // namespace Game
