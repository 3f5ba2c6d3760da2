/*
 * Turns attack input into kicks. HoldAttack and ReleaseAttack stamp the input time and build up
 * the charge; OnFrame picks an attack once the stamp is fresh and the cooldown is over, and starts
 * one of two routines. The routine opens the hit phase with BeginHitPhase, sweeps with CheckHits
 * frame by frame and finishes with ArmPlacedMine. CheckHits hands colliders with a clear line to
 * TryHitCollider, which uses the rig's record sets so that a target reacts once per kick.
 */
#include "game/player/FootRig.h"

#include <algorithm>
#include <cmath>

#include "framework/engine/ColliderExtensions.h"
#include "framework/engine/LayerMaskExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraShake.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Damage.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/TripMine.h"
#include "game/player/TripMineKickAbility.h"
#include "game/state/LayerMasks.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WorldObject.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {
constexpr float kChargeDashSpeed = 30.0f;
constexpr float kChargeFadeTime = 0.25f;
constexpr float kChargeStopSpeed = 15.0f;
constexpr float kFlyingKickSpeed = 6.0f;
// Degrees between the view and straight down: a look 70 degrees down is 20 from vertical and
// stomps, one 60 down is 30 and does not.
constexpr float kStompAngle = 25.0f;

CameraShake* PlayerShake(const Player* player) {
    PlayerCamera* camera = player != nullptr ? player->Camera() : nullptr;
    return camera != nullptr ? camera->GetCameraShake() : nullptr;
}
}  // namespace

// The kick's per-frame routines; each re-checks its handles after every wait.
struct FootRigRoutines {
    // Takes the movement by value, because the caller's loop variable refers into the attack's
    // list, which may be gone when the delay ends.
    static engine::Routine CameraMovement(engine::Ref<FootRig> rig, PlayerMeleeAttack::CameraMovement movement) {
        co_yield engine::WaitSeconds{movement.Delay};
        if (!rig) co_return;
        if (CameraShake* shake = PlayerShake(rig->_player.TryGet())) {
            shake->AddRecoil(movement.Recoil, engine::math::kInfinity);
            shake->AddSpringLoad(movement.SpringDistance, movement.SpringPrimeDuration, movement.SpringHoldDuration);
        }
    }

    static engine::Routine Shake(engine::Ref<FootRig> rig, float delay, float intensity, float duration) {
        co_yield engine::WaitSeconds{delay};
        if (!rig) co_return;
        if (CameraShake* shake = PlayerShake(rig->_player.TryGet())) shake->AddShake(intensity, duration);
    }

    static engine::Routine Kick(engine::Ref<FootRig> rig, engine::Ref<PlayerMeleeAttack> attack) {
        if (engine::Animator* legs = rig->_legAnimator.TryGet()) legs->FireTrigger(attack->AnimatorTriggerName);
        // Each movement runs as its own routine, so its delay counts from the start of the kick
        // and does not hold up the hit.
        for (const PlayerMeleeAttack::CameraMovement& movement : attack->RecoilMovements)
            rig->StartRoutine(CameraMovement(rig, movement));
        SoundManager::EffectSoundBankExtenstions::Play(attack->AttackSound);
        co_yield engine::WaitSeconds{attack->TimeBeforeHit};
        if (!rig || !attack) co_return;
        // Taken once after the wind-up, so the push keeps the view direction of this moment, while
        // the sweep shape below follows the camera each frame.
        const Vec3 knockback =
            engine::Quat::FromAxisAngle(Vec3::Up(), attack->LateralKnockBackAngle) * Player::CameraForward();
        rig->BeginHitPhase();
        // In a running game a zero HitDuration still gets one sweep, as the first pass uses up the
        // single step. With 0.05 s and steps of 0.02 s the timer runs 0.03, 0.01, -0.01: three
        // sweeps.
        float timer = attack->HitDuration != 0.0f ? attack->HitDuration : engine::Time::Step();
        while (timer > 0.0f) {
            timer -= engine::Time::Step();
            rig->CheckHits(*attack, rig->NormalHitShape(), knockback);
            co_yield engine::NextFrame{};
            if (!rig || !attack) co_return;
        }
        rig->ArmPlacedMine();
    }

