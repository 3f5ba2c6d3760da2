#pragma once
// A focus-distance probe: a ray along the object's forward axis each frame.
#include "platform/math/Ray.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class DepthOfFieldController final : public engine::Behaviour {
    ENGINE_TYPE(DepthOfFieldController, engine::Behaviour, "Game.DepthOfFieldController");

public:
    // Does nothing: no focus effect reads the distance yet.
    void SetFocus() {}

    engine::Ray raycast;
    engine::WorldHit hit;
    bool isHit = false;
    float hitDistance = 0.0f;
    // 1 to 100, clamped on load.
    float focusSpeed = 1.0f;
    float maxFocusDistance = 0.0f;

    void AfterLoad();

protected:
    void OnFrame() override;
};

}  // namespace Game
