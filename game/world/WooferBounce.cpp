/*
 * Applies the curve's current value as an impulse in each frame where both references resolve.
 */
#include "game/world/WooferBounce.h"

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Transform.h"

namespace Game {

void WooferBounce::OnFrame() {
    engine::Rigidbody* body = RB.TryGet();
    engine::Transform* point = bouncePoint.TryGet();
    if (body == nullptr || point == nullptr) return;
    // Wraps game time into a 0..1 phase: with a duration of 2/3 second, time 1.0 leaves 1/3, which
    // is phase 0.5.
    const float p = engine::math::Repeat(engine::Time::Now(), duration) / duration;
    body->AddForceAtPosition(GetTransform().Up().Normalized() * curve.Evaluate(p), point->Position(),
                             engine::ForceMode::Impulse);
}

ENGINE_DESCRIBE(WooferBounce) {
    ENGINE_FIELD(duration);
    ENGINE_FIELD(curve);
    ENGINE_FIELD(bouncePoint);
    ENGINE_FIELD(RB);
}

}  // namespace Game
