#pragma once
// A level light the game knows about: the light on its own object.
#include "platform/scene/SceneTypes.h"

namespace engine {
class Light;
}

namespace Game {

class LightBehaviour final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(LightBehaviour, engine::Behaviour, "Game.LightBehaviour");

public:
    // The light on this object; none without one.
    engine::Light* GetLight() const;
};

}  // namespace Game
