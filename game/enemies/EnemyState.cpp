/*
 * Runs the simple enemy behaviours by turning timers, the player's position and path results into
 * orders for the enemy's movement and rig. OnCreate caches the enemy and rig, OnFirstFrame sets up
 * what a state needs, and OnFrame steers until a timer or a reachable player sends the enemy back
 * to its default state. Rig flags outlive the state component, so the states that raise one lower
 * it again in OnStateExit. Missing parts are tolerated: without a movement or a fitting rig the
 * orders meant for it are skipped.
 */
#include "game/enemies/EnemyState.h"

#include <cmath>

#include "framework/engine/MiscExtensionsInvoke.h"
#include "framework/math/RandomUtils.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/HumanoidRig.h"
#include "game/enemies/ISurprisableRig.h"
#include "game/player/Player.h"
#include "game/world/RoomManager.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using engine::Vec3;

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

// A random point of the unit disc laid on the ground, made unit length; zero when too short.
Vec3 RandomHorizontalDirection() {
    const engine::Vec2 p = engine::Random::PointInUnitDisc();
    const Vec3 v(p.x, 0.0f, p.y);
    const float length = v.Length();
    // The threshold avoids dividing by almost zero. Otherwise a point (0.3, 0.4) of length 0.5
    // becomes (0.6, 0, 0.8), so the distance from the centre has no effect on the result.
    return length > 1e-5f ? v / length : Vec3();
}

void FacePlayer(EnemyMovement* movement) {
    if (movement != nullptr && Player::Instance()) movement->FaceTowardsPoint(Player::Position());
}

}  // namespace

std::string EnemyState::ToString() const {
    const engine::TypeInfo* type = engine::TypeOfInstance(*this);
    return type != nullptr ? type->Name() : std::string();
}

// The cast leaves the humanoid reference null for other rigs, which turns SetTaunting and
// SetDrowning below into no-ops for them.
void EnemyState::OnCreate() {
    _enemy = Owner().Get<Enemy>();
    _rig = Owner().FindInChildren<EnemyRig>(engine::Inactive::Include);
    _humanoidRig = engine::Ref<HumanoidRig>(dynamic_cast<HumanoidRig*>(_rig.TryGet()));
}

Enemy* EnemyState::GetEnemy() const noexcept { return _enemy.TryGet(); }
// Asked of the enemy on every call and not cached, so null means either no enemy or an enemy
// without a movement.
EnemyMovement* EnemyState::Movement() const noexcept {
    const Enemy* enemy = GetEnemy();
    return enemy != nullptr ? enemy->Movement() : nullptr;
}
EnemyRig* EnemyState::Rig() const noexcept { return _rig.TryGet(); }
HumanoidRig* EnemyState::GetHumanoidRig() const noexcept { return _humanoidRig.TryGet(); }
EnemyAim* EnemyState::Aim() const noexcept {
    const Enemy* enemy = GetEnemy();
    return enemy != nullptr ? enemy->Aim() : nullptr;
}

void WanderState::OnFrame() {
    Enemy* enemy = GetEnemy();
    EnemyMovement* movement = Movement();
    if (enemy == nullptr) return;
    if (movement != nullptr) {
        if (_hasDestination) {
            movement->FaceTowardsPoint(_destination);
            movement->WalkTowards(_destination);
        } else {
            movement->Stop();
        }
    }
    // The timer starts at zero, so the first frame already falls through and picks a point. A
    // rejected pick leaves the timer negative and _hasDestination false, so the next frame stands
    // still and tries again.
    _wanderTimer -= engine::Time::Step();
    if (_wanderTimer < 0.0f) _hasDestination = false;
    else if (_hasDestination) return;

    const RoomManager* rooms = RoomManager::Instance().TryGet();
    const Vec3 position = enemy->GetTransform().Position();
    Vec3 from = position;
    // The circle is laid at floor height because the mesh test below accepts a point only within a
    // tolerance of 0.1.
    if (rooms != nullptr) from.y = rooms->GetFloorHeight(from);
    _destination = Framework::RandomUtils::InsideCircle(from, WANDER_RADIUS, Vec3(0.0f, 1.0f, 0.0f));
    // Without rooms there is no navigation mesh to accept a point on.
    if (rooms == nullptr || !rooms->IsOnNavMesh(_destination, 0.1f) ||
        rooms->GetRoom(_destination) != rooms->GetRoom(position))
        return;
    // Set only after the checks: a rejected point stays in _destination but is never walked to.
    // Walking starts on the next frame, since steering happens at the top of the method.
    _hasDestination = true;
    _wanderTimer = engine::Random::Range(0.0f, MAX_WANDER_TIME);
}

