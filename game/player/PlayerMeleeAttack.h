#pragma once
// The kinds of kick: each a named value carrying its timing, knockback and camera feel. The
// kick rig plays them; kick listeners read their fields and compare them with the named values.
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/math/Vec.h"

namespace engine {
class Rigidbody;
}

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class PhysicsObject;

class PlayerMeleeAttack final : public Framework::ScriptableEnum {
    ENGINE_TYPE(PlayerMeleeAttack, Framework::ScriptableEnum, "Game.PlayerMeleeAttack");

public:
    // A camera recoil and spring load played Delay game seconds after the kick starts.
    struct CameraMovement {
        ENGINE_TYPE(CameraMovement, engine::NoBase, "Game.PlayerMeleeAttack.CameraMovement");

    public:
        float Delay = 0.0f;
        // Pitch, yaw (degrees) and distance along the view.
        engine::Vec3 Recoil;
        float SpringDistance = 0.0f;
        float SpringPrimeDuration = 0.0f;
        float SpringHoldDuration = 0.0f;
    };

    // The kilogram range over which prop knockback falls from full strength to 1 / mass.
    static constexpr float LOW_MASS = 5.0f;
    static constexpr float HIGH_MASS = 15.0f;

    engine::Ref<SoundManager::EffectSoundBank> AttackSound;
    std::string AnimatorTriggerName = "Kick";
    float TimeBeforeHit = 0.2f;
    float Cooldown = 0.6f;
    float HitDuration = 0.1f;
    float EnemyKnockback = 20.0f;
    float PropKnockback = 20.0f;
    // Degrees about the vertical axis; kept within -90..90.
    float LateralKnockBackAngle = 0.0f;
    bool ForceVerticalKnockback = false;
    // Degrees above level; kept within 0..90.
    float MinVerticalKnockBackAngle = 15.0f;
    float CameraShakeDelay = 0.1f;
    float CameraShakeDuration = 0.05f;
    float CameraShakeIntensity = 0.75f;
    std::vector<CameraMovement> RecoilMovements;

    // Clamps the two angles to their ranges.
    void AfterLoad();

    // The direction a prop is pushed in: with the forced lift, a direction pointing down or
    // less than the minimum angle above level becomes the level direction lifted by it.
    engine::Vec3 PropKnockbackDirection(const engine::Vec3& attackDirection) const;
    // The velocity change a body of this mass gets: full up to LOW_MASS, falling to 1 / mass
    // at HIGH_MASS; times the physics object's kick multiplier and the power kick's.
    float PropKnockbackForce(float mass, const PhysicsObject* physicsObject) const;
    // Pushes the body at the attack position. A zero or non-finite push is an error, skipped.
    void ApplyPropKnockback(engine::Rigidbody& body, const PhysicsObject* physicsObject,
                            const engine::Vec3& attackPosition, const engine::Vec3& attackDirection) const;

    static engine::Ref<PlayerMeleeAttack> ChargeKick();
    static engine::Ref<PlayerMeleeAttack> FlyingKick();
    static engine::Ref<PlayerMeleeAttack> RoundhouseKick();
    static engine::Ref<PlayerMeleeAttack> StompKick();
    static engine::Ref<PlayerMeleeAttack> NormalKick();
    static engine::Ref<PlayerMeleeAttack> SlidingKick();
    static const std::vector<engine::Ref<PlayerMeleeAttack>>& AllPlayerMeleeAttacks();
};

class PlayerMeleeAttackMask final : public Framework::ScriptableEnumMask<PlayerMeleeAttack> {
    ENGINE_TYPE(PlayerMeleeAttackMask, engine::NoBase, "Game.PlayerMeleeAttackMask");
};

}  // namespace Game
