#pragma once
// Copies each image its camera renders to the output through a material.
#include <memory>

#include "platform/scene/SceneTypes.h"

namespace engine {
class CommandBuffer;
class Material;
}  // namespace engine

namespace Game {

class PostProcess final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(PostProcess, engine::Behaviour, "Game.PostProcess");

public:
    std::shared_ptr<engine::Material> PostProcessMat;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<engine::CommandBuffer> _pass;
};

}  // namespace Game
