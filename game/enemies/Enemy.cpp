/*
 * Ties an enemy's parts together and decides which state it is in. Sight, noises, kicks, stuns and
 * damage lead to Alert or one of the Try methods, and these go through ChangeState, which keeps a
 * single state component on the object. The alert level is stored apart from the state, so
 * GoToDefaultState can return to the right behaviour after an interruption. Death moves the enemy
 * into DeadState for good, after which the body still takes kicks, makes impact sounds and may
 * hurt what it hits until it is removed.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/enemies/IObjectHolderRig.h"
#include "game/enemies/IStunnableRig.h"
#include "game/enemies/ISurprisableRig.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/SuicideBomber.h"
#include "game/enemies/IEnemyPart.h"
#include "game/enemies/RiotShield.h"
#include "game/player/Ability.h"
#include "game/player/BloodCamera.h"
#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/StealthAbility.h"
#include "game/player/Weapon.h"
#include "game/state/GameState.h"
#include "game/state/GameplayManager.h"
#include "game/state/LayerMasks.h"
#include "game/world/CullingManager.h"
#include "game/world/Room.h"
#include "game/world/WorldMaterial.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

using engine::Vec3;

// Corpses kicked about get this much more push than a living body.
constexpr float kCorpseKnockbackScale = 3.5f;
// A running player adds this share of its speed to the kicked body.
constexpr float kRunningKickMomentum = 0.65f;
// Below this height a corpse has fallen out of the level.
constexpr float kFallenOutHeight = -10.0f;
// Stands in for a collision speed, since a death has no collision to measure.
constexpr float kDeathImpactVelocity = 10.0f;
constexpr float kBackSplatterDistance = 10.0f;
// A kicked living bomber: an impulse on every body along the kick, lifted a little, and more
// on the chest.
constexpr float kBomberKickLift = 0.2f;
// The chest gets this impulse as well as its own, 10 + 5 = 15 in all.
constexpr float kBomberKickImpulse = 10.0f;
constexpr float kBomberKickChestImpulse = 5.0f;

// Types are matched by name; damage without a type matches nothing.
bool IsType(const Damage& damage, std::string_view name) {
    const DamageType* type = damage.Type.TryGet();
    return type != nullptr && type->Name() == name;
}

Vec3 Horizontal(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

// Null when there is no player camera, so callers test it before they spawn blood.
BloodCamera* Blood() {
    PlayerCamera* camera = PlayerCamera::Instance().TryGet();
    return camera != nullptr ? camera->Blood() : nullptr;
}

// The named world material; null, with one error line, when the game data lacks it.
engine::Ref<WorldMaterial> Material(engine::Ref<WorldMaterial> (*value)(), const char* name) {
    // The getter comes in as a function pointer so that the lookup, which may throw, happens
    // inside this try block.
    try {
        return value();
    } catch (const engine::Error&) {
        engine::Log::Once(std::string("world material:") + name, engine::LogLevel::Error,
                          std::string("No world material \"") + name + "\" for enemies");
        return {};
    }
}

engine::Ref<WorldMaterial> EnemyMaterial() { return Material(&WorldMaterial::Enemy, "Enemy"); }
engine::Ref<WorldMaterial> DeadBodyMaterial() { return Material(&WorldMaterial::DeadBody, "Dead Body"); }

// A missing material or sound just means silence, so callers can pass on a null result from the
// lookup above.
void PlayImpact(const engine::Ref<WorldMaterial>& material, const Vec3& position, float velocity) {
    const WorldMaterial* value = material.TryGet();
    if (value != nullptr && value->ImpactSound)
        SoundManager::ImpactSoundBankExtenstions::Play(value->ImpactSound, position, velocity);
}

void PlayKickImpact(const engine::Ref<WorldMaterial>& material, const Vec3& position) {
    const WorldMaterial* value = material.TryGet();
    if (value != nullptr && value->KickImpactSound)
        SoundManager::EffectSoundBankExtenstions::Play(value->KickImpactSound, position);
}

// A collider often sits on a limb while the wanted component is higher up, so the search climbs
// from the collider's object. A null collider gives null.
template <class T>
T* FindOnSelfOrParents(engine::Collider* collider) {
    return collider != nullptr ? collider->Owner().FindInParents<T>(engine::Inactive::Include) : nullptr;
}

}  // namespace

// Any of these may be missing, which is why the rest of the class tests each part before using it.
// The rig, weapon and shield are looked for among the children, inactive ones included.
void Enemy::FindParts() {
    _health = Owner().Get<Health>();
    _currentState = Owner().Get<EnemyState>();
    _movement = Owner().Get<EnemyMovement>();
    _rig = Owner().FindInChildren<EnemyRig>(engine::Inactive::Include);
    _weapon = Owner().FindInChildren<Weapon>(engine::Inactive::Include);
    _shield = Owner().FindInChildren<RiotShield>(engine::Inactive::Include);
    _aim = Owner().Get<EnemyAim>();
}

// The remembered positions start at the enemy's own place, so a state that reads them before any
// sighting or alert does not head for the world origin.
void Enemy::OnCreate() {
    FindParts();
    const Vec3 own = GetTransform().Position();
    _lastSeenPlayerPosition = own;
    _lastAlertInterestPosition = own;
    _lastCuriosityInterestPosition = own;
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->RegisterEnemy(*this);
}

void Enemy::OnFirstFrame() {
    if (Player::Instance()) _lastSeenPlayerPosition = Player::Position();
    HoldWeapon();
    // A state may already exist, either found on the object or set by an early alert; the idle
    // state must not replace it.
    if (!_currentState) ChangeState(_idleState.Type());
}

// Needs both a weapon and a rig that can hold objects, and does nothing otherwise. The hand and
// the offsets come from the weapon's holdable type.
void Enemy::HoldWeapon() {
    Weapon* weapon = GetWeapon();
    auto* holder = dynamic_cast<IObjectHolderRig*>(Rig());
    if (weapon == nullptr || holder == nullptr) return;
    const HoldableObjectType* type = weapon->GetHoldableObjectType().TryGet();
    if (type == nullptr) return;
    holder->HoldObject(weapon->Owner(), type->EnemyHoldHand, type->EnemyHandPosition,
                       engine::Quat::FromEuler(type->EnemyHandRotation));
}

void Enemy::OnFrame() {
    if (IsDead()) {
        _canSeePlayer = false;
        return;
    }
    // The sight test aims at the player's camera, but the position remembered is that of the
    // player itself.
    _canSeePlayer = Player::Instance() && CanSee(Player::CameraPosition(), true);
    if (_canSeePlayer) {
        _lastSeenPlayerTime = engine::Time::Now();
        _lastSeenPlayerPosition = Player::Position();
        // An enemy already at Alerted is passed over, so seeing the player in every frame does not
        // restart its behaviour.
        if (_alertedBySight && _alertLevel <= Game::AlertLevel::Curious)
            Alert(Player::CameraPosition(), Game::AlertLevel::Alerted);
    }
    // Toxic waste sets this timer to one second on each hit, so drowning ends one second after the
    // last hit. The state is checked again because a stun or surprise may have replaced it in the
    // meantime, and that state must not be cut short.
    if (_stopDrowningTimer > 0.0f) {
        _stopDrowningTimer -= engine::Time::Step();
        if (_stopDrowningTimer <= 0.0f && dynamic_cast<DrowningState*>(CurrentState()) != nullptr)
            GoToDefaultState();
    }
}

void Enemy::OnFixedStep() {
    // The list stops a corpse from damaging the same target repeatedly between two fixed steps.
    // The flag spares the clearing when nothing was hit.
    if (_hasProcessedDamagables) {
        _processedDamagables.clear();
        _hasProcessedDamagables = false;
    }
    // A body that has come to rest no longer hurts what touches it, and a later ordinary kick does
    // not turn this back on.
    if (_canCauseCollisionDamage) {
        const EnemyRig* rig = Rig();
        if (rig == nullptr || !rig->IsCorpseMoving()) _canCauseCollisionDamage = false;
    }
}

// The managers may be gone already when a scene is torn down, so both are tested.
void Enemy::OnDestroyed() {
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->DeregisterEnemy(*this);
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->DeregisterCullable(this);
}

// Replaces the state component. Returns true when the enemy is in the requested state afterwards,
// including when it was there already, and false when the request is refused, in which case the
// old state stays. All checks come before the old state is touched for that reason.
bool Enemy::ChangeState(const engine::TypeInfo* stateType) {
    const engine::TypeInfo& dead = engine::TypeOf<DeadState>();
    if (stateType == nullptr) return false;
    // DeadState is let through because health has already run out when OnDeath asks for it.
    if (IsDead() && stateType != &dead) return false;
    if (!stateType->IsSubtypeOf(engine::TypeOf<EnemyState>())) {
        engine::Log::Error("Not an enemy state: " + stateType->FullName(), this);
        return false;
    }
    const engine::ComponentType* componentType = engine::ComponentTypeOf(*stateType);
    if (componentType == nullptr || !componentType->CanCreate()) {
        engine::Log::Error("Enemy state cannot be made: " + stateType->FullName(), this);
        return false;
    }
    if (EnemyState* current = CurrentState()) {
        // Asking for the current state neither exits nor restarts it.
        if (engine::TypeOfInstance(*current) == stateType) return true;
        // The reference is cleared before the exit call, so code run from there finds no current
        // state rather than the one being left.
        _currentState.Reset();
        current->OnStateExit();
        engine::Destroy(engine::Ref<engine::Object>(current));
    }
    // A path begun by the old state must not carry on under the new one.
    if (EnemyMovement* movement = Movement()) movement->Stop();
    // The cast holds because the type was checked above to be a subtype of EnemyState.
    auto& added = static_cast<EnemyState&>(Owner().Add(*componentType));
    _currentState = engine::Ref<EnemyState>(&added);
    return true;
}

// Casts a ray from the eyes to the point and fails if anything in the blocking layers lies
// between. There is no limit on distance or viewing angle here. Stealth counts only when the
// caller asks for it.
bool Enemy::CanSee(const Vec3& point, bool affectedByStealth) const {
    const Vec3 eye = EyePosition();
    const Vec3 toPoint = point - eye;
    const float distance = toPoint.Length();
    // At distance zero there is no direction to divide out and nothing can be in between, so the
    // ray is skipped.
    if (distance > 0.0f && engine::Physics::Raycast(eye, toPoint / distance, distance,
                                                    LayerMasks::ThingsThatBlockEnemyLOS))
        return false;
    if (affectedByStealth) {
        const Player* player = Player::Instance().TryGet();
        const StealthAbility* stealth = player != nullptr ? player->GetAbility<StealthAbility>() : nullptr;
        if (stealth != nullptr && stealth->IsPlayerHidden()) return false;
    }
    return true;
}

// Only a rise has an effect: a Curious enemy ignores another Curious alert, along with its
// position, but takes an Alerted one. Each level has its own remembered position and its own
// state.
void Enemy::Alert(const Vec3& position, Game::AlertLevel newAlertLevel) {
    if (_alertLevel >= newAlertLevel || IsDead()) return;
    const engine::TypeInfo* target = nullptr;
    switch (newAlertLevel) {
        case Game::AlertLevel::Alerted:
            _lastAlertInterestPosition = position;
            target = _alertState.Type();
            break;
        case Game::AlertLevel::Curious:
            _lastCuriosityInterestPosition = position;
            target = _curiousState.Type();
            break;
        // Calm does not get this far, as no level is below it and the first test returns.
        default:
            throw engine::ArgumentOutOfRange("newAlertLevel");
    }
    // The level is raised before the state changes, so a new state that reads it while starting
    // sees the new value.
    _alertLevel = newAlertLevel;
    ChangeState(target);
}

// Chooses the state from the alert level alone, so an enemy stunned while Curious, and so raised
// to Alerted, comes back in its alert state.
void Enemy::GoToDefaultState() {
    switch (_alertLevel) {
        case Game::AlertLevel::Alerted: ChangeState(_alertState.Type()); break;
        case Game::AlertLevel::Curious: ChangeState(_curiousState.Type()); break;
        default: ChangeState(_idleState.Type()); break;
    }
}

// The level goes to Alerted even when the rig has no surprise to play; false then tells the caller
// that the state was left alone.
bool Enemy::TrySurprise() {
    if (IsDead()) return false;
    _alertLevel = Game::AlertLevel::Alerted;
    auto* surprisable = dynamic_cast<ISurprisableRig*>(Rig());
    if (surprisable == nullptr) return false;
    ChangeState(surprisable->GetSurpriseState());
    return true;
}

// Stuns the enemy if its rig supports that and can be interrupted at this moment. The rig receives
// the hit details before the stun state is added, so they are in place when the state starts.
bool Enemy::TryStun(const Damage& damage, const Vec3& position, const Vec3& direction, engine::Component* source,
                    engine::Collider* target) {
    EnemyRig* rig = Rig();
    auto* stunnable = dynamic_cast<IStunnableRig*>(rig);
    // The test of stunnable also covers a missing rig, since a cast from null gives null; it must
    // stay ahead of the call on rig.
    if (IsDead() || stunnable == nullptr || !rig->CanBeInterruptedNow()) return false;
    Interrupt();
    _alertLevel = Game::AlertLevel::Alerted;
    stunnable->Stun(damage, position, direction, source, target);
    ChangeState(stunnable->GetStunState());
    return true;
}

// Uses the same stun state as TryStun but passes no hit to the rig, and also requires that the
// enemy can move.
bool Enemy::TryHook() {
    EnemyRig* rig = Rig();
    auto* stunnable = dynamic_cast<IStunnableRig*>(rig);
    if (IsDead() || !HasMovement() || stunnable == nullptr || !rig->CanBeInterruptedNow()) return false;
    Interrupt();
    _alertLevel = Game::AlertLevel::Alerted;
    ChangeState(stunnable->GetStunState());
    return true;
}

// Tells everything interruptable on the object and its children to break off. Stun, hook and death
// call it before they change the state.
void Enemy::Interrupt() {
    for (IInterruptable* interruptable : Owner().FindAllInChildren<IInterruptable>()) interruptable->OnInterrupted();
}

// An enemy that becomes active after the player has died missed the death call, so it catches up
// here.
void Enemy::OnBecameActive() {
    const Player* player = Player::Instance().TryGet();
    if (player != nullptr && player->IsDead()) OnPlayerDeath();
}

// Calm enemies keep to their routine, as they had no part in the fight.
void Enemy::OnPlayerDeath() {
    if (IsAlive() && _alertLevel != Game::AlertLevel::Calm) ChangeState<DancingState>();
}

// Also raises enemies that were calm to Alerted; those whose rig cannot be surprised stay in their
// present state.
void Enemy::OnPlayerResurrect() { TrySurprise(); }

// A corpse is only pushed and makes a sound. A living enemy bleeds and takes damage first and is
// pushed afterwards, so if the damage kills it, the push acts on the body that death has left.
void Enemy::OnKicked(const PlayerMeleeAttack& attack, const Vec3& position, const Vec3& direction,
                     engine::Collider* collider) {
    IEnemyPart* part = FindOnSelfOrParents<IEnemyPart>(collider);
    Player* player = Player::Instance().TryGet();
    const PowerKickAbility* powerKick = player != nullptr ? player->GetAbility<PowerKickAbility>() : nullptr;
    const float multiplier = powerKick != nullptr ? powerKick->EnemyKnockBackMultiplier : 1.0f;

    Vec3 knockback = direction;
    if (attack.ForceVerticalKnockback) {
        // Lifts a kick that is too flat to the minimum angle while keeping its heading. With a
        // minimum of 30 degrees, a level kick along (1, 0, 0) becomes about (0.87, 0.5, 0), while
        // one already rising at 45 degrees is left as it is.
        const float length = direction.Length();
        const float angle = length > 0.0f
                                ? std::asin(std::clamp(direction.y / length, -1.0f, 1.0f)) / engine::math::kDeg2Rad
                                : 0.0f;
        if (direction.y < 0.0f || angle < attack.MinVerticalKnockBackAngle) {
            const float tilt = attack.MinVerticalKnockBackAngle * engine::math::kDeg2Rad;
            const Vec3 flat = Horizontal(direction).Normalized();
            knockback = (flat * std::cos(tilt) + Vec3(0.0f, std::sin(tilt), 0.0f)).Normalized();
        }
    }
    engine::Rigidbody* partBody = part != nullptr ? part->PartRigidbody() : nullptr;

    if (IsDead()) {
        // With a prop knockback of 2 and no power kick the change of velocity is 2 * 3.5 * 1 = 7.
        if (partBody != nullptr)
            partBody->AddForceAtPosition(knockback * (attack.PropKnockback * kCorpseKnockbackScale * multiplier),
                                         position, engine::ForceMode::VelocityChange);
        PlayKickImpact(DeadBodyMaterial(), position);
        return;
    }

    if (GameplayManager* gameplay = GameplayManager::Instance().TryGet()) gameplay->OnEnemyKicked();
    if (BloodCamera* blood = Blood()) blood->SpawnBlood(position, knockback, true, this);
    if (Health* health = GetHealth())
        health->OnDamageTaken(Damage(100.0f, DamageType::Kick()), position, direction,
                              player != nullptr ? static_cast<engine::Component*>(player) : nullptr, collider);
    if (Weapon* weapon = GetWeapon(); weapon != nullptr && player != nullptr) player->TryPickupWeapon(*weapon);

    EnemyRig* rig = Rig();
    // Bombers use the raw kick direction and fixed impulses, so neither the attack's knockback nor
    // the power kick multiplier affects them.
    if (Owner().Get<SuicideBomber>() != nullptr) {
        // The whole body is thrown, the chest a little harder.
        const Vec3 throwDirection = (Horizontal(direction) + Vec3(0.0f, kBomberKickLift, 0.0f)).Normalized();
        if (rig != nullptr)
            for (engine::Rigidbody* body : rig->Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
                body->AddForce(throwDirection * kBomberKickImpulse, engine::ForceMode::Impulse);
        const auto* humanoid = dynamic_cast<const HumanoidRig*>(rig);
        const HumanoidPart* chest = humanoid != nullptr ? humanoid->Chest() : nullptr;
        if (engine::Rigidbody* chestBody = chest != nullptr ? chest->PartRigidbody() : nullptr)
            chestBody->AddForce(throwDirection * kBomberKickChestImpulse, engine::ForceMode::Impulse);
    } else {
        PushKickedBody(partBody, knockback * (attack.EnemyKnockback * multiplier), position, rig, player);
    }
    PlayKickImpact(EnemyMaterial(), position);
    // Lets the body hurt others it is thrown into. OnPartCollision acts on this only once the
    // enemy is dead.
    if (attack.Name() == PlayerMeleeAttack::ChargeKick().Get().Name() || powerKick != nullptr)
        _canCauseCollisionDamage = true;
}

// The part that was hit takes the kick itself, as a change of velocity that does not depend on its
// mass. The player's run is then added to every body of the rig as an impulse, so the whole figure
// is carried along.
void Enemy::PushKickedBody(engine::Rigidbody* partBody, const Vec3& velocityChange, const Vec3& position,
                           EnemyRig* rig, Player* player) {
    if (partBody != nullptr) partBody->AddForceAtPosition(velocityChange, position, engine::ForceMode::VelocityChange);
    if (rig != nullptr && player != nullptr) {
        if (const PlayerMovement* playerMovement = player->Movement()) {
            const Vec3 velocity = Horizontal(playerMovement->Velocity());
            const Vec3 forward = Horizontal(Player::CameraForward());
            // Only running toward the view direction counts: a speed of 6 straight ahead with a
            // level view gives 6 * 0.65 = 3.9, while moving sideways gives 0 and backing away is
            // clamped to 0. The view vector is not normalized again after flattening, so looking
            // steeply up or down weakens the push.
            const float c = engine::math::Clamp01(Vec3::Dot(velocity.Normalized(), forward));
            const Vec3 push = velocity * (kRunningKickMomentum * c);
            if (push.SqrLength() > 0.0f)
                for (engine::Rigidbody* body : rig->Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include)) body->AddForce(push, engine::ForceMode::Impulse);
        }
    }
}

// Only toxic waste matters here. Repeated hits leave the drowning state running and set its timer
// back to a full second.
void Enemy::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    if (!IsType(damage, "Toxic Waste")) return;
    ChangeState<DrowningState>();
    _stopDrowningTimer = 1.0f;
}

// Runs once health is gone. Running actions are interrupted first, then the state changes, the rig
// goes limp and the weapon is dropped; scoring, blood and alerts follow. The damage type, the
// source and the hit collider may each be null.
void Enemy::OnDeath(const Damage& damage, const Vec3& position, const Vec3& direction, engine::Component* source,
                    engine::Collider* target) {
    IEnemyPart* part = FindOnSelfOrParents<IEnemyPart>(target);
    Interrupt();
    ChangeState<DeadState>();
    if (EnemyRig* rig = Rig()) {
        // The rig must leave its armed pose before it dies.
        if (auto* humanoid = dynamic_cast<HumanoidRig*>(rig)) humanoid->SetWeaponDrawn(false);
        rig->Die();
    }
    if (Weapon* weapon = GetWeapon()) weapon->Drop();
    if (GameplayManager* gameplay = GameplayManager::Instance().TryGet())
        gameplay->OnEnemyKilled(this, part, damage, source);
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->OnEnemyDeath(*this);

    const DamageType* type = damage.Type.TryGet();
    if (type != nullptr && type->AdditionalEnemyKnockbackDeathForce > 0.0f) {
        if (engine::Rigidbody* body = FindOnSelfOrParents<engine::Rigidbody>(target))
            body->AddForceAtPosition(direction * type->AdditionalEnemyKnockbackDeathForce, position,
                                     engine::ForceMode::Impulse);
        PlayImpact(EnemyMaterial(), GetTransform().Position(), kDeathImpactVelocity);
    }
    // A door sprays blood onto whatever lies behind the victim, up to 10 units along the hit
    // direction; with nothing there, no mark is made.
    if (IsType(damage, "Door")) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(position, direction, hit, kBackSplatterDistance,
                                     LayerMasks::ThingsBloodSplatterCanHit))
            if (BloodCamera* blood = Blood()) blood->SpawnBackSplatter(hit.point, direction, hit.normal, this);
    }
    if (type != nullptr && type->SpawnBloodOnDeath)
        if (BloodCamera* blood = Blood()) blood->SpawnBlood(position, direction, true, this);
    // Asks only for Curious, so a death by itself does not tell others where the player is.
    if (EnemyManager* manager = EnemyManager::Instance().TryGet())
        manager->AlertNearbyEnemies(GetTransform().Position(), DEATH_ALERT_RADIUS, Game::AlertLevel::Curious, true);

    std::string line = "Enemy Killed: " + Owner().Name() + "\n" + (source != nullptr ? source->Name() : std::string()) +
                       " (" + engine::text::FloatToText(damage.EnemyAmount) + " " +
                       (type != nullptr ? type->Name() : std::string()) + ")";
    GameState::LogEvent(line, this);
    // The whole object stays until the delay has passed, so the corpse can still be kicked and can
    // still collide.
    engine::DestroyAfter(engine::Ref<engine::Object>(&Owner()), CORPSE_CLEANUP_DELAY);
}

// A bomber hears of each collision, alive or dead. The rest is for corpses: damage to others if a
// strong kick set it flying, and an impact sound.
void Enemy::OnPartCollision(const engine::Collision& collision, IEnemyPart& part) {
    if (SuicideBomber* bomber = Owner().Get<SuicideBomber>()) bomber->OnPartCollision(collision, part);
    if (IsAlive()) return;
    // A collision may come without contact points; the enemy's own position then serves instead.
    const Vec3 contact = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    if (_canCauseCollisionDamage && collision.collider != nullptr) {
        const Damage damage(COLLISION_DAMAGE, DamageType::Collision());
        engine::Rigidbody* body = part.PartRigidbody();
        // Damage travels the way the body part is moving; without a body the direction is zero.
        const Vec3 along = body != nullptr ? body->Velocity().Normalized() : Vec3();
        // One collider can belong to several damagable components up its hierarchy, and each is
        // tested and hit separately.
        for (IDamagable* damagable : collision.collider->Owner().FindAllInParents<IDamagable>()) {
            if (!CanCollisionCauseDamage(damage, *damagable, collision)) continue;
            damagable->OnDamageTaken(damage, contact, along, body, collision.collider);
            // Recorded so that another limb touching the same target does not hurt it again before
            // the next fixed step.
            _processedDamagables.push_back(damagable);
            _hasProcessedDamagables = true;
        }
    }
    PlayImpact(DeadBodyMaterial(), contact, collision.relativeVelocity.Length());
}

// The hit must be fast enough, on a layer that physics objects can damage, allowed by the damage
// itself, and not yet made since the list was last cleared. The squared speed is compared with a
// squared limit, which saves a root.
bool Enemy::CanCollisionCauseDamage(const Damage& damage, IDamagable& target, const engine::Collision& collision) const {
    if (collision.relativeVelocity.SqrLength() < MIN_DAMAGE_VELOCITY_SQR) return false;
    if (!Framework::LayerMaskExtensions::Contains(LayerMasks::ThingsThatCanBeDamagedByPhysicsObjects, collision.layer)) return false;
    if (!damage.CanDamage(&target)) return false;
    return std::find(_processedDamagables.begin(), _processedDamagables.end(), &target) == _processedDamagables.end();
}

// Prefers the centre of the rig, because a thrown body can end up away from the enemy's own
// transform.
Vec3 Enemy::GetCullingPosition() {
    const EnemyRig* rig = Rig();
    return rig != nullptr ? rig->GetCenterPosition() : GetTransform().Position();
}

// The order of the cases is the rule: a fixed never or always comes first, then a body below -10
// is switched off even if it is still falling, then a moving corpse or a visible room keeps the
// enemy on, and only then does its own visibility decide. Without the height test, a corpse
// falling out of the level would count as moving and stay active.
void Enemy::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    const EnemyRig* rig = Rig();
    bool cull;
    if (distance == CullingDistance::NeverCull) {
        cull = false;
    } else if (distance == CullingDistance::AlwaysCull || GetCullingPosition().y < kFallenOutHeight) {
        cull = true;
    } else if (rig != nullptr && rig->IsCorpseMoving()) {
        cull = false;
    } else if (room != nullptr && room->IsCullingVisible()) {
        cull = false;
    } else {
        cull = !isVisible;
    }
    Owner().SetActive(!cull);
}

Vec3 Enemy::EyePosition() const { return GetTransform().Position() + Vec3(0.0f, EYE_HEIGHT, 0.0f); }

// These accessors return null when the part is absent, so callers must test the result.
EnemyState* Enemy::CurrentState() const noexcept { return _currentState.TryGet(); }
Health* Enemy::GetHealth() const noexcept { return _health.TryGet(); }
EnemyMovement* Enemy::Movement() const noexcept { return _movement.TryGet(); }
EnemyAim* Enemy::Aim() const noexcept { return _aim.TryGet(); }
EnemyRig* Enemy::Rig() const noexcept { return _rig.TryGet(); }
Weapon* Enemy::GetWeapon() const noexcept { return _weapon.TryGet(); }
RiotShield* Enemy::Shield() const noexcept { return _shield.TryGet(); }

float Enemy::TimeSinceLastSawPlayer() const noexcept { return engine::Time::Now() - _lastSeenPlayerTime; }

// An enemy without a health part counts as alive, so it still sees, reacts and changes state.
bool Enemy::IsAlive() const noexcept {
    const Health* health = GetHealth();
    return health == nullptr || health->IsAlive();
}

// The idle, curious and alert states are described as fields and so can be set from data, which is
// why ChangeState checks the type it is given at run time.
ENGINE_DESCRIBE(Enemy) {
    ENGINE_FIELD(_idleState);
    ENGINE_FIELD(_curiousState);
    ENGINE_FIELD(_alertState);
    ENGINE_FIELD(_immuneToFriendlyFire);
    ENGINE_FIELD_ALIAS(_alertedByNoises, "_respondToNoises");
    ENGINE_FIELD(_alertedBySight);
    ENGINE_METHOD(GoToDefaultState);
    ENGINE_METHOD(Interrupt);
    type.Implements<IDeathListener>();
    type.Implements<IKickListener>();
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

}  // namespace Game
