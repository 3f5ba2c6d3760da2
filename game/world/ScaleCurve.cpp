/*
 * Records the resting scale and position once, then multiplies them by the curve's value in each
 * visible frame, so changes never accumulate.
 */
#include "game/world/ScaleCurve.h"

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void ScaleCurve::OnFirstFrame() {
    Owner().SetActive(false);
    _renderer = Owner().Get<engine::Renderer>();
    _startScale = GetTransform().LocalScale();
    _startPos = GetTransform().LocalPosition();
}

void ScaleCurve::OnFrame() {
    if (const engine::Renderer* renderer = _renderer.TryGet(); renderer != nullptr && !renderer->IsVisible()) return;
    // Wraps the time into one loop and scales it to 0..1: at time 1 with duration 2/3, the curve
    // is read at 0.5.
    const float c = curve.Evaluate(engine::math::Repeat(engine::Time::Now(), duration) / duration);
    engine::Transform& t = GetTransform();
    t.SetLocalScale(_startScale * c);
    t.SetLocalPosition({_startPos.x, _startPos.y, _startPos.z * c});
}

ENGINE_DESCRIBE(ScaleCurve) {
    ENGINE_FIELD(duration);
    ENGINE_FIELD(curve);
}

}  // namespace Game
