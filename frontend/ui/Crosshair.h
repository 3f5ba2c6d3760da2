#pragma once
// The crosshair: four arms around the screen centre, shown while the player holds a weapon
// and looks at nothing to interact with. A gun's spread at start opens the arms, and the
// opening settles back to nothing; sugar makes them jitter and alcohol makes the whole cross
// sway and turn.
#include "platform/scene/SceneTypes.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

class Crosshair final : public engine::Behaviour {
    ENGINE_TYPE(Crosshair, engine::Behaviour, "Game.Crosshair");

public:
    // Turns a spread angle into the arms' opening.
    static constexpr float MAGIC_ANGLE_FACTOR = 450.0f;

    float CurrentBloom() const noexcept { return _currentBloom; }

    engine::Ref<engine::RectTransform> _left;
    engine::Ref<engine::RectTransform> _right;
    engine::Ref<engine::RectTransform> _up;
    engine::Ref<engine::RectTransform> _down;
    float _length = 15.0f;
    float _thickness = 5.0f;
    float _offset = 5.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SetArmsVisible(bool visible);

    float _currentBloom = 0.0f;
    float _seed = 0.0f;
};

}  // namespace Frontend
