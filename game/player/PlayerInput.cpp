/*
 * Each frame settles the mouse mode, then takes one of two paths: while the game is paused it
 * listens just for the pause button, otherwise it turns look, fire, movement and the other inputs
 * into calls on the player's parts. A tutorial hold, a missing player or another control mode ends
 * the frame before any action. Host services are reached through slots that may be empty, and an
 * empty slot makes the request do nothing. Rewards arrive in callbacks that hold handles to the
 * player, not to this component.
 */
#include "game/player/PlayerInput.h"

#include <cmath>
#include <memory>

#include "framework/engine/Runtime.h"
#include "game/player/SecondWindAbility.h"
#include "game/player/FootRig.h"
#include "game/player/HandRig.h"
#include "game/player/Health.h"
#include "game/player/Interactable.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ServiceSlots.h"
#include "game/player/Weapon.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/IInputProvider.h"
#include "game/state/LevelStats.h"
#include "game/state/Terminal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"

namespace Game {

namespace {

// Compared with the active scene's name in RequestRevive: there a revive is immediate, with no
// video, so renaming the scene changes that.
constexpr std::string_view kMeleeLevel = "Melee Level";
constexpr float kFireDelay = 0.5f;
constexpr float kReviveDelay = 0.1f;

// Gives 0 when no level statistics are bound, which keeps the fire gate in InGameStep shut,
// because 0 does not exceed kFireDelay.
float LevelTime() {
    const auto& slot = GameSlots::Get().currentLevelStats;
    const std::shared_ptr<LevelStats> stats = slot ? slot() : nullptr;
    return stats ? stats->LevelTime : 0.0f;
}

// An unset slot counts as no tutorial, so the game runs.
bool TutorialHoldsGame() {
    const auto& slot = GameSlots::Get().isTutorialBlockingGameplay;
    return slot && slot();
}

bool HasPauseMenu() {
    const auto& slot = ServiceSlots::Get().hasPauseMenu;
    return slot && slot();
}

// Wraps an angle into [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and needs the added turn to become 330. A
    // tiny negative can round to exactly 360 in that addition, which the last test brings back to
    // 0.
    float a = static_cast<float>(std::fmod(static_cast<double>(degrees), 360.0));
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// Brings the player back where it lies: full health, a still body. The handles may have
// gone by the time a reward arrives.
void ReviveInPlace(const engine::Ref<Player>& player, const engine::Ref<Health>& health) {
    if (!player || !health) return;
    health->Resurrect();
    if (engine::Rigidbody* body = player->Rigidbody()) {
        body->SetVelocity(engine::Vec3::Zero());
        body->SetAngularVelocity(engine::Vec3::Zero());
    }
}

}  // namespace

void PlayerInput::ShowTouchTip(std::string_view message) {
    const auto& slot = ServiceSlots::Get().showTip;
    if (slot) slot(message);
}

void PlayerInput::OnCreate() {
    // With the free mouse InGameStep ignores look and fire unless the provider is custom; OnFrame
    // moves the mode on to LockedMouse once a menu has been open and closed.
    _mode = Framework::Runtime::IsEditor() ? PlayerInputMode::FreeMouse : PlayerInputMode::LockedMouse;
    _player = Owner().Get<Player>();
    _melee = Owner().FindInChildren<FootRig>(engine::Inactive::Include);
}

bool PlayerInput::SecondWindRunning() const {
    const Player* player = _player.TryGet();
    const SecondWindAbility* secondWind = player ? player->GetAbility<SecondWindAbility>() : nullptr;
    return secondWind != nullptr && secondWind->IsResurrecting();
}

void PlayerInput::OnFrame() {
    IInputProvider& input = GameSettings::Input();
    const bool customProvider = GameSettings::HasCustomInputProvider();

    // The menu test comes first, so it wins over a custom provider. An open terminal changes the
    // mode without ending the frame: movement still runs, while look and fire wait unless the
    // provider is custom.
    if (GameState::IsGamePaused() || Terminal::IsOpen())
        _mode = PlayerInputMode::InMenu;
    else if (customProvider)
        _mode = PlayerInputMode::FreeMouse;
    else if (_mode == PlayerInputMode::InMenu)
        _mode = PlayerInputMode::LockedMouse;

    if (GameState::IsGamePaused()) {
        PausedStep(input);
        return;
    }
    // Checked after the pause branch, so a paused game can still be resumed during a tutorial
    // hold, but cannot be paused anew.
    if (TutorialHoldsGame()) return;
    if (!_player) {
        if (!_reported) {
            _reported = true;
            engine::Log::Error("Player input: no player on " + Owner().Name(), &Owner());
        }
        return;
    }
    if (_player->ControlMode() == PlayerControlMode::PlayerControlled) InGameStep(input, customProvider);
}

void PlayerInput::PausedStep(IInputProvider& input) {
    if (!input.WasPausePressed()) return;
    _escapePressedWhilePaused = true;
    _escapeKeyDownTime = static_cast<float>(engine::Time::RealSinceStart());
    if (HasPauseMenu())
        GameState::ResumeGame();
    else
        ShowTouchTip("当前场景没有暂停菜单");
}

void PlayerInput::Look(IInputProvider& input) {
    const engine::Vec2 d = input.GetLookDelta();
    // A NaN written to the camera would stay, because the next frame starts from the angles read
    // back from its transform.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
        engine::Log::Once("PlayerInput.LookNaN", engine::LogLevel::Error,
                          "Player input: a look delta that is not a number was ignored on " + Owner().Name(), &Owner());
        return;
    }
    PlayerCamera* camera = _player->Camera();
    if (camera == nullptr) return;
    const engine::Vec3 angles = camera->GetTransform().EulerAngles();
    float pitch = Wrap360(angles.x + d.y);
    const float yaw = angles.y + d.x;
    // Pitch may lie in 0..90 or 270..360. Between them the view would tip over, so it snaps to the
    // nearer end: 100 becomes 90 and 260 becomes 270.
    if (pitch > 90.0f && pitch < 270.0f) pitch = pitch - 90.0f < 270.0f - pitch ? 90.0f : 270.0f;
    camera->GetTransform().SetEulerAngles(engine::Vec3{pitch, yaw, 0.0f});
    // The body takes just the yaw, so it stays upright while movement, which is relative to the
    // body, follows the view.
    if (engine::Rigidbody* body = _player->Rigidbody()) body->GetTransform().SetEulerAngles(engine::Vec3{0.0f, yaw, 0.0f});
}