    static engine::Routine ChargeKick(engine::Ref<FootRig> rig, engine::Ref<PlayerMeleeAttack> attack,
                                      float chargeTime, engine::Ref<ChargeKickAbility> ability) {
        if (ChargeKickAbility* a = ability.TryGet()) a->StartKick();
        Player* player = rig->_player.TryGet();
        PlayerMovement* movement = player != nullptr ? player->Movement() : nullptr;
        // Seeds the comparison in ShouldStopChargeKick; a speed left from an earlier charge could
        // look like a sudden stop.
        rig->_lastChargeSpeed = movement != nullptr ? movement->MeasuredVelocity().Length() : 0.0f;
        // Seconds of dash: a charge of 2 gives 0.6, and from about 3.33 upward the cap of 1 holds.
        float dash = engine::math::Min(chargeTime * 0.3f, 1.0f);
        const Vec3 forward = Player::CameraForward();
        // Not normalised after dropping y, so a steep look weakens the push: 60 degrees down
        // halves it.
        const Vec3 direction{forward.x, 0.0f, forward.z};
        rig->BeginHitPhase();
        // A paused frame queues no push: it would pile up until the next physics step.
        const auto push = [&](float speed) {
            player = rig->_player.TryGet();
            movement = player != nullptr ? player->Movement() : nullptr;
            if (movement != nullptr && engine::Time::Step() > 0.0f) movement->AddExternalAcceleration(direction * speed);
        };
        // ShouldStopChargeKick also stores the speed for its next comparison. The dash test comes
        // first, so a used-up dash leaves this frame's check to the fade loop.
        while (dash > 0.0f && !rig->ShouldStopChargeKick()) {
            push(kChargeDashSpeed);
            rig->CheckHits(*attack, rig->ChargeHitShape(), direction);
            dash -= engine::Time::Step();
            co_yield engine::NextFrame{};
            if (!rig || !attack) co_return;
        }
        float fade = kChargeFadeTime;
        while (!rig->ShouldStopChargeKick()) {
            // The push falls in a line with the time left: 30 at 0.25 s, 15 at 0.125 s.
            push(Framework::MathUtils::Map(fade, kChargeFadeTime, 0.0f, kChargeDashSpeed, 0.0f));
            rig->CheckHits(*attack, rig->ChargeHitShape(), direction);
            fade -= engine::Time::Step();
            co_yield engine::NextFrame{};
            if (!rig || !attack) co_return;
            // Tested after the wait and before the next push, so the mapping never sees a fade of
            // zero or less.
            if (!(fade > 0.0f)) break;
        }
        if (ChargeKickAbility* a = ability.TryGet()) a->EndKick();
        rig->ArmPlacedMine();
    }
};

// All three searches include inactive objects, so legs that are hidden at creation are set up as
// well.
void FootRig::OnCreate() {
    _player = Owner().FindInParents<Player>(engine::Inactive::Include);
    _legAnimator = Owner().FindInChildren<engine::Animator>(engine::Inactive::Include);
    for (engine::SkinnedMeshRenderer* skinned : Owner().FindAllInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include))
        skinned->updateWhenOffscreen = true;
}

void FootRig::HoldAttack() {
    const Player* player = _player.TryGet();
    if (player != nullptr && player->HasAbility<ChargeKickAbility>()) {
        // No charge builds up during the cooldown.
        if (_cooldownTimer > 0.0f) return;
        _chargeTimer += engine::Time::Step();
        // Past the minimum, holding counts as input by itself, so OnFrame starts the charge kick
        // without a release. A release before that gives an uncharged kick.
        if (_chargeTimer > MIN_CHARGE_TIME) _lastAttackInputTime = engine::Time::UnscaledNow();
        return;
    }
    // Without the ability each held frame is fresh input, so holding repeats the kick whenever the
    // cooldown ends.
    _lastAttackInputTime = engine::Time::UnscaledNow();
}

void FootRig::ReleaseAttack() { _lastAttackInputTime = engine::Time::UnscaledNow(); }

void FootRig::OnFrame() {
    _cooldownTimer -= engine::Time::Step();
    // Input stays valid for INPUT_BUFFER seconds of unscaled time, so a press shortly before the
    // cooldown ends still kicks. The kick does not clear the stamp: one press gives one kick as
    // long as the cooldown outlasts the buffer.
    if (!(engine::Time::UnscaledNow() - _lastAttackInputTime < INPUT_BUFFER) || _cooldownTimer > 0.0f) return;
    // The first rule of the choice; tested apart so that data without a charge kick still kicks.
    const bool charge = IsChargeReady();
    engine::Ref<PlayerMeleeAttack> attack = ChooseAppropriateAttack();
    _lastAttack = attack;
    _cooldownTimer = attack->Cooldown;
    const engine::Ref<FootRig> self(this);
    if (charge) {
        Player* player = _player.TryGet();
        StartRoutine(FootRigRoutines::ChargeKick(
            self, attack, _chargeTimer,
            engine::Ref<ChargeKickAbility>(player != nullptr ? player->GetAbility<ChargeKickAbility>() : nullptr)));
    } else {
        StartRoutine(FootRigRoutines::Kick(self, attack));
    }
    // The routine got the charge by value, so this reset does not shorten its dash. It also drops
    // a partial charge after an ordinary kick.
    _chargeTimer = 0.0f;
}

