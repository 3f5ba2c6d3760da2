/*
 * Drives light intensity from curves, reading the curve each frame at a position scaled by a
 * duration. The looping light takes that position from the global clock, the fading one from its
 * own timer. Both look their light up at creation and skip the intensity change when there is
 * none.
 */
#include "game/world/FlickeringLights.h"

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void FlickeringLights::OnCreate() {
    myLight = Owner().FindInChildren<engine::Light>();
    engine::Light* light = myLight.TryGet();
    if (light == nullptr) return;
    // Colour and shadows are applied here only; OnFrame touches nothing but the intensity.
    light->color = lightColor;
    light->shadows = shadows ? engine::LightShadows::Hard : engine::LightShadows::None;
}

void FlickeringLights::OnFrame() {
    if (!Flicker) return;
    engine::Light* light = myLight.TryGet();
    if (light == nullptr) return;
    // With a duration of 2 and a clock at 5, Repeat gives 1 and the curve is read at 0.5. Lights
    // of equal duration run in step, since they share the clock.
    light->intensity = Intensity * curve.Evaluate(engine::math::Repeat(engine::Time::Now(), duration) / duration);
}

ENGINE_DESCRIBE(FlickeringLights) {
    ENGINE_FIELD(duration);
    ENGINE_FIELD(curve);
    ENGINE_FIELD(Intensity);
    ENGINE_FIELD(lightColor);
    ENGINE_FIELD(Flicker);
    ENGINE_FIELD(shadows);
    ENGINE_FIELD(myLight);
    type.Property("PublicIntensity", &FlickeringLights::PublicIntensity);
    type.Property("PublicFlicker", &FlickeringLights::PublicFlicker);
    type.Property("PublicLightColor", &FlickeringLights::PublicLightColor);
    type.Property("Shadows", &FlickeringLights::Shadows);
}

void FadeLightWithCurve::OnCreate() { _light = Owner().FindInChildren<engine::Light>(); }

void FadeLightWithCurve::OnFrame() {
    if (engine::Light* light = _light.TryGet())
        light->intensity = _intensityRange.GetValue(_curve.Evaluate(_timer / _duration));
    // The timer also advances without a light.
    _timer += engine::Time::Step();
}

ENGINE_DESCRIBE(FadeLightWithCurve) {
    ENGINE_FIELD(_intensityRange);
    ENGINE_FIELD(_duration);
    ENGINE_FIELD(_curve);
}

}  // namespace Game
