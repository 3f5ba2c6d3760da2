/*
 * Finds the light once at creation, inactive children included, then sets its intensity each frame
 * from the curve at timer over duration, mapped into the range.
 */
#include "game/world/FadeLightWithCurve.h"

#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void FadeLightWithCurve::OnCreate() {
    _light = engine::Ref<engine::Light>(Owner().FindInChildren<engine::Light>(engine::Inactive::Include));
}

void FadeLightWithCurve::OnFrame() {
    // The curve is read before the timer advances, so the first frame shows its value at 0.
    _light.Get().intensity = _intensityRange.GetValue(_curve.Evaluate(_timer / _duration));
    _timer += engine::Time::Step();
}

ENGINE_DESCRIBE(FadeLightWithCurve) {
    ENGINE_FIELD(_intensityRange);
    ENGINE_FIELD(_duration);
    ENGINE_FIELD(_curve);
}

}  // namespace Game
