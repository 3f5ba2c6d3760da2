#pragma once
// A light whose intensity follows a looping curve of game time while it flickers.
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Light;
}

namespace Game {

class FlickeringLights final : public engine::Behaviour {
    ENGINE_TYPE(FlickeringLights, engine::Behaviour, "Game.FlickeringLights");

public:
    FlickeringLights() = default;
    FlickeringLights(const FlickeringLights& other)
        : engine::Behaviour(other),
          duration(other.duration),
          curve(other.curve),
          Intensity(other.Intensity),
          lightColor(other.lightColor),
          Flicker(other.Flicker),
          shadows(other.shadows),
          myLight(other.myLight) {}

    float PublicIntensity() const noexcept { return Intensity; }
    bool PublicFlicker() const noexcept { return Flicker; }
    engine::Color PublicLightColor() const noexcept { return lightColor; }
    bool Shadows() const noexcept { return shadows; }

    // Seconds of one loop of the curve, which runs over 0..1.
    float duration = 1.0f;
    engine::Curve curve;
    float Intensity = 1.0f;
    engine::Color lightColor = engine::Color::White();
    bool Flicker = false;
    // Hard shadows, or none.
    bool shadows = false;
    engine::Ref<engine::Light> myLight;

protected:
    // Takes the first light on the object or below it and gives it the colour and shadows.
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Game