// The order of the tests is the priority: an airborne kick while looking down is not a stomp.
engine::Ref<PlayerMeleeAttack> FootRig::ChooseAppropriateAttack() const {
    const Player* player = _player.TryGet();
    if (IsChargeReady()) return PlayerMeleeAttack::ChargeKick();
    if (IsInAir()) {
        // IsInAir returns true only with a player and a movement, so neither is tested again.
        // Height is left out of the speed: a horizontal (3, 4) is 5 and gives the roundhouse, (6,
        // 8) is 10 and gives the flying kick.
        const Vec3 velocity = player->Movement()->Velocity();
        return Vec3{velocity.x, 0.0f, velocity.z}.Length() > kFlyingKickSpeed ? PlayerMeleeAttack::FlyingKick()
                                                                              : PlayerMeleeAttack::RoundhouseKick();
    }
    if (Vec3::Angle(Player::CameraForward(), Vec3::Down()) < kStompAngle) return PlayerMeleeAttack::StompKick();
    return PlayerMeleeAttack::NormalKick();
}

bool FootRig::IsChargeReady() const {
    const Player* player = _player.TryGet();
    return _chargeTimer > MIN_CHARGE_TIME && player != nullptr && player->HasAbility<ChargeKickAbility>();
}

bool FootRig::IsInAir() const {
    const Player* player = _player.TryGet();
    PlayerMovement* movement = player != nullptr ? player->Movement() : nullptr;
    if (movement == nullptr || movement->IsGrounded()) return false;
    const float sinceJump = movement->TimeSinceLastJump();
    if (sinceJump < 0.2f) return true;
    if (sinceJump > 0.3f) return false;
    // Between 0.2 and 0.3 s after the jump the player must still be rising fast or be clearly off
    // the ground.
    if (movement->Velocity().y > 3.0f) return true;
    float height = 0.0f;
    movement->CalculateHeightAboveGround(height, 1.0f);
    return height > 0.3f;
}

FootRig::HitShape FootRig::NormalHitShape() const {
    const Player* player = _player.TryGet();
    const Vec3 forward = Player::CameraForward();
    HitShape shape;
    // The start is offset along the body's facing, while the sweep itself follows the view.
    shape.Start = Player::CameraPosition() + Vec3{0.0f, -0.3f, 0.0f} +
                  (player != nullptr ? player->GetTransform().Forward() * 0.3f : Vec3::Zero());
    shape.Direction = forward;
    shape.Radius = RADIUS;
    shape.Length = RANGE;
    // Longer toward 45 degrees down ahead; straight down has no "ahead".
    const Vec3 level{forward.x, 0.0f, forward.z};
    if (level.SqrLength() > 1e-12f) {
        const Vec3 halfway = (level.Normalized() + Vec3::Down()).Normalized();
        // Cosine of the angle to 45 degrees down. A level look and one straight down both give
        // about 0.71, under the 0.75 limit, and add nothing; 0.875 adds 0.1 and exactly 45 degrees
        // the full 0.2.
        const float d = Vec3::Dot(forward, halfway);
        if (d >= 0.75f) shape.Length = RANGE + Framework::MathUtils::Map(d, 0.75f, 1.0f, 0.0f, 0.2f);
    }
    return shape;
}

// An upright sweep instead of one along the view: the sphere starts with its lowest point level
// with the player's position, up to two radii ahead, and rises 0.75.
FootRig::HitShape FootRig::ChargeHitShape() const {
    const float r = Player::Radius();
    const Vec3 forward = Player::CameraForward();
    HitShape shape;
    shape.Start = Player::Position() + Vec3{forward.x, 0.0f, forward.z} * (2.0f * r) + Vec3{0.0f, r, 0.0f};
    shape.Direction = Vec3::Up();
    shape.Radius = r;
    shape.Length = 0.75f;
    return shape;
}

