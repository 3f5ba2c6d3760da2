/*
 * Runs five ranged attack states that share one frame pattern: check sight, move, face and aim at
 * the player, count the shot cooldown down, and fire once it has run out and the aim is close
 * enough. Two of them alternate strafing with standing, one ties its movement to the shot
 * cooldown, and two wander around the point where they started. The helpers keep nothing
 * themselves; they work on the timers and points each state passes by reference. A state that
 * loses sight returns early, which also holds its cooldowns.
 */
#include "game/enemies/PistolAttackState.h"

#include "framework/math/RandomUtils.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/HookWeapon.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/Transform.h"

namespace Game {

using engine::Vec3;

namespace {

constexpr float kAimTolerance = 10.0f;
constexpr float kStrafeDistance = 2.0f;

// Drops the height, so a player above or below changes neither the strafe side nor the throw
// distance.
Vec3 Horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

float CoinTossDirection() { return Framework::RandomUtils::CoinToss() ? 1.0f : -1.0f; }

void DrawWeapon(HumanoidRig* rig) {
    if (rig != nullptr) rig->SetWeaponDrawn(true);
}

// Two metres to the side of the line to the player; running there circles him.
Vec3 StrafePoint(const engine::Transform& enemy, float direction) {
    // Worked out anew each frame from where the enemy now stands, so the point stays two metres
    // ahead of him and is not something he arrives at. A `direction` of 1 or -1 picks the side.
    const Vec3 at = enemy.Position();
    const Vec3 toPlayer = Horizontal(Player::Position() - at).Normalized();
    return at + Vec3::Cross(toPlayer, Vec3::Up()) * (kStrafeDistance * direction);
}

// Out of sight (false), the enemy runs to where it last saw the player.
bool InSightOrChase(const Enemy& enemy, EnemyMovement* movement, bool inSight) {
    if (inSight) return true;
    // Sight is passed in by the caller instead of being asked for here, so a state can keep
    // attacking for a while after the player is hidden.
    if (movement != nullptr) {
        const Vec3 last = enemy.LastSeenPlayerPosition();
        movement->FaceTowardsPoint(last);
        movement->RunTowards(last);
    }
    return false;
}

void StopMoving(EnemyMovement* movement) {
    if (movement != nullptr) movement->Stop();
}

// Faces the player's feet and aims at his camera.
void FaceAndAim(EnemyMovement* movement, EnemyAim* aim) {
    if (movement != nullptr) movement->FaceTowardsPoint(Player::Position());
    if (aim != nullptr) aim->AimAt(Player::CameraPosition());
}

bool IsAimed(const EnemyAim* aim) { return aim != nullptr && aim->IsAimingAt(Player::CameraPosition(), kAimTolerance); }

// Pulls and releases within one frame, which makes each call a separate press; a held trigger is
// handled by UzziAttackState itself.
void Shoot(Weapon* weapon) {
    if (weapon == nullptr) return;
    weapon->PullTrigger();
    weapon->ReleaseTrigger();
}

void StartStrafing(float& cooldown, float& timer, float& direction) {
    cooldown = engine::Random::Range(1.0f, 2.0f);
    timer = engine::Random::Range(1.0f, 2.0f);
    direction = CoinTossDirection();
}

// A strafe of 1 to 2 s, then a stand of 1 to 2 s, and again.
void StrafeOrStand(EnemyMovement* movement, const engine::Transform& enemy, float& cooldown, float& timer,
                   float& direction) {
    const float dt = engine::Time::Step();
    // The strafe branch returns before the cooldown is touched, so the cooldown measures standing
    // time only. With a timer of 1.2 and a cooldown of 1.5, the enemy runs for 1.2 s, stands for
    // 1.5 s, then draws new times and a new side.
    if (timer > 0.0f) {
        timer -= dt;
        if (movement != nullptr) movement->RunTowards(StrafePoint(enemy, direction));
        return;
    }
    StopMoving(movement);
    cooldown -= dt;
    if (cooldown < 0.0f) StartStrafing(cooldown, timer, direction);
}

// The shield and hook enemies start where they stand and wait there for their first point.
void StartWandering(HumanoidRig* rig, const engine::Transform& enemy, float& timer, Vec3& wanderPosition,
                    Vec3& base) {
    DrawWeapon(rig);
    timer = engine::Random::Range(0.0f, 1.5f);
    // The base stays fixed from here on. Points are drawn around it and not around the current
    // position, so the enemy does not drift away however long he wanders.
    base = enemy.Position();
    wanderPosition = base;
}

// A new point around the base when the timer runs out, then a walk toward it.
void Wander(EnemyMovement* movement, float& timer, Vec3& wanderPosition, const Vec3& base, float radius) {
    timer -= engine::Time::Step();
    // The point is replaced when its time is up, whether or not it was reached.
    if (timer <= 0.0f) {
        timer = engine::Random::Range(1.0f, 1.75f);
        wanderPosition = Framework::RandomUtils::InsideCircle(base, radius, Vec3::Up());
    }
    if (movement != nullptr) movement->WalkTowards(wanderPosition);
}

// Stands when the player is out of sight (false); otherwise wanders, faces and aims.
bool WanderInSight(const Enemy& enemy, EnemyMovement* movement, EnemyAim* aim, float& timer, Vec3& wanderPosition,
                   const Vec3& base, float radius) {
    // These enemies hold their ground instead of chasing. The wander timer and the aim also rest
    // until the player is seen again.
    if (!enemy.CanSeePlayer()) {
        StopMoving(movement);
        return false;
    }
    Wander(movement, timer, wanderPosition, base, radius);
    FaceAndAim(movement, aim);
    return true;
}

}  // namespace

void PistolAttackState::OnFirstFrame() {
    DrawWeapon(GetHumanoidRig());
    _shotCooldown = engine::Random::Range(0.5f, 1.0f);
    if (Framework::RandomUtils::Chance(0.5f)) StartStrafing();
}

// The `Game::` is needed: inside the class the plain name finds this member, which hides the
// helper of the same name.
void PistolAttackState::StartStrafing() { Game::StartStrafing(_strafeCooldown, _strafeTimer, _strafeDirection); }

void PistolAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyMovement* movement = Movement();
    if (!InSightOrChase(*enemy, movement, enemy->CanSeePlayer())) return;
    const float dt = engine::Time::Step();
    StrafeOrStand(movement, GetTransform(), _strafeCooldown, _strafeTimer, _strafeDirection);
    EnemyAim* aim = Aim();
    FaceAndAim(movement, aim);
    _shotCooldown -= dt;
    // The cooldown goes on falling below zero while the aim is off, so the shot comes on the first
    // frame that is close enough. A new cooldown is drawn only after that.
    if (_shotCooldown < 0.0f && IsAimed(aim)) {
        Shoot(enemy->GetWeapon());
        _shotCooldown = engine::Random::Range(0.5f, 1.5f);
    }
}

