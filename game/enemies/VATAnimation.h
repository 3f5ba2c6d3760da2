#pragma once
// Plays one of its vertex-animation effects, chosen at random, by driving the shader's
// "_Timeposition" from 0; once the time reaches 1.01 it removes its parent object.
#include <memory>
#include <vector>

#include "platform/scene/SceneTypes.h"

namespace engine {
class Material;
class Template;
}  // namespace engine

namespace Game {

class VATAnimation final : public engine::Behaviour {
    ENGINE_TYPE(VATAnimation, engine::Behaviour, "Game.VATAnimation");

public:
    VATAnimation() = default;
    VATAnimation(const VATAnimation& other)
        : engine::Behaviour(other), _effectVariety(other._effectVariety), time(other.time),
          playBackSpeed(other.playBackSpeed) {}

    std::vector<engine::Ref<engine::Template>> _effectVariety;
    float time = 0.0f;
    float playBackSpeed = 1.0f;  // 0..10

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::shared_ptr<engine::Material> _mat;
};

}  // namespace Game
