#pragma once
// The adaptive gameplay music: a song's idle track and its sections all play at once, and the
// intensity cross-fades between the idle track and one audible section. Enemies coming into
// play spike the intensity, which fades once the fighting stops; bullet time and sugar change
// the speed. The playing state and the sources are static and persistent, so a song plays on
// through a level restart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/ShuffleBag.h"
#include "framework/engine/Singleton.h"
#include "game/state/GameplaySong.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioSource.h"

namespace Game {

class Music final : public Framework::SingletonBehaviour<Music> {
    ENGINE_TYPE(Music, engine::Behaviour, "Game.Music");

public:
    // The live instance's mixer; empty without one.
    static engine::AudioMixer Mixer();

    // The level manager's song, else the next of the bag.
    void PlayMusic();
    void PlayMusic(const engine::Ref<GameplaySong>& song);
    // Destroys the sources' objects (at the frame's end) and forgets them at once.
    static void StopMusic();
    void ChangeSong(const engine::Ref<GameplaySong>& newSong);
    // Back to the first song started in this program run.
    void ChangeToOriginalSong();
    // Full intensity; the section moves on when the last change is older than _minSectionTime
    // of real time.
    void SpikeIntensity();

    // Points the game-state slot for stopping the music here.
    static void ConnectSlots();

    static bool IsPlaying() noexcept;
    static engine::Ref<GameplaySong> CurrentSong() noexcept;
    static engine::Ref<GameplaySong> OriginalSong() noexcept;
    static float CurrentIntensity() noexcept;
    static int32_t SectionIndex() noexcept;
    static engine::Ref<engine::AudioSource> IdleSource() noexcept;
    static const std::vector<engine::Ref<engine::AudioSource>>& SectionSources() noexcept;

    engine::AudioMixer _mixer;
    float _minSectionTime = 3.0f;
    float _intensityDecayRate = 0.5f;
    float _intensityDecayDelay = 2.0f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    struct State {
        engine::Ref<engine::AudioSource> idleSource;
        std::optional<std::vector<engine::Ref<engine::AudioSource>>> sectionSources;
        engine::Ref<GameplaySong> currentSong;
        engine::Ref<GameplaySong> originalSong;
        std::optional<Framework::ShuffleBag<engine::Ref<GameplaySong>>> songBag;
        bool isPlaying = false;
        float calmDownTimer = 0.0f;
        float currentIntensity = 0.0f;
        float targetIntensity = 0.0f;
        int32_t sectionIndex = 0;
        double lastSectionChangeTime = 0.0;
    };
    static State& S() noexcept;
    static void ResetState() noexcept;
    engine::Ref<engine::AudioSource> CreateSource(const std::string& name) const;
    static int32_t StartSection(const GameplaySong& song);

    friend struct MusicReset;
};

}  // namespace Game
