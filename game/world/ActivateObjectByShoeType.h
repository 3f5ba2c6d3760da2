#pragma once
// An object that is there only for one shoe: from its first frame on it stays active only
// while the saved selected shoe is its own.
#include "game/state/ShoeType.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class ActivateObjectByShoeType final : public engine::Behaviour {
    ENGINE_TYPE(ActivateObjectByShoeType, engine::Behaviour, "Game.ActivateObjectByShoeType");

public:
    engine::Ref<ShoeType> _shoeType;

protected:
    void OnFirstFrame() override;
};

}  // namespace Game
