#pragma once
// An object that removes itself once its time, counted down in game time, has run out.
#include "platform/scene/SceneTypes.h"

namespace Game {

class DestroyAfter final : public engine::Behaviour {
    ENGINE_TYPE(DestroyAfter, engine::Behaviour, "Game.DestroyAfter");

public:
    float _time = 0.0f;

protected:
    void OnFrame() override;
};

}  // namespace Game
