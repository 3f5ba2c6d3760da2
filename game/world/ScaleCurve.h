#pragma once
// An object that pulses in size along a curve looped over `duration`, stretching its local z
// position with it. It hides itself in its first frame and shows only once something else
// activates it again.
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class ScaleCurve final : public engine::Behaviour {
    ENGINE_TYPE(ScaleCurve, engine::Behaviour, "Game.ScaleCurve");

public:
    float duration = 2.0f / 3.0f;
    engine::Curve curve;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 _startScale{1, 1, 1};
    engine::Vec3 _startPos;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace Game
