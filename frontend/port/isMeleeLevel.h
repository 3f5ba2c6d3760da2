#pragma once
// Hides a video button in the melee level.
#include "platform/object/Object.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class isMeleeLevel final : public engine::Behaviour {
    ENGINE_TYPE(isMeleeLevel, engine::Behaviour, "Game.isMeleeLevel");

public:
    engine::Ref<engine::SceneObject> video;

protected:
    void OnEnabled() override;
};

}  // namespace Frontend