// Must run before a kick's first sweep. Sweeps repeat over several frames, and without these
// records a target would be hit by each of them. The placed mine is not reset here; ArmPlacedMine
// does that.
void FootRig::BeginHitPhase() {
    _hasHitThisAttack = false;
    _hasShakenThisAttack = false;
    _kickedBodies.clear();
    _kickedEnemies.clear();
    _kickedListeners.clear();
    _kickedDamageables.clear();
    _kickedObjects.clear();
}

void FootRig::TryPlaceMine(const HitShape& shape, const Vec3& unitDirection) {
    if (_minePlacedThisAttack) return;
    const Player* player = _player.TryGet();
    TripMineKickAbility* ability = player != nullptr ? player->GetAbility<TripMineKickAbility>() : nullptr;
    if (ability == nullptr) return;
    engine::RaycastHit hit;
    // A thin ray against solid colliders, unlike the sphere sweep, which also reports triggers.
    if (!engine::Physics::Raycast(shape.Start, unitDirection, hit, shape.Length,
                                  LayerMasks::ThingsThatTripMinesCanBePlacedOn, engine::TriggerMode::Ignore) ||
        hit.collider == nullptr)
        return;
    engine::Log::Info("Mine placed on " + hit.collider->Name());
    // A mine in the handle blocks further placing until ArmPlacedMine; a null result lets the next
    // sweep try again.
    _minePlacedThisAttack = ability->PlaceMine(*hit.collider, hit.point, hit.normal);
    _hasHitThisAttack = true;
}

TripMine* FootRig::MinePlacedThisAttack() const noexcept { return _minePlacedThisAttack.TryGet(); }

// Called after the last sweep, so the mine gets AllowDamage when the kick that placed it has
// finished hitting.
void FootRig::ArmPlacedMine() {
    if (TripMine* mine = _minePlacedThisAttack.TryGet()) mine->AllowDamage();
    _minePlacedThisAttack = nullptr;
}

bool FootRig::ShouldStopChargeKick() {
    const Player* player = _player.TryGet();
    const PlayerMovement* movement = player != nullptr ? player->Movement() : nullptr;
    const float speed = movement != nullptr ? movement->MeasuredVelocity().Length() : 0.0f;
    // Needs a drop across the limit: 20 then 10 stops the charge, while 10 then 12, as when
    // setting off, does not.
    const bool ranIntoSomething = speed < kChargeStopSpeed && _lastChargeSpeed > kChargeStopSpeed;
    _lastChargeSpeed = speed;
    return ranIntoSomething || !_kickedEnemies.empty();
}

// Entries are compared as addresses and never dereferenced. One object can have different
// addresses as IKickListener and as IDamagable, so each kind needs a set of its own.
bool FootRig::Recorded(const std::vector<const void*>& set, const void* item) const {
    return std::find(set.begin(), set.end(), item) != set.end();
}

template <class T>
void FootRig::GatherInParents(engine::SceneObject& object, std::vector<T*>& out) {
    out.clear();
    for (engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) t->Owner().AppendAll(out);
}

// Appends without clearing, because it calls itself; the caller empties the list beforehand.
void FootRig::GatherInChildren(const engine::Transform& transform, std::vector<engine::Rigidbody*>& out) {
    transform.Owner().AppendAll(out);
    for (const engine::Transform* child : transform.Children()) GatherInChildren(*child, out);
}

void FootRig::CheckHits(const PlayerMeleeAttack& attack, const HitShape& shape, const Vec3& knockbackDirection) {
    const Vec3 unit = shape.Direction.Normalized();
    int count = 0;
    // A full buffer may have dropped hits: grow it and sweep again.
    while (true) {
        count = engine::Physics::SphereCastNonAlloc(shape.Start, shape.Radius, unit, _hits, shape.Length,
                                                    LayerMasks::ThingsPlayerCanKick, engine::TriggerMode::Include);
        // Only a count below the buffer size proves that nothing was dropped: 16 hits in 16 slots
        // may stand for more, so the sweep is repeated with 32. Doubling needs at least one slot
        // to begin with.
        if (count < static_cast<int>(_hits.size())) break;
        _hits.resize(_hits.size() * 2);
    }
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hits[static_cast<size_t>(i)].collider;
        if (collider == nullptr) continue;
        const Vec3 point = _hits[static_cast<size_t>(i)].point;
        // A point of exactly zero is taken as no contact point, and the sweep's start is used
        // instead.
        const Vec3 position = point == Vec3::Zero() ? shape.Start : point;
        const Vec3 toCenter = Framework::ColliderExtensions::GetCenter(*collider) - shape.Start;
        engine::RaycastHit blocker;
        const bool blocked = engine::Physics::Raycast(shape.Start, toCenter, blocker, toCenter.Length(),
                                                      LayerMasks::ThingsThatBlockKickLOS);
        // The ray may end on the target itself; only a different collider in between hides it from
        // the kick.
        if (blocked && blocker.collider != collider) continue;
        TryHitCollider(attack, *collider, position, knockbackDirection);
    }
    // Comes before the shake test, so placing a mine shakes the camera even when nothing else was
    // hit.
    TryPlaceMine(shape, unit);
    if (_hasHitThisAttack && !_hasShakenThisAttack) {
        StartRoutine(FootRigRoutines::Shake(engine::Ref<FootRig>(this), attack.CameraShakeDelay,
                                            attack.CameraShakeIntensity, attack.CameraShakeDuration));
        _hasShakenThisAttack = true;
    }
}

