#pragma once
// A light whose intensity follows a curve over the time since its creation, once: past the
// curve's end it holds the last value.
#include "framework/math/FloatRange.h"
#include "platform/math/Curve.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Light;
}

namespace Game {

class FadeLightWithCurve final : public engine::Behaviour {
    ENGINE_TYPE(FadeLightWithCurve, engine::Behaviour, "Game.FadeLightWithCurve");

public:
    FadeLightWithCurve() = default;
    FadeLightWithCurve(const FadeLightWithCurve& other)
        : engine::Behaviour(other),
          _intensityRange(other._intensityRange),
          _duration(other._duration),
          _curve(other._curve) {}

    float Timer() const noexcept { return _timer; }

    // The intensity at the curve's value, as a proportion of the range.
    Framework::FloatRange _intensityRange;
    float _duration = 1.0f;
    engine::Curve _curve;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Light> _light;
    // Seconds of game time since creation.
    float _timer = 0.0f;
};

}  // namespace Game
