/*
 * Plays a song as one idle track and several section tracks that all run at once, and mixes them
 * by volume. The playing state is static and shared by the static methods, so it outlives a single
 * Music object. PlayMusic fills that state and starts the sources, SpikeIntensity raises the
 * intensity, and OnLateFrame lets it decay and sets volumes and pitch each frame. StopMusic
 * destroys the sources but keeps the original song for ChangeToOriginalSong.
 */
#include "game/state/Music.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "framework/math/Easing.h"
#include "framework/math/MathUtilsScalar.h"
#include "game/state/Cheats.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelManager.h"
#include "platform/core/Error.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

constexpr std::string_view kMusicGroup = "Master/Music Master/Music";

}  // namespace

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
Music::State& Music::S() noexcept {
    static State state;
    return state;
}

// Drops the references and the song bag without destroying the source objects; StopMusic does
// that.
void Music::ResetState() noexcept { S() = State(); }

struct MusicReset {
    static void Run() noexcept { Music::ResetState(); }
};

namespace {
// The variable exists only so that its initialiser registers the reset hook.
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { MusicReset::Run(); });
}  // namespace

engine::AudioMixer Music::Mixer() {
    const engine::Ref<Music> music = Instance();
    return music ? music->_mixer : engine::AudioMixer();
}

bool Music::IsPlaying() noexcept { return S().isPlaying; }
engine::Ref<GameplaySong> Music::CurrentSong() noexcept { return S().currentSong; }
engine::Ref<GameplaySong> Music::OriginalSong() noexcept { return S().originalSong; }
float Music::CurrentIntensity() noexcept { return S().currentIntensity; }
int32_t Music::SectionIndex() noexcept { return S().sectionIndex; }
engine::Ref<engine::AudioSource> Music::IdleSource() noexcept { return S().idleSource; }
const std::vector<engine::Ref<engine::AudioSource>>& Music::SectionSources() noexcept {
    // Gives callers a valid empty list to refer to while no sources exist.
    static const std::vector<engine::Ref<engine::AudioSource>> none;
    return S().sectionSources ? *S().sectionSources : none;
}

void Music::OnCreate() {
    SingletonBehaviour::OnCreate();
    // The base call above comes first because this check relies on the instance it settles; a
    // duplicate goes no further.
    if (Instance().TryGet() != this) return;
    if (_mixer) _mixer.TransitionTo("Normal", 0.0f);
    State& s = S();
    // The bag survives in the shared state, so a later Music object continues it instead of
    // starting a new one.
    if (!s.songBag) {
        std::vector<engine::Ref<GameplaySong>> choices;
        for (const engine::Ref<GameplaySong>& song : GameplaySong::AllGameplaySongs())
            if (song && !song->ExcludeFromSongSelection) choices.push_back(song);
        s.songBag.emplace(choices);
        // With a new bag, the next song played becomes the original.
        s.originalSong = {};
    }
}

void Music::OnFirstFrame() {
    const Level* level = GameState::CurrentLevel();
    // A scene without a level counts as gameplay here. Music already playing is left alone, so it
    // does not restart with the scene.
    if ((!level || level->LevelType() == LevelType::Gameplay) && !S().isPlaying) PlayMusic();
}

void Music::PlayMusic() {
    const engine::Ref<LevelManager> levelManager = LevelManager::FindInstance();
    engine::Ref<GameplaySong> song = levelManager ? levelManager->Song() : engine::Ref<GameplaySong>();
    // The level's own song takes precedence and draws nothing from the bag. If neither yields a
    // song, the overload below throws.
    if (!song) song = S().songBag ? S().songBag->GetNext() : engine::Ref<GameplaySong>();
    PlayMusic(song);
}

int32_t Music::StartSection(const GameplaySong& song) {
    const int32_t count = static_cast<int32_t>(song.Sections.size());
    return count > 1 ? engine::Random::Range(0, count - 1) : 0;
}

