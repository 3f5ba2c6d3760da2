#pragma once
// A spent shell from the first-person gun: when it starts, its body is kicked out along a cone
// about its up axis, with the player's forward speed, and set spinning.
#include "framework/math/FloatRange.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class EjectedShell final : public engine::Behaviour {
    ENGINE_TYPE(EjectedShell, engine::Behaviour, "Game.EjectedShell");

public:
    float EjectionDelay() const noexcept { return _ejectionDelay; }

    float _ejectionDelay = 0.0f;
    float _ejectionConeAngle = 20.0f;
    Framework::FloatRange _ejectionForce;
    Framework::FloatRange _angularForce;

protected:
    void OnFirstFrame() override;
};

}  // namespace Game
