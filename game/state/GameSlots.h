#pragma once
// What the game state needs from parts of the game that sit elsewhere: the level's gameplay
// manager, the music, the enemy manager, the player, the pause menu, the HUD and the default
// input provider. Each part fills its slots when it registers; an empty slot stands for an
// absent service (no live manager, no player, no menu). Tests put fakes in and restore the
// slots afterwards (ScopedSlots). Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/object/Object.h"

namespace Game {

class Achievement;
class IInputProvider;
class LevelStats;

struct GameSlots {
    // The live gameplay manager's run record; null when there is no live manager. The record
    // is the manager's own and outlives its scene once shared.
    std::function<std::shared_ptr<LevelStats>()> currentLevelStats;
    // The achievements the live gameplay manager tracks, in its order; empty without one.
    std::function<std::span<const engine::Ref<Achievement>>()> trackedAchievements;
    // Tells the live gameplay manager that its level was completed.
    std::function<void()> onLevelCompleted;
    // Stops the gameplay music.
    std::function<void()> stopMusic;

    // The level's enemies plus those that may still spawn.
    std::function<int32_t()> levelEnemyTotal;

    // The player's bullet-time scale and gravity multiplier; nullopt without a player or
    // without the ability.
    std::function<std::optional<float>()> bulletTimeScale;
    std::function<std::optional<float>()> gravityMultiplier;
    // Switches the player camera's diegetic camera.
    std::function<void(bool)> setDiegeticCameraEnabled;
    // Shows or hides the pause menu and the HUD.
    std::function<void(bool)> setPauseMenuVisible;
    std::function<void(bool)> setHudVisible;

    // Makes the keyboard-and-mouse provider, once, when the settings are first used.
    std::function<std::unique_ptr<IInputProvider>()> makeDefaultInputProvider;

    static GameSlots& Get() noexcept;
};

// Keeps the slots as they were and puts them back when it goes.
class ScopedSlots {
public:
    ScopedSlots() : saved_(GameSlots::Get()) {}
    ~ScopedSlots() { GameSlots::Get() = std::move(saved_); }
    ScopedSlots(const ScopedSlots&) = delete;
    ScopedSlots& operator=(const ScopedSlots&) = delete;
    GameSlots& operator*() noexcept { return GameSlots::Get(); }
    GameSlots* operator->() noexcept { return &GameSlots::Get(); }

private:
    GameSlots saved_;
};

}  // namespace Game
