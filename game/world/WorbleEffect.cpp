/*
 * Each visible frame decays the stored sway, sends it to the material as a sine, then adds the
 * sway caused by movement since the last visible frame. New motion therefore shows one update
 * later. Hidden frames change nothing, the clock and last pose included.
 */
#include "game/world/WorbleEffect.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
constexpr float kAngularShare = 0.2f;
}

void WorbleEffect::OnCreate() { rend = Owner().Get<engine::Renderer>(); }

void WorbleEffect::OnFrame() {
    engine::Renderer* renderer = rend.TryGet();
    if (renderer == nullptr || !renderer->IsVisible()) return;
    const float dt = engine::Time::Step();
    time += dt;
    // Capped at 1 so a long frame brings the sway to zero at most, never past it. With Recovery 1,
    // a 0.1 second step keeps 90%.
    const float recover = engine::math::Saturate(dt * Recovery);
    wobbleAmountToAddX += (0.0f - wobbleAmountToAddX) * recover;
    wobbleAmountToAddZ += (0.0f - wobbleAmountToAddZ) * recover;

    pulse = 2.0f * std::numbers::pi_v<float> * WobbleSpeed;
    const float s = std::sin(pulse * time);
    wobbleAmountX = wobbleAmountToAddX * s;
    wobbleAmountZ = wobbleAmountToAddZ * s;
    if (const auto material = renderer->GetMaterial()) {
        material->SetFloat("_WobbleX", wobbleAmountX);
        material->SetFloat("_WobbleZ", wobbleAmountZ);
    }

    const engine::Transform& t = GetTransform();
    const engine::Vec3 position = t.Position();
    const engine::Vec3 rotation = t.EulerAngles();
    // A paused frame has no velocity (a division by its zero step would poison the wobble).
    velocity = dt > 0.0f ? (lastPos - position) / dt : engine::Vec3{};
    // Degrees turned since the last update, not divided by the step as the velocity is.
    angularVelocity = rotation - lastRot;

    // The clamp limits what one frame adds, not the total. With MaxWobble 0.03 and no turning, a
    // velocity of 0.5 adds 0.015, and 1 or more adds 0.03.
    wobbleAmountToAddX += engine::math::Clamp((velocity.x + angularVelocity.z * kAngularShare) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += engine::math::Clamp((velocity.z + angularVelocity.x * kAngularShare) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = position;
    lastRot = rotation;
}

ENGINE_DESCRIBE(WorbleEffect) {
    ENGINE_FIELD(MaxWobble);
    ENGINE_FIELD(WobbleSpeed);
    ENGINE_FIELD(Recovery);
}

}  // namespace Game
