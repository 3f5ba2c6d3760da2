/*
 * Reads and replaces one entry in the material list of the renderer on the same object. Both
 * accessors look the renderer up afresh and check the index on each call, so a bad setup throws
 * instead of touching another entry.
 */
#include "game/world/EditableMaterialRenderer.h"

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {
engine::Renderer& RendererOf(const engine::SceneObject& owner) {
    engine::Renderer* renderer = owner.Get<engine::Renderer>();
    if (renderer == nullptr) throw engine::MissingObject("No renderer on " + owner.Name());
    return *renderer;
}

// With two materials, 0 and 1 pass while -1 and 2 throw; an empty list rejects every index.
size_t CheckedIndex(const engine::Renderer& renderer, int index) {
    if (index < 0 || static_cast<size_t>(index) >= renderer.SharedMaterials().size())
        throw engine::IndexOutOfRange("Material index " + std::to_string(index) + " out of range");
    return static_cast<size_t>(index);
}
}  // namespace

std::shared_ptr<engine::Material> EditableMaterialRenderer::GetSharedMaterial() const {
    const engine::Renderer& renderer = RendererOf(Owner());
    return renderer.SharedMaterials()[CheckedIndex(renderer, _materialIndex)];
}

void EditableMaterialRenderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
    engine::Renderer& renderer = RendererOf(Owner());
    // Edits a copy, so a bad index throws before the renderer changes; the whole list must then be
    // handed back to take effect.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer.SharedMaterials();
    materials[CheckedIndex(renderer, _materialIndex)] = std::move(material);
    renderer.SetSharedMaterials(std::move(materials));
}

ENGINE_DESCRIBE(EditableMaterialRenderer) {
    ENGINE_FIELD(_materialIndex);
    type.Property("MaterialIndex", &EditableMaterialRenderer::MaterialIndex);
}

}  // namespace Game