void ShotgunAttackState::OnFirstFrame() {
    DrawWeapon(GetHumanoidRig());
    _shotCooldown = engine::Random::Range(1.0f, 2.0f);
    _strafeDirection = CoinTossDirection();
}

void ShotgunAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyMovement* movement = Movement();
    if (!InSightOrChase(*enemy, movement, enemy->CanSeePlayer())) return;
    // The shot cooldown also steers the feet: he runs while it is at least STAND_BEFORE_SHOT and
    // stands for the rest. If the aim is late, he stays standing, because the cooldown is raised
    // again only by a shot.
    if (_shotCooldown >= STAND_BEFORE_SHOT) {
        if (movement != nullptr) movement->RunTowards(StrafePoint(GetTransform(), _strafeDirection));
    } else {
        StopMoving(movement);
    }
    EnemyAim* aim = Aim();
    FaceAndAim(movement, aim);
    _shotCooldown -= engine::Time::Step();
    if (_shotCooldown < 0.0f && IsAimed(aim)) {
        Shoot(enemy->GetWeapon());
        // The side is drawn once per shot, so he keeps to one direction through the whole run
        // between two shots.
        _strafeDirection = CoinTossDirection();
        _shotCooldown = engine::Random::Range(2.0f, 3.0f);
    }
}