void FootRig::TryHitCollider(const PlayerMeleeAttack& attack, engine::Collider& collider, const Vec3& position,
                             const Vec3& knockbackDirection) {
    engine::SceneObject& object = collider.Owner();
    GatherInParents(object, _listenerScratch);
    for (IKickListener* listener : _listenerScratch) {
        if (Recorded(_kickedListeners, listener)) continue;
        auto* component = dynamic_cast<engine::Component*>(listener);
        if (component != nullptr) {
            // Looked up before OnKicked, which could change whether the enemy is alive. The record
            // also ends a charge kick.
            Enemy* enemy = component->Owner().FindInParents<Enemy>(engine::Inactive::Include);
            if (enemy != nullptr && enemy->IsAlive() &&
                std::find(_kickedEnemies.begin(), _kickedEnemies.end(), engine::Ref<Enemy>(enemy)) == _kickedEnemies.end())
                _kickedEnemies.emplace_back(enemy);
        }
        listener->OnKicked(attack, position, knockbackDirection, &collider);
        _kickedListeners.push_back(listener);
        _hasHitThisAttack = true;
        if (component != nullptr) {
            // The listener pushes its own bodies.
            engine::SceneObject& owner = component->Owner();
            // Recording the bodies above and below the listener keeps the knockback at the end of
            // this method from pushing them a second time.
            if (engine::Rigidbody* body = owner.FindInParents<engine::Rigidbody>(engine::Inactive::Include))
                if (!Recorded(_kickedBodies, body)) _kickedBodies.push_back(body);
            _bodyScratch.clear();
            GatherInChildren(owner.GetTransform(), _bodyScratch);
            for (engine::Rigidbody* body : _bodyScratch)
                if (!Recorded(_kickedBodies, body)) _kickedBodies.push_back(body);
        }
    }
    // Triggers can notify listeners but take no damage or knockback. The sweep used the same mask,
    // so the layer test catches an object whose layer a listener has just changed.
    if (collider.IsTrigger() || !Framework::LayerMaskExtensions::Contains(LayerMasks::ThingsPlayerCanKick, object.Layer()))
        return;
    GatherInParents(object, _damagableScratch);
    for (IDamagable* damagable : _damagableScratch) {
        if (Recorded(_kickedDamageables, damagable)) continue;
        damagable->OnDamageTaken(Damage(KICK_DAMAGE, KICK_DAMAGE, DamageType::Kick()), position, knockbackDirection,
                                 _player.TryGet(), &collider);
        _kickedDamageables.push_back(damagable);
        _hasHitThisAttack = true;
    }
    WorldObject* worldObject = object.FindInParents<WorldObject>(engine::Inactive::Include);
    if (worldObject != nullptr && !Recorded(_kickedObjects, worldObject)) {
        _kickedObjects.push_back(worldObject);
        _hasHitThisAttack = true;
        worldObject->OnKicked(attack, position, knockbackDirection, &collider);
    }
    engine::Rigidbody* body = object.FindInParents<engine::Rigidbody>(engine::Inactive::Include);
    if (body != nullptr && !Recorded(_kickedBodies, body)) {
        _kickedBodies.push_back(body);
        _hasHitThisAttack = true;
        // Without a world object, or with one that is no PhysicsObject, the cast gives null and
        // the body is still pushed.
        attack.ApplyPropKnockback(*body, dynamic_cast<PhysicsObject*>(worldObject), position, knockbackDirection);
    }
}

ENGINE_DESCRIBE(FootRig) {
    ENGINE_METHOD(HoldAttack);
    ENGINE_METHOD(ReleaseAttack);
}

}  // namespace Game
