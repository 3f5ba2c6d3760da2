#pragma once
// Marks which shared material of the object's renderer the level editor may swap.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class EditableMaterialRenderer final : public engine::Behaviour {
    ENGINE_TYPE(EditableMaterialRenderer, engine::Behaviour, "Game.EditableMaterialRenderer");

public:
    int MaterialIndex() const noexcept { return _materialIndex; }

    // The shared material at the index; throws IndexOutOfRange when the renderer has none there
    // and MissingObject without a renderer.
    std::shared_ptr<engine::Material> GetSharedMaterial() const;
    // Replaces that one shared material, keeping the others.
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);

    int _materialIndex = 0;
};

}  // namespace Game