void Music::PlayMusic(const engine::Ref<GameplaySong>& song) {
    if (!song) throw engine::NullReference("Music: no song to play");
    State& s = S();
    s.currentSong = song;
    // Later songs leave this alone, so it stays the first one played since the state or the bag
    // was set up.
    if (!s.originalSong) s.originalSong = song;
    if (!s.idleSource) s.idleSource = CreateSource("Idle Track");
    if (!s.sectionSources) s.sectionSources.emplace();
    // The list grows to the song's section count and is not shortened here, so sources are reused
    // when a song starts without a stop before it.
    std::vector<engine::Ref<engine::AudioSource>>& sections = *s.sectionSources;
    const int32_t count = static_cast<int32_t>(song->Sections.size());
    while (static_cast<int32_t>(sections.size()) < count) sections.push_back(CreateSource("Music Section"));

    s.isPlaying = true;
    // Counts as a section change, so the first spike waits out the minimum section time before it
    // can switch.
    s.lastSectionChangeTime = engine::Time::RealSinceStart();
    s.sectionIndex = StartSection(*song);
    if (s.idleSource) {
        s.idleSource->SetClip(song->IdleTrack);
        s.idleSource->Play();
    }
    s.currentIntensity = 0.0f;
    s.targetIntensity = 0.0f;
    s.calmDownTimer = 0.0f;
    // Every section starts now, though at most one is meant to be heard. A later switch then only
    // changes volumes and needs no restart.
    for (int32_t i = 0; i < count; ++i) {
        engine::AudioSource* source = sections[static_cast<size_t>(i)].TryGet();
        if (!source) continue;
        source->SetClip(song->Sections[static_cast<size_t>(i)]);
        source->Play();
        const bool audible = i == Framework::MathUtils::WrapIndex(s.sectionIndex, count);
        source->SetVolume((audible ? s.currentIntensity : 0.0f) * song->Volume);
    }
    // Intensity has just been set to 0, so a song opens with the idle track at its full volume and
    // the sections silent.
    if (s.idleSource) s.idleSource->SetVolume(song->IdleVolume * (1.0f - s.currentIntensity));
}

engine::Ref<engine::AudioSource> Music::CreateSource(const std::string& name) const {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    engine::AudioSource& source = object.Add<engine::AudioSource>();
    object.SetName(name + " Source");
    // The source has its own object, which must survive scene changes along with the shared state
    // that refers to it.
    engine::MarkPersistent(object);
    source.SetPlayOnActivation(false);
    source.SetLoop(true);
    if (_mixer) {
        const std::vector<engine::AudioMixerGroup> groups = _mixer.FindMatchingGroups(kMusicGroup);
        if (!groups.empty()) source.SetOutputGroup(groups.front());
    }
    source.SetSpatialBlend(0.0f);
    return engine::Ref<engine::AudioSource>(&source);
}

void Music::StopMusic() {
    State& s = S();
    // The owning objects exist only to carry the sources, so they are destroyed whole; the
    // references are cleared below.
    if (s.idleSource) engine::Destroy(engine::Ref<engine::Object>(&s.idleSource->Owner()));
    if (s.sectionSources)
        for (const engine::Ref<engine::AudioSource>& source : *s.sectionSources)
            if (source) engine::Destroy(engine::Ref<engine::Object>(&source->Owner()));
    s.currentSong = {};
    s.targetIntensity = 0.0f;
    s.currentIntensity = 0.0f;
    s.sectionIndex = 0;
    s.calmDownTimer = 0.0f;
    s.idleSource = {};
    s.sectionSources.reset();
    s.isPlaying = false;
}

void Music::ChangeSong(const engine::Ref<GameplaySong>& newSong) {
    // Stopping first makes PlayMusic create new sources. The new song must be set, as it is
    // checked only after the old one has stopped.
    StopMusic();
    PlayMusic(newSong);
}

void Music::ChangeToOriginalSong() {
    StopMusic();
    // StopMusic does not clear the original song. If none has been played yet, PlayMusic throws.
    PlayMusic(S().originalSong);
}

void Music::SpikeIntensity() {
    State& s = S();
    s.targetIntensity = 1.0f;
    s.currentIntensity = 1.0f;
    // Holds the peak for one second of game time; attackers present in OnLateFrame replace this
    // with the decay delay.
    s.calmDownTimer = 1.0f;
    const double now = engine::Time::RealSinceStart();
    if (now - s.lastSectionChangeTime > static_cast<double>(_minSectionTime)) {
        // The index only counts up here and is wrapped where it is used: with 3 sections, index 5
        // selects section 2.
        ++s.sectionIndex;
        s.lastSectionChangeTime = now;
    }
}

