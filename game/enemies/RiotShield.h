#pragma once
// A riot shield held by an enemy.
#include "platform/scene/SceneTypes.h"

namespace Game {

class RiotShield final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(RiotShield, engine::Behaviour, "Game.RiotShield");
};

}  // namespace Game
