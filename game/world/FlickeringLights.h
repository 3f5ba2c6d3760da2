#pragma once
// Lights driven by curves: one that loops a curve over a duration, and one that plays a curve
// once from its creation and then holds its end.
#include "framework/math/FloatRange.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class FlickeringLights final : public engine::Behaviour {
    ENGINE_TYPE(FlickeringLights, engine::Behaviour, "Game.FlickeringLights");

public:
    float PublicIntensity() const noexcept { return Intensity; }
    bool PublicFlicker() const noexcept { return Flicker; }
    engine::Color PublicLightColor() const noexcept { return lightColor; }
    bool Shadows() const noexcept { return shadows; }

    float duration = 1.0f;
    engine::Curve curve;
    float Intensity = 1.0f;
    engine::Color lightColor = engine::Color::White();
    bool Flicker = false;
    bool shadows = false;
    engine::Ref<engine::Light> myLight;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

class FadeLightWithCurve final : public engine::Behaviour {
    ENGINE_TYPE(FadeLightWithCurve, engine::Behaviour, "Game.FadeLightWithCurve");

public:
    float Timer() const noexcept { return _timer; }

    Framework::FloatRange _intensityRange;
    float _duration = 1.0f;
    engine::Curve _curve;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Light> _light;
    float _timer = 0.0f;
};

}  // namespace Game
