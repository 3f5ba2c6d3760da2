/*
 * Samples the start and end poses once, then hands InvokeFor a callback that places the camera
 * between them each time it is called. Nothing moves inside Execute itself, and a player who walks
 * on meanwhile does not shift the end pose.
 */
#include "game/world/ReturnCameraToPlayerPositionAction.h"

#include "framework/engine/MiscExtensionsInvoke.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "platform/math/Scalar.h"

namespace Game {

void ReturnCameraToPlayerPositionAction::Execute() {
    const engine::Ref<PlayerCamera> camera = PlayerCamera::Instance();
    const engine::Transform& from = camera.Get().GetTransform();
    const engine::Transform& to = Player::Instance().Get().GetTransform();
    const engine::Vec3 initialPosition = from.Position();
    const engine::Quat initialRotation = from.Rotation();
    // For a player 1.8 high the end point lies 1.55 above the player's origin.
    const engine::Vec3 finalPosition = to.Position() + engine::Vec3{0.0f, Player::Height() - kEyeDrop, 0.0f};
    const engine::Quat finalRotation = to.Rotation();
    // Copied to locals because [=] would capture `this` for a member, not its value.
    const Framework::EasingType positionEasing = _positionEasing, rotationEasing = _rotationEasing;
    Framework::MiscExtensions::InvokeFor(*this, _duration, std::function<void(float)>([=](float t) {
        PlayerCamera* c = camera.TryGet();
        if (!c) return;
        // Position progress is held to 0..1, so a curve reaching 1.1 still stops at the end point;
        // rotation passes its eased value to Slerp unclamped.
        const float p = engine::math::Saturate(Framework::Easing::Ease(t, positionEasing));
        c->SetPositionAndRotation(initialPosition + (finalPosition - initialPosition) * p,
                                  engine::Quat::Slerp(initialRotation, finalRotation,
                                                      Framework::Easing::Ease(t, rotationEasing)));
    }));
}

ENGINE_DESCRIBE(ReturnCameraToPlayerPositionAction) {
    ENGINE_FIELD(_duration);
    ENGINE_FIELD(_positionEasing);
    ENGINE_FIELD(_rotationEasing);
}

}  // namespace Game
