#pragma once
// Bullet time: every door that opens slows time for a while, on real time, with the music
// mixer's "Bullet Time" snapshot faded in and back out. The game clock multiplies its time
// scale by CurrentTimeScale; the camera effects read PostProcessLevel.
#include "game/player/Ability.h"

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class BulletTimeAbility final : public Ability {
    ENGINE_TYPE(BulletTimeAbility, Ability, "Game.BulletTimeAbility");

public:
    BulletTimeAbility() = default;
    // A copy keeps the tuning; the state starts at rest.
    BulletTimeAbility(const BulletTimeAbility& other);

    // Plays the slow-motion sound and (re)starts the slow time and the audio fade.
    void OnDoorOpened();
    float CurrentTimeScale() const noexcept { return _currentTimeScale; }
    float PostProcessLevel() const noexcept { return _postProcessLevel; }
    float Timer() const noexcept { return _timer; }

    float _duration = 0.0f;
    float _timeScale = 1.0f;
    float _audioSnapshotFadeInDuration = 1.0f;
    float _audioSnapshotFadeDelay = 1.0f;
    float _audioSnapshotFadeOutDuration = 1.0f;
    engine::Ref<SoundManager::EffectSoundBank> _kickSlowmoSound;

protected:
    void OnFrame() override;

private:
    float _timer = 0.0f;
    float _currentTimeScale = 1.0f;
    float _postProcessLevel = 0.0f;
};

}  // namespace Game
