/*
 * Runs the map's looping ambience and its music, and plays the short sounds for pointer and
 * selection events. The two long-running instances live in a static shared by all WorldMapSound
 * objects, so a newly started map can take over what is still playing. OnFrame blends the music by
 * whether a location is selected, and OnMapScreenExit ends both sounds.
 */
#include "frontend/ui/WorldMapSound.h"

#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/WorldMap.h"
#include "platform/core/Reset.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

constexpr float kBlendRate = 5.0f;

// The map's music and ambience, kept across scene changes.
struct Playing {
    engine::Ref<SoundManager::EffectSoundInstance> ambience;
    engine::Ref<SoundManager::BlendSoundInstance> music;
};

Playing& S() {
    static Playing playing;
    return playing;
}

// A reset drops the references only; unlike OnMapScreenExit, it does not call StopAndDestroy on
// the sounds.
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { S() = Playing{}; });

void PlayPersistent(const engine::Ref<SoundManager::EffectSoundBank>& bank) {
    const engine::Ref<SoundManager::EffectSoundInstance> sound = SoundManager::EffectSoundBankExtenstions::Play(bank);
    // Persistent, so that the sound can outlast the scene in which it was started.
    if (sound) sound->SetPersistant(true);
}

}  // namespace

engine::Ref<SoundManager::EffectSoundInstance> WorldMapSound::AmbienceInstance() { return S().ambience; }
engine::Ref<SoundManager::BlendSoundInstance> WorldMapSound::MusicInstance() { return S().music; }

void WorldMapSound::OnFirstFrame() {
    Playing& playing = S();
    const SoundManager::EffectSoundInstance* ambience = playing.ambience.TryGet();
    // An instance that is still playing is kept, so coming back to the map does not restart or
    // double it. One that is gone or has stopped is replaced.
    if (!ambience || !ambience->IsPlaying()) {
        playing.ambience = SoundManager::EffectSoundBankExtenstions::Play(_ambience);
        if (SoundManager::EffectSoundInstance* sound = playing.ambience.TryGet()) {
            sound->SetLooping(true);
            sound->SetPersistant(true);
        }
    }
    const SoundManager::BlendSoundInstance* music = playing.music.TryGet();
    if (!music || !music->IsPlaying()) {
        playing.music = SoundManager::BlendSoundBankExtenstions::Play(_music);
        if (SoundManager::BlendSoundInstance* sound = playing.music.TryGet()) {
            sound->SetPersistant(true);
            // Only new music starts at blend 0. Music taken over keeps its present blend, and
            // OnFrame moves it on from there.
            sound->SetBlendParameter(0.0f);
        }
    }
}

void WorldMapSound::OnFrame() {
    SoundManager::BlendSoundInstance* music = S().music.TryGet();
    if (!music) return;
    const WorldMap* map = WorldMap::Instance().TryGet();
    // The blend heads for 1 with a location selected, and for 0 with none or without a map.
    const float target = map && map->IsLocationSelected() ? 1.0f : 0.0f;
    music->SetBlendParameter(Framework::MathUtils::Approach(music->BlendParameter(), target, kBlendRate));
}

// This and the next three keep no reference to what they play, so OnMapScreenExit does not stop
// it.
void WorldMapSound::OnLocationMouseOver() { SoundManager::EffectSoundBankExtenstions::Play(_mouseOverLocation); }
void WorldMapSound::OnLevelMouseOver() { SoundManager::EffectSoundBankExtenstions::Play(_mouseOverLevel); }
void WorldMapSound::OnLocationSelected() { SoundManager::EffectSoundBankExtenstions::Play(_selectLocation); }
void WorldMapSound::OnLevelSelected() { SoundManager::EffectSoundBankExtenstions::Play(_selectLevel); }

void WorldMapSound::OnLevelStarted() {
    // The start sound is not stored in the shared state either, so the exit call that follows
    // silences the music and ambience but leaves it playing.
    PlayPersistent(_playLevel);
    OnMapScreenExit();
}

void WorldMapSound::OnMapScreenExit() {
    Playing& playing = S();
    if (SoundManager::BlendSoundInstance* music = playing.music.TryGet()) music->StopAndDestroy();
    if (SoundManager::EffectSoundInstance* ambience = playing.ambience.TryGet()) ambience->StopAndDestroy();
    // With both references cleared, the next OnFirstFrame starts new instances and OnFrame has no
    // music left to blend.
    playing = Playing{};
}

ENGINE_DESCRIBE(WorldMapSound) {
    ENGINE_FIELD(_ambience);
    ENGINE_FIELD(_playLevel);
    ENGINE_FIELD(_mouseOverLocation);
    ENGINE_FIELD(_mouseOverLevel);
    ENGINE_FIELD(_selectLevel);
    ENGINE_FIELD(_selectLocation);
    ENGINE_FIELD(_music);
}

}  // namespace Frontend