void UzziAttackState::OnFirstFrame() {
    DrawWeapon(GetHumanoidRig());
    _shootCooldownTimer = engine::Random::Range(1.0f, 2.0f);
    if (Framework::RandomUtils::Chance(0.5f)) StartStrafing();
}

void UzziAttackState::StartStrafing() { Game::StartStrafing(_strafeCooldown, _strafeTimer, _strafeDirection); }

// A burst is a held trigger: it is pulled again on each frame while _shootTimer is positive and
// released on the frame the timer reaches zero. The aim is tested only to start a burst, not to
// keep it going.
void UzziAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyMovement* movement = Movement();
    // A burst runs on as if the player were still in sight.
    if (!InSightOrChase(*enemy, movement, enemy->CanSeePlayer() || _shootTimer > 0.0f)) return;
    const float dt = engine::Time::Step();
    StrafeOrStand(movement, GetTransform(), _strafeCooldown, _strafeTimer, _strafeDirection);
    EnemyAim* aim = Aim();
    FaceAndAim(movement, aim);
    Weapon* weapon = enemy->GetWeapon();
    // Within this state only this branch releases the trigger. That is why a running burst
    // overrides the sight check above; otherwise a player stepping behind cover would leave the
    // trigger pulled.
    if (_shootTimer > 0.0f) {
        _shootTimer -= dt;
        if (weapon != nullptr) {
            if (_shootTimer > 0.0f)
                weapon->PullTrigger();
            else
                weapon->ReleaseTrigger();
        }
        return;
    }
    _shootCooldownTimer -= dt;
    if (_shootCooldownTimer < 0.0f && IsAimed(aim)) {
        if (weapon != nullptr) weapon->PullTrigger();
        // Drawn at the start of the burst but not counted until it ends, as the burst branch
        // returns first. A value of 1.0 therefore means a pause of one second after the last shot
        // frame.
        _shootCooldownTimer = engine::Random::Range(0.5f, 1.5f);
        _shootTimer = BURST_DURATION;
    }
}

void ShieldAttackState::OnFirstFrame() {
    StartWandering(GetHumanoidRig(), GetTransform(), _wanderTimer, _wanderPosition, _basePosition);
    _shotCooldown = engine::Random::Range(0.5f, 1.0f);
}

void ShieldAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyAim* aim = Aim();
    // Returns before the shot cooldown is counted, so time out of sight does not bring the next
    // shot closer.
    if (!WanderInSight(*enemy, Movement(), aim, _wanderTimer, _wanderPosition, _basePosition, WANDER_RADIUS)) return;
    _shotCooldown -= engine::Time::Step();
    if (_shotCooldown < 0.0f && IsAimed(aim)) {
        Shoot(enemy->GetWeapon());
        _shotCooldown = engine::Random::Range(0.5f, 1.5f);
    }
}

void HookAttackState::OnFirstFrame() {
    StartWandering(GetHumanoidRig(), GetTransform(), _wanderTimer, _wanderPosition, _basePosition);
    _shotCooldown = engine::Random::Range(1.0f, 2.0f);
}

void HookAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyAim* aim = Aim();
    if (!WanderInSight(*enemy, Movement(), aim, _wanderTimer, _wanderPosition, _basePosition, WANDER_RADIUS)) return;
    _shotCooldown -= engine::Time::Step();
    // The cast gives null for empty hands and for any other kind of weapon; the enemy then wanders
    // and aims but does not throw.
    auto* hook = dynamic_cast<HookWeapon*>(enemy->GetWeapon());
    // The null test must stay ahead of TriggerIsReady(). The cooldown may already be far below
    // zero, so the hook flies on the first frame when it is ready, aimed and the player is near
    // enough.
    if (_shotCooldown < 0.0f && hook != nullptr && hook->TriggerIsReady() && IsAimed(aim) &&
        Horizontal(Player::Position() - GetTransform().Position()).Length() < MAX_THROW_DISTANCE) {
        Shoot(hook);
        _shotCooldown = engine::Random::Range(3.0f, 5.0f);
    }
}

}  // namespace Game
