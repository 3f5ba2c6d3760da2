#pragma once
// The player's legs: the kick rig. It buffers the kick input, charges the charge kick,
// chooses the kick, plays it on the legs' animator and, for the short hit phase, sweeps the
// hit shape once per frame. Every collider reached and in sight is handled once per kick:
// listeners told, damageables hurt, the world object told, the body pushed.
#include <vector>

#include "game/player/IDamagable.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace Game {

class ChargeKickAbility;
class Enemy;
class Player;
class PlayerMeleeAttack;
class TripMine;

class FootRig final : public engine::Behaviour {
    ENGINE_TYPE(FootRig, engine::Behaviour, "Game.FootRig");

public:
    static constexpr float KICK_DAMAGE = 100.0f;
    static constexpr float RADIUS = 0.6f;
    static constexpr float RANGE = 1.0f;
    static constexpr float MIN_CHARGE_TIME = 0.35f;
    // Real seconds a kick input stays buffered.
    static constexpr float INPUT_BUFFER = 0.1f;

    // A sphere swept from Start along Direction (not necessarily unit) for Length.
    struct HitShape {
        engine::Vec3 Start;
        engine::Vec3 Direction;
        float Radius = 0.0f;
        float Length = 0.0f;
    };

    FootRig() = default;
    FootRig(const FootRig& other) : engine::Behaviour(other) {}

    // Every frame the kick input is held.
    void HoldAttack();
    // When the kick input is released.
    void ReleaseAttack();
    // The kick has been held past the minimum charge time.
    bool IsChargingKick() const noexcept { return _chargeTimer > MIN_CHARGE_TIME; }

    // The kick the current state calls for.
    engine::Ref<PlayerMeleeAttack> ChooseAppropriateAttack() const;
    // Held past the charge time with the charge-kick ability.
    bool IsChargeReady() const;
    // In the air for the kick's sake.
    bool IsInAir() const;
    HitShape NormalHitShape() const;
    HitShape ChargeHitShape() const;
    // One frame of a kick's hit phase.
    void CheckHits(const PlayerMeleeAttack& attack, const HitShape& shape, const engine::Vec3& knockbackDirection);
    void TryHitCollider(const PlayerMeleeAttack& attack, engine::Collider& collider, const engine::Vec3& position,
                        const engine::Vec3& knockbackDirection);

    // Real time of the last kick input stamp.
    float LastAttackInputTime() const noexcept { return _lastAttackInputTime; }
    float ChargeTimer() const noexcept { return _chargeTimer; }
    float CooldownTimer() const noexcept { return _cooldownTimer; }
    const engine::Ref<PlayerMeleeAttack>& LastAttack() const noexcept { return _lastAttack; }
    bool HasHitThisAttack() const noexcept { return _hasHitThisAttack; }
    // The mine this kick placed, until the kick ends.
    TripMine* MinePlacedThisAttack() const noexcept;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    friend struct FootRigRoutines;

    void BeginHitPhase();
    // Places a mine where the sweep's axis meets a surface, once per kick, with the ability.
    void TryPlaceMine(const HitShape& shape, const engine::Vec3& unitDirection);
    // Lets the mine this kick placed take hits and forgets it.
    void ArmPlacedMine();
    // The charge kick's stop test; remembers the speed it saw.
    bool ShouldStopChargeKick();
    bool Recorded(const std::vector<const void*>& set, const void* item) const;
    // Gathers the T components of the object and its ancestors into out.
    // Appends the bodies of the object and its descendants to out.
    static void GatherInChildren(const engine::Transform& transform, std::vector<engine::Rigidbody*>& out);
    template <class T>
    static void GatherInParents(engine::SceneObject& object, std::vector<T*>& out);

    engine::Ref<engine::Animator> _legAnimator;
    engine::Ref<Player> _player;
    float _cooldownTimer = 0.0f;
    float _lastAttackInputTime = -1000.0f;
    float _chargeTimer = 0.0f;
    engine::Ref<PlayerMeleeAttack> _lastAttack;
    bool _hasHitThisAttack = false;
    bool _hasShakenThisAttack = false;
    float _lastChargeSpeed = 0.0f;
    // What this kick has handled, by identity.
    std::vector<const void*> _kickedBodies;
    std::vector<engine::Ref<Enemy>> _kickedEnemies;
    std::vector<const void*> _kickedListeners;
    std::vector<const void*> _kickedDamageables;
    std::vector<const void*> _kickedObjects;
    // The sweep's hits; grows whenever a sweep fills it, never shrinks.
    std::vector<engine::RaycastHit> _hits = std::vector<engine::RaycastHit>(16);
    engine::Ref<TripMine> _minePlacedThisAttack;
    std::vector<IKickListener*> _listenerScratch;
    std::vector<IDamagable*> _damagableScratch;
    std::vector<engine::Rigidbody*> _bodyScratch;
};

}  // namespace Game
