/*
 * Gives a shell one push and one spin on its first frame, then leaves the motion to physics.
 * Without a rigid body among the object and its children nothing happens.
 */
#include "game/player/EjectedShell.h"

#include <algorithm>

#include "framework/math/RandomUtils.h"
#include "game/player/IPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void EjectedShell::OnFirstFrame() {
    engine::Rigidbody* body = Owner().FindInChildren<engine::Rigidbody>();
    if (!body) return;
    engine::Vec3 forward;
    float forwardSpeed = 0.0f;
    if (auto* player = dynamic_cast<Player*>(IPlayer::LevelPlayer())) {
        forward = player->GetTransform().Forward();
        // Only movement along the player's facing is passed on. Running forward at 4 adds 4, while
        // backing away gives a negative product that is cut to 0, so the shell is not dragged
        // backwards.
        if (const PlayerMovement* movement = player->Movement())
            forwardSpeed = std::max(0.0f, engine::Vec3::Dot(movement->Velocity(), forward));
    }
    const engine::Vec3 direction = Framework::RandomUtils::OnUnitSphereCap(GetTransform().Up(), _ejectionConeAngle);
    // Both forces are changes of velocity, so the ranges read as speeds and the body's mass does
    // not alter them. With no player the forward term is zero and only the ejection remains.
    body->AddForce(forward * forwardSpeed + direction * _ejectionForce.ChooseRandom(), engine::ForceMode::VelocityChange);
    body->AddTorque(engine::Random::PointOnUnitSphere() * _angularForce.ChooseRandom(), engine::ForceMode::VelocityChange);
}

ENGINE_DESCRIBE(EjectedShell) {
    ENGINE_FIELD(_ejectionDelay);
    ENGINE_FIELD(_ejectionConeAngle);
    ENGINE_FIELD(_ejectionForce);
    ENGINE_FIELD(_angularForce);
}

}  // namespace Game
