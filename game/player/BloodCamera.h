#pragma once
// The blood effects of the player's camera rig.
#include "platform/scene/SceneTypes.h"

namespace Game {

class BloodCamera final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(BloodCamera, engine::Behaviour, "Game.BloodCamera");
};

}  // namespace Game
