/*
 * Each frame picks one behaviour in a fixed order: chase the last seen position, swing when in
 * range, stand out the recovery, or run at the player. Each branch returns early, so the swing
 * cooldown runs only while the player is in sight. Time spent without a path to him adds up until
 * the enemy taunts.
 */
#include "game/enemies/MeleeAttackState.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/Player.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace Game {

void MeleeAttackState::OnFirstFrame() {
    if (HumanoidRig* rig = GetHumanoidRig()) rig->SetWeaponDrawn(true);
}

void MeleeAttackState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    EnemyMovement* movement = Movement();
    if (!enemy->CanSeePlayer()) {
        _unreachableTimer = 0.0f;
        if (movement != nullptr) {
            movement->FaceTowardsPoint(enemy->LastSeenPlayerPosition());
            movement->RunTowards(enemy->LastSeenPlayerPosition());
        }
        return;
    }
    const float dt = engine::Time::Step();
    const engine::Vec3 player = Player::Position();
    _swingCooldown -= dt;
    auto* weapon = dynamic_cast<MeleeWeapon*>(enemy->GetWeapon());
    if (weapon != nullptr && weapon->IsInRange(Player::CameraPosition())) {
        if (movement != nullptr) {
            movement->Stop();
            movement->FaceTowardsPoint(player);
        }
        // The cooldown starts at zero, so the first frame in range already swings. Later swings
        // come 1.5 to 2 s apart, longer than the recovery.
        if (_swingCooldown < 0.0f) {
            if (HumanoidRig* rig = GetHumanoidRig()) rig->SwingMeleeWeapon();
            weapon->PullTrigger();
            weapon->ReleaseTrigger();
            _swingCooldown = engine::Random::Range(1.5f, 2.0f);
            _lastSwingTime = engine::Time::Now();
        }
        _unreachableTimer = 0.0f;
        return;
    }
    if (movement == nullptr) return;
    // It finishes a swing where it stands.
    if (engine::Time::Now() - _lastSwingTime < SWING_RECOVERY) {
        movement->FaceTowardsPoint(player);
        movement->Stop();
        return;
    }
    movement->RunTowards(player);
    movement->FaceDirection(movement->NavigationDirection());
    if (movement->NavigationStatus() != Game::NavigationStatus::DestinationUnreachable) {
        _unreachableTimer = 0.0f;
        return;
    }
    // Only an unbroken run of unreachable frames counts: losing sight, coming into range or
    // finding a path sets the timer back to zero.
    _unreachableTimer += dt;
    if (_unreachableTimer > UNREACHABLE_PATIENCE) enemy->ChangeState<TauntingState>();
}

}  // namespace Game
