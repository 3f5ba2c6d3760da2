#pragma once
// A fog image effect that is kept switched off: enabling it turns it off again at once, so
// its pass never runs. It makes its material when enabled and drops it when disabled.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class GradientFog final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(GradientFog, engine::Behaviour, "Game.GradientFog");

public:
    static constexpr const char* kShader = "Custom/GradientFog";

    const std::shared_ptr<engine::Material>& FogMaterial() const noexcept { return _material; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace Game
