#pragma once
// The player's screen-effect states, each with its weight rule, and the rig component that
// names one of them.
#include <cstdint>
#include <vector>

#include "framework/data/BitMask.h"
#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "game/player/PlayerCamera.h"

namespace Game {

class Player;

class PlayerCameraEffect final : public Framework::ScriptableEnum {
    ENGINE_TYPE(PlayerCameraEffect, Framework::ScriptableEnum, "Game.PlayerCameraEffect");

public:
    // Over PlayerCamera::PostProcessingState: the states in which the effect may show.
    Framework::BitMask ActiveStates;
    bool RequiresMaxQuality = false;
    // While it shows, the "Normal" effect gives way.
    bool ReplacesNormalState = false;
    float TransitionSpeed = 5.0f;
    // The stored form of ActiveStates: its flag count and bytes.
    int32_t _activeStatesCount = 0;
    std::vector<int32_t> _activeStatesBytes;

    // Rebuilds ActiveStates from its stored form.
    void AfterLoad();
    void PrepareForWrite();

    // How strongly the effect shows for the player in the state (0..1). A state outside
    // ActiveStates' flags raises the mask's index error.
    float GetWeight(const Player& player, PlayerCamera::PostProcessingState state) const;

    static engine::Ref<PlayerCameraEffect> BulletTime();
    static engine::Ref<PlayerCameraEffect> ChargeKick();
    static engine::Ref<PlayerCameraEffect> Dead();
    static engine::Ref<PlayerCameraEffect> Drunk();
    static engine::Ref<PlayerCameraEffect> Normal();
    static engine::Ref<PlayerCameraEffect> Paused();
    static engine::Ref<PlayerCameraEffect> Shellshock();
    static engine::Ref<PlayerCameraEffect> Sugar();
    static const std::vector<engine::Ref<PlayerCameraEffect>>& AllPlayerCameraEffects();
};

class PlayerCameraEffectMask final : public Framework::ScriptableEnumMask<PlayerCameraEffect> {
    ENGINE_TYPE(PlayerCameraEffectMask, engine::NoBase, "Game.PlayerCameraEffectMask");
};

// Names the effect a post-processing volume of the rig stands for; it drives nothing yet.
class PlayerCameraPostprocessVolume final : public engine::Behaviour {
    ENGINE_TYPE(PlayerCameraPostprocessVolume, engine::Behaviour, "Game.PlayerCameraPostprocessVolume");

public:
    PlayerCameraPostprocessVolume() = default;
    PlayerCameraPostprocessVolume(const PlayerCameraPostprocessVolume& other)
        : engine::Behaviour(other), _effect(other._effect) {}

    engine::Ref<PlayerCameraEffect> _effect;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Ref<PlayerCamera> _playerCamera;
    engine::Ref<Player> _player;
};

}  // namespace Game
