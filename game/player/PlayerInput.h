#pragma once
// Turns the current input provider into player actions once per frame: looking, firing,
// jumping, kicking, throwing, interacting, moving, pausing and, once dead, reviving or
// restarting. It also holds the requests to the host app: a full-health refill and a revive,
// each paid for with a rewarded video, and the short tips shown when a request cannot be
// served. The kick and the jump are stamped, not acted on, so the order in which the
// player's components run within a frame does not matter.
#include <cstdint>
#include <string_view>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"

namespace Game {

class FootRig;
class IInputProvider;
class Player;

enum class PlayerInputMode : int32_t { InMenu = 0, LockedMouse = 1, FreeMouse = 2 };
ENGINE_ENUM(PlayerInputMode, "Game.PlayerInputMode", InMenu, LockedMouse, FreeMouse)

class PlayerInput final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(PlayerInput, engine::Behaviour, "Game.PlayerInput");

public:
    PlayerInput() = default;
    PlayerInput(const PlayerInput& other) : engine::Behaviour(other) {}

    // Shows a host tip; nothing without a host bridge.
    static void ShowTouchTip(std::string_view message);

    // Dead, past 0.1 s after the fatal hit, no second wind running, and the revive input.
    bool ShouldReviveInPlace(IInputProvider& input) const;
    // Dead, no second wind running, and the restart input of the provider in use.
    bool ShouldRestartLevel(IInputProvider& input, bool customProvider) const;

    PlayerInputMode Mode() const noexcept { return _mode; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void PausedStep(IInputProvider& input);
    void InGameStep(IInputProvider& input, bool customProvider);
    void Look(IInputProvider& input);
    void RequestFullHealth();
    void RequestRevive();
    bool SecondWindRunning() const;

    engine::Ref<Player> _player;
    engine::Ref<FootRig> _melee;
    PlayerInputMode _mode = PlayerInputMode::LockedMouse;
    float _escapeKeyDownTime = 0.0f;
    bool _escapePressedWhilePaused = false;
    bool _reported = false;
};

}  // namespace Game