void InvestigateState::OnFrame() {
    const Enemy* enemy = GetEnemy();
    EnemyMovement* movement = Movement();
    if (enemy == nullptr || movement == nullptr) return;
    const Vec3 target = enemy->LastCuriosityInterestPosition();
    // Compares squares, so 0.01 means a distance of 0.1, with height ignored. An offset of 0.08 in
    // x and 0.05 in z gives 0.0089 and counts as arrived.
    if ((Flat(enemy->GetTransform().Position()) - Flat(target)).SqrLength() < 0.01f) {
        movement->Stop();
        return;
    }
    movement->FaceTowardsPoint(target);
    movement->WalkTowards(target);
}

void SurprisedState::OnFirstFrame() {
    if (auto* surprisable = dynamic_cast<ISurprisableRig*>(Rig())) surprisable->Surprise();
    // Must be set before the first OnFrame: the field starts at zero, and the first countdown step
    // would end the surprise at once.
    _timer = engine::Random::Range(1.0f, 1.5f);
}

void SurprisedState::OnFrame() {
    FacePlayer(Movement());
    _timer -= engine::Time::Step();
    if (_timer < 0.0f)
        if (Enemy* enemy = GetEnemy()) enemy->GoToDefaultState();
}

void StunnedState::OnFirstFrame() {
    if (EnemyMovement* movement = Movement()) movement->Stop();
}

// Counts down from STUN_DURATION, set by the field's initialiser; at 60 frames a second the stun
// lasts about 84 frames.
void StunnedState::OnFrame() {
    _timer -= engine::Time::Step();
    if (_timer < 0.0f)
        if (Enemy* enemy = GetEnemy()) enemy->GoToDefaultState();
}

void TauntingState::SetTaunting(bool taunting) const {
    if (HumanoidRig* rig = GetHumanoidRig()) rig->SetTaunting(taunting);
}

void TauntingState::OnFrame() {
    Enemy* enemy = GetEnemy();
    EnemyMovement* movement = Movement();
    if (enemy == nullptr) return;
    // An enemy that cannot walk taunts regardless of whether it sees the player.
    if (movement == nullptr) {
        SetTaunting(true);
        return;
    }
    if (!Player::Instance()) return;
    const Vec3 playerPosition = Player::Position();
    movement->FaceTowardsPoint(playerPosition);
    if (!enemy->CanSeePlayer()) return;
    Vec3 partialEnd;
    if (movement->IsDestinationReachable(playerPosition, partialEnd)) {
        // Return straight after the switch: OnStateExit lowers the taunt flag, and running on
        // could raise it again.
        enemy->GoToDefaultState();
        return;
    }
    // With no partial path the end is the enemy's own position, so the distance is zero and it
    // taunts on the spot.
    const float d = (partialEnd - enemy->GetTransform().Position()).Length();
    // Two thresholds keep the enemy from flickering between walking and taunting. From 3.0 away it
    // walks until closer than 0.1; at 0.5 it goes on walking if it was on its way, but goes on
    // taunting if it had already stopped. Only an end more than 1.0 away sets it off again.
    if (d > 1.0f) _isMoving = true;
    bool taunting;
    if (d < 0.1f) {
        _isMoving = false;
        taunting = true;
    } else {
        taunting = !_isMoving;
    }
    SetTaunting(taunting);
    if (taunting) movement->Stop();
    else movement->WalkTowards(partialEnd);
}

void TauntingState::OnStateExit() { SetTaunting(false); }

void DancingState::OnFirstFrame() {
    if (EnemyRig* rig = Rig()) rig->SetDancing(true);
    if (EnemyMovement* movement = Movement()) movement->Stop();
}

void DancingState::OnFrame() { FacePlayer(Movement()); }

void DancingState::OnStateExit() {
    if (EnemyRig* rig = Rig()) rig->SetDancing(false);
}

void DrowningState::SetDrowning(bool drowning) const {
    if (HumanoidRig* rig = GetHumanoidRig()) rig->SetDrowning(drowning);
}

void DrowningState::OnFirstFrame() {
    // Both directions need a value before OnFrame first uses them. They are redrawn by separate
    // calls with different intervals, so running and looking do not change together.
    _direction = RandomHorizontalDirection();
    _lookDirection = RandomHorizontalDirection();
    Framework::MiscExtensions::InvokeRandomly(*this, [this] { _direction = RandomHorizontalDirection(); }, 0.5f, 1.0f);
    Framework::MiscExtensions::InvokeRandomly(*this, [this] { _lookDirection = RandomHorizontalDirection(); }, 0.2f,
                                              0.5f);
    SetDrowning(true);
}

void DrowningState::OnFrame() {
    EnemyMovement* movement = Movement();
    if (movement == nullptr) return;
    const Vec3 position = GetTransform().Position();
    // The target is recomputed from the present position, so it stays 0.1 ahead of the enemy,
    // beyond the movement's DESTINATION_REACHED_DISTANCE of 0.025. A zero direction would put it
    // on the enemy itself.
    movement->Navigate(position + _direction * 0.1f, true);
    movement->FaceTowardsPoint(position + _lookDirection);
}

void DrowningState::OnStateExit() { SetDrowning(false); }

}  // namespace Game
