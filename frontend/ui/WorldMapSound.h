#pragma once
// The world map's sounds. The ambience loop and the music blend survive scene changes, so
// going to the shoe collection and back keeps them running; starting a level or leaving for
// the title screen stops both. The music blends toward its second layer while a location is
// selected.
#include "framework/engine/Singleton.h"
#include "sound/CompositeSoundBanks.h"
#include "sound/EffectSoundInstance.h"
#include "sound/MultiSoundInstance.h"
#include "sound/SoundBank.h"

namespace Frontend {

class WorldMapSound final : public Framework::SingletonBehaviour<WorldMapSound> {
    ENGINE_TYPE(WorldMapSound, engine::Behaviour, "Game.WorldMapSound");

public:
    WorldMapSound() = default;
    WorldMapSound(const WorldMapSound&) = default;

    void OnLocationMouseOver();
    void OnLevelMouseOver();
    void OnLocationSelected();
    void OnLevelSelected();
    // Plays the start sound (persistent), then stops and releases the music and ambience.
    void OnLevelStarted();
    // Stops and releases the music and ambience.
    static void OnMapScreenExit();

    static engine::Ref<SoundManager::EffectSoundInstance> AmbienceInstance();
    static engine::Ref<SoundManager::BlendSoundInstance> MusicInstance();

    engine::Ref<SoundManager::EffectSoundBank> _ambience;
    engine::Ref<SoundManager::EffectSoundBank> _playLevel;
    engine::Ref<SoundManager::EffectSoundBank> _mouseOverLocation;
    engine::Ref<SoundManager::EffectSoundBank> _mouseOverLevel;
    engine::Ref<SoundManager::EffectSoundBank> _selectLevel;
    engine::Ref<SoundManager::EffectSoundBank> _selectLocation;
    engine::Ref<SoundManager::BlendSoundBank> _music;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Frontend
