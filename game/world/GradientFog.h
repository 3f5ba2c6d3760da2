#pragma once
// A fog image effect for cameras that switches itself off whenever it is enabled, so its pass
// never runs. Enabling makes its material when it has none; disabling destroys it.
#include <memory>

#include "platform/scene/SceneTypes.h"

namespace engine {
class Material;
}

namespace Game {

class GradientFog final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(GradientFog, engine::Behaviour, "Game.GradientFog");

public:
    static constexpr const char* kShader = "Custom/GradientFog";

    GradientFog() = default;
    GradientFog(const GradientFog& other) : engine::Behaviour(other) {}

    const std::shared_ptr<engine::Material>& Material() const noexcept { return _material; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace Game
