#pragma once
// The player's body sounds: footsteps at a random cadence while walking, the landing thump
// after a fast fall, the jump, and the ringing of shellshock, which swells with the level.
#include "framework/math/FloatRange.h"
#include "platform/math/Curve.h"
#include "platform/scene/SceneTypes.h"

namespace SoundManager {
class EffectSoundBank;
class EffectSoundInstance;
}  // namespace SoundManager

namespace Game {

class PlayerMovement;

class PlayerSounds final : public engine::Behaviour {
    ENGINE_TYPE(PlayerSounds, engine::Behaviour, "Game.PlayerSounds");

public:
    PlayerSounds() = default;
    // A copy keeps the editor data; the state starts afresh.
    PlayerSounds(const PlayerSounds& other);

    float FootStepTimer() const noexcept { return _footStepTimer; }

    Framework::FloatRange _footStepCooldown;
    float _footstepVelocityThreshold = 0.0f;
    float _landingVelocityThreshold = 0.0f;
    engine::Ref<SoundManager::EffectSoundBank> _footstepSound;
    engine::Ref<SoundManager::EffectSoundBank> _landingSound;
    engine::Ref<SoundManager::EffectSoundBank> _jumpSound;
    engine::Ref<SoundManager::EffectSoundBank> _shellshockedRingingSound;
    // Ring volume over 1 - the shellshock level.
    engine::Curve _ringingVolumeCurve;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnJump();

    engine::Ref<SoundManager::EffectSoundInstance> _shellshockRing;
    engine::Ref<PlayerMovement> _playerMovement;
    float _footStepTimer = 0.0f;
    float _lastVerticalVelocity = 0.0f;
    bool _wasGrounded = false;
};

}  // namespace Game