void PlayerInput::InGameStep(IInputProvider& input, bool customProvider) {
    Player& player = *_player;
    const bool lookAllowed = customProvider || _mode == PlayerInputMode::LockedMouse;
    if (lookAllowed) Look(input);

    // Sampled once, so a revive granted further down reaches the movement call on the next frame.
    const bool alive = !player.IsDead();
    if (alive) {
        Weapon* weapon = player.GetWeapon();
        if (lookAllowed && weapon != nullptr && LevelTime() > kFireDelay) {
            // Touch edges are consumed by their query, so each is asked only when it can act.
            const HandRig* hands = player.GetHandRig();
            if (hands != nullptr && hands->CanShoot() && input.IsShootPressed()) weapon->PullTrigger();
            // Asked without CanShoot, so a trigger pulled earlier is still released when the hands
            // can no longer shoot.
            if (input.WasShootReleased()) weapon->ReleaseTrigger();
        }
        if (input.WasFullHealthPressed()) RequestFullHealth();
        if (input.WasJumpPressed())
            if (PlayerMovement* movement = player.Movement()) movement->TryJump();
        if (FootRig* melee = _melee.TryGet()) {
            if (input.IsKickPressed()) melee->HoldAttack();
            if (input.WasKickReleased()) melee->ReleaseAttack();
        }
        const HandRig* hands = player.GetHandRig();
        if (player.HasWeapon() && hands != nullptr && hands->CanThrow() && input.WasRightReleased())
            player.ThrowWeapon();
        Interactable* focus = player.FocusedInteractable();
        if (focus != nullptr && hands != nullptr && hands->CanInteract() && input.WasInteractPressed()) focus->Interact();
    } else {
        // Revive is asked first, so it wins when both inputs arrive in the same frame.
        if (ShouldReviveInPlace(input))
            RequestRevive();
        else if (ShouldRestartLevel(input, customProvider))
            GameState::RestartCurrentLevel();
    }

    if (PlayerMovement* movement = player.Movement()) {
        if (alive) {
            const engine::Vec2 axis = input.GetMovementAxis();
            movement->Move(engine::Vec3{axis.x, 0.0f, axis.y});
        } else {
            // PlayerMovement keeps the last direction until the next Move, so without this zero a
            // dead body would keep walking.
            movement->Move(engine::Vec3::Zero());
        }
    }

    if (input.WasPausePressed()) {
        if (HasPauseMenu())
            GameState::PauseGame();
        else
            ShowTouchTip("当前场景暂不支持暂停");
    }
}

void PlayerInput::RequestFullHealth() {
    if (_player->RemainingLives() >= 3) {
        ShowTouchTip("当前已满血");
        return;
    }
    const auto& openVideo = ServiceSlots::Get().openVideo;
    if (!openVideo) return;
    // The callback captures a handle by value and resolves it when it runs, so a player that is
    // gone by then is simply skipped.
    const engine::Ref<Player> player = _player;
    openVideo([player] {
        if (Player* p = player.TryGet()) p->RefillLives();
    });
}

// Call with a live _player, as InGameStep does after ShouldReviveInPlace has held.
void PlayerInput::RequestRevive() {
    const engine::Ref<Player> player = _player;
    const engine::Ref<Health> health(player->GetHealth());
    if (engine::SceneManager::ActiveScene().Name() == kMeleeLevel) {
        ReviveInPlace(player, health);
        return;
    }
    const auto& openVideo = ServiceSlots::Get().openVideo;
    if (!openVideo) return;
    openVideo([player, health] { ReviveInPlace(player, health); });
}

bool PlayerInput::ShouldReviveInPlace(IInputProvider& input) const {
    const Player* player = _player.TryGet();
    if (player == nullptr || !player->IsDead()) return false;
    const Health* health = player->GetHealth();
    if (health != nullptr && engine::Time::Now() - health->LastDamageTime() <= kReviveDelay) return false;
    if (SecondWindRunning()) return false;
    // The input is asked last, so a press made too early or during a second wind is not consumed
    // here. A player without a Health part skips the delay.
    return input.WasRevivePressed();
}

bool PlayerInput::ShouldRestartLevel(IInputProvider& input, bool customProvider) const {
    const Player* player = _player.TryGet();
    if (player == nullptr || !player->IsDead()) return false;
    if (SecondWindRunning()) return false;
    return customProvider ? input.WasReviveCancelled() : input.WasRespawnPressed();
}

}  // namespace Game
