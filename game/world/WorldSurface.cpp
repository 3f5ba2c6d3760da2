/*
 * Works out which world material a hit on static geometry counts as, by looking up the shared
 * material of a renderer that is kept in _surfaceRenderer after the first successful search.
 */
#include "game/world/WorldSurface.h"

#include "game/state/Layer.h"
#include "game/world/WorldMaterial.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

engine::Renderer* WorldSurface::SurfaceRenderer() {
    if (engine::Renderer* renderer = _surfaceRenderer.TryGet()) return renderer;
    // Inactive descendants count too. A search that finds nothing stores null, so the next call
    // searches again.
    engine::Renderer* renderer = Owner().FindInChildren<engine::Renderer>(engine::Inactive::Include);
    _surfaceRenderer = renderer;
    return renderer;
}

engine::Ref<WorldMaterial> WorldSurface::GetImpactMaterial(const engine::Vec3&, const engine::Vec3&) {
    const engine::Renderer* renderer = SurfaceRenderer();
    // A missing renderer and a render material with no world material both fall through to the
    // layer rule.
    if (renderer)
        if (engine::Ref<WorldMaterial> material = WorldMaterial::GetMaterial(renderer->SharedMaterial().get()))
            return material;
    return Owner().Layer() == Layer::Floor ? WorldMaterial::Carpet() : WorldMaterial::Plaster();
}


}  // namespace Game
