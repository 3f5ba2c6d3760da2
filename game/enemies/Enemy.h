#pragma once
// An enemy: the component at the root of every enemy. It ties the enemy's parts together
// (health, current state, movement, aim, rig, weapon, riot shield), sees the
// player (one line-of-sight ray, no range, no field of view), keeps the alert level, which
// only rises, switches the behaviour state, and reacts to kicks, stuns, hook pulls,
// surprises, toxic waste, death and the impacts of its corpse.
#include <cstdint>
#include <vector>

#include "framework/engine/TypeUtils.h"
#include "game/enemies/AlertLevel.h"
#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
struct Collision;
class Rigidbody;
}  // namespace engine

namespace Game {

class Damage;
class EnemyAim;
class EnemyMovement;
class EnemyRig;
class EnemyState;
class Health;
class Player;
class IEnemyPart;
class RiotShield;
class Weapon;

class Enemy final : public engine::Behaviour,
                    public IDeathListener,
                    public IKickListener,
                    public IDamagable,
                    public ICullable {
    ENGINE_TYPE(Enemy, engine::Behaviour, "Game.Enemy");

public:
    static constexpr float COLLISION_DAMAGE = 100.0f;
    static constexpr float MIN_DAMAGE_VELOCITY = 8.0f;
    static constexpr float MIN_DAMAGE_VELOCITY_SQR = 64.0f;
    static constexpr float DEATH_ALERT_RADIUS = 10.0f;
    static constexpr float CORPSE_CLEANUP_DELAY = 2.0f;
    // How far above the feet the enemy looks from.
    static constexpr float EYE_HEIGHT = 1.5f;

    // Swaps the state component: the old one is told it is left and destroyed, the movement
    // stops and a fresh component of the type is added. True when the type is already the
    // current one (nothing is restarted). Refused (false) on a dead enemy unless the type is
    // the dead state, and for a type that is not a concrete enemy state.
    bool ChangeState(const engine::TypeInfo* stateType);
    // The same by type; the new (or already current) state, or null when refused.
    template <class T>
    T* ChangeState() {
        return ChangeState(&engine::TypeOf<T>()) ? dynamic_cast<T*>(CurrentState()) : nullptr;
    }
    // A clear line from the eyes to the point against what blocks an enemy's sight; when
    // affected by stealth, a hidden player is not seen either.
    bool CanSee(const engine::Vec3& point, bool affectedByStealth) const;
    // Raises the level toward the position (Curious or Alerted) and enters its state; nothing
    // when the level is already as high or the enemy is dead. Calm throws ArgumentOutOfRange.
    void Alert(const engine::Vec3& position, AlertLevel newAlertLevel);
    // Enters the state of the current alert level.
    void GoToDefaultState();
    bool TrySurprise();
    // Stuns the enemy with the hit; false when it is dead or its rig cannot be stunned now.
    bool TryStun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target);
    // A hook landed on the enemy; refused (false) for an enemy that does not walk or whose
    // rig cannot be stunned now.
    bool TryHook();
    // Cancels the running actions of everything interruptable below the enemy.
    void Interrupt();

    // Told by the enemy manager.
    void OnBecameActive();
    void OnPlayerDeath();
    void OnPlayerResurrect();

    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;
    // A body part's rigid body collided.
    void OnPartCollision(const engine::Collision& collision, IEnemyPart& part);
    bool CanCollisionCauseDamage(const Damage& damage, IDamagable& target, const engine::Collision& collision) const;

    // Culling of the corpse: the rig's centre, 3 m.
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override { return 3.0f; }
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    engine::Vec3 EyePosition() const;
    const engine::Vec3& LastSeenPlayerPosition() const noexcept { return _lastSeenPlayerPosition; }
    const engine::Vec3& LastCuriosityInterestPosition() const noexcept { return _lastCuriosityInterestPosition; }
    const engine::Vec3& LastAlertInterestPosition() const noexcept { return _lastAlertInterestPosition; }
    // The types the state references name; null when unset or unknown.
    const engine::TypeInfo* AlertStateType() const { return _alertState.Type(); }
    const Framework::TypeReference& IdleState() const noexcept { return _idleState; }
    EnemyState* CurrentState() const noexcept;
    Health* GetHealth() const noexcept;
    // The walking part; null for enemies that do not walk.
    EnemyMovement* Movement() const noexcept;
    EnemyAim* Aim() const noexcept;
    EnemyRig* Rig() const noexcept;
    Weapon* GetWeapon() const noexcept;
    RiotShield* Shield() const noexcept;
    Game::AlertLevel GetAlertLevel() const noexcept { return _alertLevel; }
    bool CanSeePlayer() const noexcept { return _canSeePlayer; }
    bool AlertedByNoises() const noexcept { return _alertedByNoises; }
    bool ImmuneToFriendlyFire() const noexcept { return _immuneToFriendlyFire; }
    bool HasMovement() const noexcept { return Movement() != nullptr; }
    bool HasWeapon() const noexcept { return GetWeapon() != nullptr; }
    // A riot shield is held.
    bool HasShield() const noexcept { return Shield() != nullptr; }
    // Game seconds since the player was last seen.
    float TimeSinceLastSawPlayer() const noexcept;
    // True while its health lasts; an enemy without one lives.
    bool IsAlive() const noexcept;
    bool IsDead() const noexcept { return !IsAlive(); }
    // The corpse was kicked hard enough to hurt what it hits.
    bool CanCauseCollisionDamage() const noexcept { return _canCauseCollisionDamage; }

    Framework::TypeReference _idleState;
    Framework::TypeReference _curiousState;
    Framework::TypeReference _alertState;
    bool _immuneToFriendlyFire = false;
    bool _alertedByNoises = true;
    bool _alertedBySight = true;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDestroyed() override;

private:
    void FindParts();
    void HoldWeapon();
    // The kick's push on any enemy but a bomber: the struck part, then a running player's momentum.
    void PushKickedBody(engine::Rigidbody* partBody, const engine::Vec3& velocityChange, const engine::Vec3& position,
                        EnemyRig* rig, Player* player);

    engine::Ref<Health> _health;
    engine::Ref<EnemyState> _currentState;
    engine::Ref<EnemyMovement> _movement;
    engine::Ref<EnemyRig> _rig;
    engine::Ref<Weapon> _weapon;
    engine::Ref<RiotShield> _shield;
    engine::Ref<EnemyAim> _aim;

    Game::AlertLevel _alertLevel = Game::AlertLevel::Calm;
    bool _canSeePlayer = false;
    float _lastSeenPlayerTime = -1000.0f;
    engine::Vec3 _lastSeenPlayerPosition;
    engine::Vec3 _lastCuriosityInterestPosition;
    engine::Vec3 _lastAlertInterestPosition;
    bool _canCauseCollisionDamage = false;
    // Targets the corpse hurt in this physics step; cleared each step.
    std::vector<const IDamagable*> _processedDamagables;
    bool _hasProcessedDamagables = false;
    float _stopDrowningTimer = 0.0f;
};

ENGINE_EXECUTION_ORDER(Enemy, -100);

}  // namespace Game
