/*
 * Works out how a kick pushes a loose body and registers the kicks' fields for reflection.
 * ApplyPropKnockback is the entry point: it takes a direction from PropKnockbackDirection and a
 * strength from PropKnockbackForce, checks both, and then hands physics a single push. The kick
 * itself is read and not changed after AfterLoad has put its angles in range.
 */
#include "game/player/PlayerMeleeAttack.h"

#include <cmath>

#include "game/player/Ability.h"
#include "game/player/Player.h"
#include "game/state/NamedValue.h"
#include "game/world/PhysicsObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "sound/SoundBank.h"

namespace Game {

GAME_NAMED_VALUE(PlayerMeleeAttack, ChargeKick, "Charge Kick")
GAME_NAMED_VALUE(PlayerMeleeAttack, FlyingKick, "Flying Kick")
GAME_NAMED_VALUE(PlayerMeleeAttack, RoundhouseKick, "Roundhouse Kick")
GAME_NAMED_VALUE(PlayerMeleeAttack, StompKick, "Stomp Kick")
GAME_NAMED_VALUE(PlayerMeleeAttack, NormalKick, "Normal Kick")
GAME_NAMED_VALUE(PlayerMeleeAttack, SlidingKick, "Sliding Kick")
GAME_ALL_VALUES(PlayerMeleeAttack, AllPlayerMeleeAttacks)

void PlayerMeleeAttack::AfterLoad() {
    LateralKnockBackAngle = engine::math::Clamp(LateralKnockBackAngle, -90.0f, 90.0f);
    // Within 0..90 neither the sine nor the cosine of the lift is negative, so a lifted push does
    // not point backward or downward.
    MinVerticalKnockBackAngle = engine::math::Clamp(MinVerticalKnockBackAngle, 0.0f, 90.0f);
}

// With a minimum of 15, the direction (0, -0.5, 1) points about 27 degrees down and becomes (0,
// 0.26, 0.97). The lifted result has length 1, while a direction passed through keeps its own
// length.
engine::Vec3 PlayerMeleeAttack::PropKnockbackDirection(const engine::Vec3& attackDirection) const {
    if (!ForceVerticalKnockback) return attackDirection;
    const engine::Vec3 level{attackDirection.x, 0.0f, attackDirection.z};
    const float levelLength = level.Length();
    const float angleAbove = std::atan2(attackDirection.y, levelLength) * engine::math::kRad2Deg;
    if (attackDirection.y >= 0.0f && angleAbove >= MinVerticalKnockBackAngle) return attackDirection;
    // Straight down has no level direction to lift: it stays as it is.
    if (levelLength <= 1e-6f) return attackDirection;
    const float lift = MinVerticalKnockBackAngle * engine::math::kDeg2Rad;
    const engine::Vec3 flat = level / levelLength;
    return flat * std::cos(lift) + engine::Vec3::Up() * std::sin(lift);
}

// With PropKnockback 20, a mass of 10 gives t = 0.5, a scale of 1 + 0.5 * (0.1 - 1) = 0.55 and a
// force of 11. Above HIGH_MASS t stays 1, so the scale goes on falling as 1 / mass: a mass of 30
// gets 0.67.
float PlayerMeleeAttack::PropKnockbackForce(float mass, const PhysicsObject* physicsObject) const {
    // Map (mass, 5, 15, 1, 1 / mass), without dividing by a light body's mass.
    float scale = 1.0f;
    if (mass > LOW_MASS) {
        const float t = engine::math::Min(1.0f, (mass - LOW_MASS) / (HIGH_MASS - LOW_MASS));
        scale = 1.0f + t * (1.0f / mass - 1.0f);
    }
    float force = PropKnockback * scale;
    if (physicsObject != nullptr) force *= physicsObject->KickForceMultiplier();
    if (Player::HasInstance())
        if (const PowerKickAbility* power = Player::Instance()->GetAbility<PowerKickAbility>())
            force *= power->PropKnockBackMultiplier;
    return force;
}

void PlayerMeleeAttack::ApplyPropKnockback(engine::Rigidbody& body, const PhysicsObject* physicsObject,
                                           const engine::Vec3& attackPosition,
                                           const engine::Vec3& attackDirection) const {
    const engine::Vec3 direction = PropKnockbackDirection(attackDirection);
    const float length = direction.Length();
    const float force = PropKnockbackForce(body.Mass(), physicsObject);
    // Written as a negated comparison so that a NaN length fails too. The test must precede the
    // division by length below.
    if (!(length > 1e-6f) || !std::isfinite(length) || !std::isfinite(force)) {
        engine::Log::Error("Kick \"" + Name() + "\": no push direction or force for " + body.Owner().Name(), this);
        return;
    }
    // Dividing by the length keeps a long attack direction from strengthening the push.
    // VelocityChange ignores the body's mass, so the mass counts just through PropKnockbackForce.
    body.AddForceAtPosition(direction / length * force, attackPosition, engine::ForceMode::VelocityChange);
}

// Described on its own because RecoilMovements holds a list of these.
ENGINE_DESCRIBE(PlayerMeleeAttack::CameraMovement) {
    ENGINE_FIELD(Delay);
    ENGINE_FIELD(Recoil);
    ENGINE_FIELD(SpringDistance);
    ENGINE_FIELD(SpringPrimeDuration);
    ENGINE_FIELD(SpringHoldDuration);
}

// The two mass limits are absent because they are compile-time constants shared by all kicks.
ENGINE_DESCRIBE(PlayerMeleeAttack) {
    ENGINE_FIELD(AttackSound);
    ENGINE_FIELD(AnimatorTriggerName);
    ENGINE_FIELD(TimeBeforeHit);
    ENGINE_FIELD(Cooldown);
    ENGINE_FIELD(HitDuration);
    ENGINE_FIELD(EnemyKnockback);
    ENGINE_FIELD(PropKnockback);
    ENGINE_FIELD(LateralKnockBackAngle);
    ENGINE_FIELD(ForceVerticalKnockback);
    ENGINE_FIELD(MinVerticalKnockBackAngle);
    ENGINE_FIELD(CameraShakeDelay);
    ENGINE_FIELD(CameraShakeDuration);
    ENGINE_FIELD(CameraShakeIntensity);
    ENGINE_FIELD(RecoilMovements);
}
ENGINE_DESCRIBE(PlayerMeleeAttackMask) { PlayerMeleeAttackMask::DescribeMaskFields(type); }

}  // namespace Game
