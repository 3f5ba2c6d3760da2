/*
 * Polls the movement controller once per frame and turns its speed and ground contact into
 * footsteps and landings, while jumps arrive through a signal. OnCreate finds the controller and
 * connects that signal, OnFirstFrame starts the looping ring, and OnFrame drives the rest. Each
 * frame's grounded flag and vertical speed are kept for the next frame, which needs them to spot a
 * landing.
 */
#include "game/player/PlayerSounds.h"

#include "game/player/Influence.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using SoundManager::EffectSoundBankExtenstions::Play;

PlayerSounds::PlayerSounds(const PlayerSounds& other)
    : engine::Behaviour(other),
      _footStepCooldown(other._footStepCooldown),
      _footstepVelocityThreshold(other._footstepVelocityThreshold),
      _landingVelocityThreshold(other._landingVelocityThreshold),
      _footstepSound(other._footstepSound),
      _landingSound(other._landingSound),
      _jumpSound(other._jumpSound),
      _shellshockedRingingSound(other._shellshockedRingingSound),
      _ringingVolumeCurve(other._ringingVolumeCurve) {}

void PlayerSounds::OnCreate() {
    _playerMovement = Owner().FindInChildren<PlayerMovement>(engine::Inactive::Include);
    if (PlayerMovement* movement = _playerMovement.TryGet())
        movement->OnJump.Connect(engine::Ref<PlayerSounds>(this), &PlayerSounds::OnJump);
    _footStepTimer = _footStepCooldown.ChooseRandom();
}

void PlayerSounds::OnJump() { Play(_jumpSound); }

void PlayerSounds::OnFirstFrame() {
    _shellshockRing = Play(_shellshockedRingingSound);
    if (SoundManager::EffectSoundInstance* ring = _shellshockRing.TryGet()) {
        ring->SetLooping(true);
        ring->SetVolumeMultiplier(0.0f);
    }
}

void PlayerSounds::OnFrame() {
    const Player* player = Player::Instance().TryGet();
    if (SoundManager::EffectSoundInstance* ring = _shellshockRing.TryGet()) {
        // With no player the level counts as 0, so the curve is read at 1; a level of 0.75 reads
        // it at 0.25.
        const float shellshock = player != nullptr ? player->GetInfluenceLevel(Influence::Shellshock()) : 0.0f;
        ring->SetVolumeMultiplier(_ringingVolumeCurve.Evaluate(1.0f - shellshock));
    }
    const PlayerMovement* movement = _playerMovement.TryGet();
    if (movement == nullptr) return;
    const engine::Vec3 velocity = movement->Velocity();
    const bool grounded = movement->IsGrounded();
    if (grounded && engine::Vec3{velocity.x, 0.0f, velocity.z}.Length() > _footstepVelocityThreshold) {
        _footStepTimer -= engine::Time::Step();
        if (_footStepTimer < 0.0f) {
            Play(_footstepSound);
            _footStepTimer = _footStepCooldown.ChooseRandom();
        }
    } else {
        // Standing still or being airborne keeps redrawing the wait, so no partly used countdown
        // carries over into the next walk.
        _footStepTimer = _footStepCooldown.ChooseRandom();
    }
    // Tests the previous frame's vertical speed, since ground contact may already have changed the
    // current one: with a threshold of 5, -6 sounds and -5 does not.
    if (!_wasGrounded && grounded && _lastVerticalVelocity < -_landingVelocityThreshold) Play(_landingSound);
    _wasGrounded = grounded;
    _lastVerticalVelocity = velocity.y;
}

// The same fields the copy constructor carries over; a new tuning field belongs in both.
ENGINE_DESCRIBE(PlayerSounds) {
    ENGINE_FIELD(_footStepCooldown);
    ENGINE_FIELD(_footstepVelocityThreshold);
    ENGINE_FIELD(_landingVelocityThreshold);
    ENGINE_FIELD(_footstepSound);
    ENGINE_FIELD(_landingSound);
    ENGINE_FIELD(_jumpSound);
    ENGINE_FIELD(_shellshockedRingingSound);
    ENGINE_FIELD(_ringingVolumeCurve);
}

}  // namespace Game
