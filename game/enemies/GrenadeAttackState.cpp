/*
 * Runs the fight of an enemy that throws grenades, as three substates that hand over through
 * ChangeState. Idle waits for a first sight of the player and goes to Throw; Throw goes to
 * Reposition once the animation is over; Reposition goes back to Throw when its timer has run out
 * and the player is in sight. The aim point comes from _lastSeenPosition, which is refreshed only
 * at a throw with clear sight, so a throw can land where the player used to be. _seed shifts the
 * wandering of the ring target, so that enemies do not move in step.
 */
#include "game/enemies/GrenadeAttackState.h"

#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/GrenadeThrower.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Player.h"
#include "game/state/Cheats.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

using engine::Vec3;

namespace {

constexpr float kThrowTargetRaise = 0.5f;
constexpr float kBackOffStep = 0.5f;
constexpr float kRingDistance = 9.0f;
constexpr float kRingSwing = 3.0f;
// Radians per second: the distance swings through a full cycle in about 1.26 s (2 pi / 5), the
// sideways shift in about 3.14 s (2 pi / 2).
constexpr float kRingRate = 5.0f;
constexpr float kSideSwing = 5.0f;
constexpr float kSideRate = 2.0f;
constexpr float kSideSeedScale = 7.0f;

Vec3 Horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

}  // namespace

void GrenadeAttackState::OnCreate() {
    EnemyFsmState::OnCreate();
    _grenadeThrower = engine::Ref<GrenadeThrower>(Owner().Get<GrenadeThrower>());
    _seed = engine::Random::Range(0.0f, MAX_SEED);
}

void GrenadeAttackState::OnFirstFrame() {
    EnemyFsmState::OnFirstFrame();
    // Gives FindGrenadeTarget a point to return even if no sight test has passed by the time of a
    // throw.
    if (Player::Instance()) _lastSeenPosition = Player::Position();
    if (HumanoidRig* rig = GetHumanoidRig()) rig->SetWeaponDrawn(false);
}

void GrenadeAttackState::IdleUpdate() {
    const Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    // Sight is needed only once. After it the delay of 0.25 to 0.75 s runs down even if the player
    // hides again.
    if (!_hasSeen) {
        if (enemy->CanSee(Player::CameraPosition(), true)) {
            _hasSeen = true;
            _idleTimer = engine::Random::Range(0.25f, 0.75f);
        }
        return;
    }
    _idleTimer -= engine::Time::Step();
    if (_idleTimer <= 0.0f) ChangeState(Substate::Throw);
}

void GrenadeAttackState::ThrowEnter() {
    _throwTarget = FindGrenadeTarget() + Vec3(0.0f, kThrowTargetRaise, 0.0f);
    // With passive enemies no grenade is made, but the animation still plays, so ThrowUpdate runs
    // its course as usual.
    if (!Cheats::PassiveEnemies)
        if (GrenadeThrower* thrower = _grenadeThrower.TryGet()) thrower->ThrowGrenade(_throwTarget);
    if (HumanoidRig* rig = GetHumanoidRig()) rig->ThrowGrenade();
}

void GrenadeAttackState::ThrowUpdate() {
    if (EnemyMovement* movement = Movement()) {
        movement->FaceTowardsPoint(_throwTarget);
        movement->Stop();
    }
    const EnemyRig* rig = Rig();
    // The end of the animation ends the substate; without a rig there is nothing to wait for and
    // it ends at once.
    if (rig == nullptr || !rig->IsInAnimatorState("Throwing Grenade", true)) ChangeState(Substate::Reposition);
}

void GrenadeAttackState::RepositionEnter() {
    _moveTimer = 0.0f;
    _repositionTimer = engine::Random::Range(3.0f, 4.0f);
}

void GrenadeAttackState::RepositionUpdate() {
    const Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyMovement* movement = Movement();
    const float dt = engine::Time::Step();
    const Vec3 at = GetTransform().Position();
    const Vec3 player = Player::Position();
    const Vec3 h = Horizontal(player - at);
    // Too close: the target is set anew each frame, half a metre straight away from the player.
    // The timer set here keeps the last such target for 0.5 to 1 s after the gap has opened.
    if (h.Length() < MIN_PLAYER_DISTANCE) {
        _moveTarget = at - h.Normalized() * kBackOffStep;
        _moveTimer = engine::Random::Range(0.5f, 1.0f);
    } else {
        _moveTimer -= dt;
        if (_moveTimer <= 0.0f) {
            _moveTarget = GetRepositionTarget();
            _moveTimer = engine::Random::Range(1.0f, 3.0f);
            // An unreachable point stays the target, but for a shorter time, so that another one
            // is drawn sooner.
            if (movement != nullptr && !movement->IsDestinationReachable(_moveTarget))
                _moveTimer = engine::Random::Range(0.5f, 1.0f);
        }
    }
    _repositionTimer -= dt;
    // The timer may run below zero while the player is hidden; the throw then follows on the first
    // frame that sees him.
    if (_repositionTimer <= 0.0f && enemy->CanSeePlayer()) ChangeState(Substate::Throw);
    if (movement != nullptr) {
        movement->FaceTowardsPoint(player);
        movement->WalkTowards(_moveTarget);
    }
}

Vec3 GrenadeAttackState::FindGrenadeTarget() {
    const Enemy* enemy = GetEnemy();
    if (enemy != nullptr && Player::Instance() && enemy->CanSee(Player::CameraPosition(), true))
        _lastSeenPosition = Player::Position();
    return _lastSeenPosition;
}

Vec3 GrenadeAttackState::GetRepositionTarget() const {
    if (!Player::Instance()) return GetTransform().Position();
    const Vec3 player = Player::Position();
    const Vec3 v = player - GetTransform().Position();
    const Vec3 d = v.Normalized();
    const Vec3 side = Vec3::Cross(Horizontal(v), Vec3::Up()).Normalized();
    const float t = engine::Time::Now();
    // With the sine at 1, 0 and -1 the distance is 12, 9 and 6 m, measured from the player back
    // towards the enemy.
    const float r = kRingDistance + kRingSwing * Sin(kRingRate * t + _seed);
    const float s = kSideSwing * Sin(kSideRate * t + kSideSeedScale * _seed);
    return player - d * r + side * s;
}

ENGINE_DESCRIBE(GrenadeAttackState) {
    ENGINE_METHOD(IdleUpdate);
    ENGINE_METHOD(RepositionEnter);
    ENGINE_METHOD(RepositionUpdate);
    ENGINE_METHOD(ThrowEnter);
    ENGINE_METHOD(ThrowUpdate);
}

}  // namespace Game
