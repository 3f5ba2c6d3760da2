#include "game/world/FlickeringLights.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void FlickeringLights::OnCreate() {
    myLight = engine::Ref<engine::Light>(Owner().FindInChildren<engine::Light>(engine::Inactive::Include));
    engine::Light& light = myLight.Get();
    light.color = lightColor;
    light.shadows = shadows ? engine::LightShadows::Hard : engine::LightShadows::None;
}

void FlickeringLights::OnFrame() {
    if (!Flicker) return;
    const float time = engine::Time::Now();
    const float p = time - duration * std::floor(time / duration);
    myLight.Get().intensity = Intensity * curve.Evaluate(engine::math::Clamp(p, 0.0f, duration) / duration);
}

ENGINE_DESCRIBE(FlickeringLights) {
    ENGINE_FIELD(duration);
    ENGINE_FIELD(curve);
    ENGINE_FIELD(Intensity);
    ENGINE_FIELD(lightColor);
    ENGINE_FIELD(Flicker);
    ENGINE_FIELD(shadows);
}

}  // namespace Game