void Music::OnLateFrame() {
    State& s = S();
    if (!s.isPlaying) return;
    using Framework::MathUtils::LinearToDecibel;
    if (_mixer) {
        _mixer.SetParameter("SFXVolume", LinearToDecibel(GameSettings::SFXVolume()));
        // The mixer takes decibels, so the linear settings are converted.
        _mixer.SetParameter("MusicVolume", LinearToDecibel(Cheats::NoMusic ? 0.0f : GameSettings::MusicVolume()));
    }
    const GameSlots& slots = GameSlots::Get();
    const int32_t count = s.currentSong ? static_cast<int32_t>(s.currentSong->Sections.size()) : 0;
    const std::optional<float> health = slots.playerHealth ? slots.playerHealth() : std::nullopt;
    float f = 1.0f;
    if (!health || !(*health > 0.0f)) {
        // Draws a new section only on the frame the intensity falls to 0; later frames without a
        // living player keep that choice.
        if (s.currentIntensity > 0.0f) s.sectionIndex = count > 1 ? engine::Random::Range(0, count - 1) : 0;
        s.currentIntensity = 0.0f;
        s.targetIntensity = 0.0f;
    } else {
        if (slots.bulletTimeScale)
            if (const std::optional<float> scale = slots.bulletTimeScale()) f = *scale;
        const float sugarLevel = slots.sugarLevel ? slots.sugarLevel() : 0.0f;
        // The cubic curve keeps low levels subtle: a sugar level of 0.5 adds 0.125 to the speed.
        const float sugar = Framework::Easing::Ease(0.0f, 1.0f, sugarLevel, Framework::EasingType::CubicIn);
        const float step = engine::Time::Step();
        if (s.calmDownTimer > 0.0f) {
            s.calmDownTimer -= step;
            if (s.calmDownTimer <= 0.0f) s.targetIntensity = 0.0f;
        }
        // Attackers only put off the decay and do not raise the intensity. The refill follows the
        // countdown, so the new delay starts in full.
        if (slots.areAttackersPresent && slots.areAttackersPresent()) s.calmDownTimer = _intensityDecayDelay;
        const float maxDelta = _intensityDecayRate * step;
        const float delta = s.targetIntensity - s.currentIntensity;
        // Moves by at most one step and lands exactly on the target. With a decay rate of 0.5 and
        // a 0.02 s frame, 1.0 becomes 0.99.
        s.currentIntensity = std::fabs(delta) <= maxDelta ? s.targetIntensity
                                                          : s.currentIntensity + std::copysign(maxDelta, delta);
        f += sugar;
    }
    // The sources play at f and the mixer gets the reciprocal, so the two factors cancel. Bullet
    // time 0.5 with a sugar level of 0.5 gives f = 0.625 and a parameter of 1.6.
    if (_mixer) _mixer.SetParameter("MusicPitch", 1.0f / f);
    const float volume = s.currentSong ? s.currentSong->Volume : 0.0f;
    const float idleVolume = s.currentSong ? s.currentSong->IdleVolume : 0.0f;
    if (s.idleSource) {
        // Idle and section volumes cross-fade: at intensity 0.25 the idle track has 75% of its
        // volume and the current section 25%.
        s.idleSource->SetVolume((1.0f - s.currentIntensity) * idleVolume);
        s.idleSource->SetPitch(f);
    }
    if (!s.sectionSources) return;
    // Goes through all the sources, not just the current song's count, so that leftover ones are
    // set too.
    for (size_t i = 0; i < s.sectionSources->size(); ++i) {
        engine::AudioSource* source = (*s.sectionSources)[i].TryGet();
        if (!source) continue;
        const bool audible = static_cast<int32_t>(i) == Framework::MathUtils::WrapIndex(s.sectionIndex, count);
        source->SetVolume((audible ? s.currentIntensity : 0.0f) * volume);
        source->SetPitch(f);
    }
}

void Music::ConnectSlots() {
    // Lets other code stop the music through the slot without including Music.
    GameSlots::Get().stopMusic = [] { StopMusic(); };
}

ENGINE_DESCRIBE(Music) {
    ENGINE_FIELD(_mixer);
    ENGINE_FIELD(_minSectionTime);
    ENGINE_FIELD(_intensityDecayRate);
    ENGINE_FIELD(_intensityDecayDelay);
}

}  // namespace Game
