// The gameplay music on an in-code mixer: its persistent sources, the start section, spikes
// and their spacing, decay, the speed under bullet time and sugar, volumes, a restart and a
// second song.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameplayTestSupport.h"
#include "game/state/Cheats.h"
#include "game/state/GameSettings.h"
#include "game/state/GameplaySong.h"
#include "game/state/LevelManager.h"
#include "game/state/Music.h"
#include "framework/math/MathUtilsScalar.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/math/Random.h"

namespace gameplay_test {
namespace {

using Game::Music;

// Clips are told apart by name alone here; the tests read the name back from a source to see which
// song and section it holds.
engine::AudioClipPtr Clip(const std::string& name) { return engine::AudioClip::Metadata(name, 640, 1, 64); }

// The playback state is read through static functions of Music and outlives the component, so a
// test may destroy the level, build another and still ask the same questions.
class MusicTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        mixer = engine::AudioMixer::Create("Main");
        const engine::AudioMixerGroup master = mixer.Master();
        sfx = mixer.AddGroup("SFX", master);
        musicMaster = mixer.AddGroup("Music Master", master);
        musicGroup = mixer.AddGroup("Music", musicMaster);
        mixer.ExposeParameter("SFXVolume", sfx, engine::MixerProperty::Volume);
        mixer.ExposeParameter("MusicVolume", musicMaster, engine::MixerProperty::Volume);
        // Stored means that the parameter can be read back while the group's own pitch stays at 1,
        // as the speed test checks.
        mixer.ExposeParameter("MusicPitch", musicGroup, engine::MixerProperty::Stored);
        mixer.AddSnapshot("Normal");
        mixer.AddSnapshot("Bullet Time").Set(musicGroup, -12.0f);
        // Starting on the snapshot that holds the music group at -12 dB gives the first test's
        // reading of 0 dB its meaning: the component must have switched to "Normal" itself.
        mixer.TransitionTo("Bullet Time", 0.0f);
        song = MakeSong("Song 1", 4);
    }
    // The two volumes differ so that an expected 0.5 or 0.8 tells a section from the idle track.
    // Clips take the song's name: "Song 1 Idle", then "Song 1 0" to "Song 1 3" for four sections.
    engine::Ref<Game::GameplaySong> MakeSong(const std::string& name, int sections) {
        engine::Ref<Game::GameplaySong> s = engine::Assets::CreateDataAsset<Game::GameplaySong>(name);
        s->Volume = 0.5f;
        s->IdleVolume = 0.8f;
        s->IdleTrack = Clip(name + " Idle");
        for (int i = 0; i < sections; ++i) s->Sections.push_back(Clip(name + " " + std::to_string(i)));
        return s;
    }
    // A level scene: the level manager with the song, and the music.
    Music& MakeLevel() {
        engine::SceneObject& level = engine::SceneObject::Create("Level Manager");
        // The level gets whatever `song` holds at the time of the call, so a test can reassign it
        // before building a second level.
        SetField<Game::LevelManager>(level.Add<Game::LevelManager>(), "_song", song);
        engine::SceneObject& o = engine::SceneObject::Create("Music");
        // The object is inactive while the component is added, so that _mixer is set before
        // activation. The snapshot change is already visible when MakeLevel returns, before any
        // frame has run.
        o.SetActive(false);
        Music& m = o.Add<Music>();
        m._mixer = mixer;
        o.SetActive(true);
        return m;
    }
    // A missing parameter gives NaN, which equals nothing, so a wrong name fails the expectation
    // instead of passing unnoticed.
    float Param(std::string_view name) const { return mixer.GetParameter(name).value_or(NAN); }
    size_t SourceObjects() const {
        size_t n = 0;
        for (const auto& s : Music::SectionSources()) n += s ? 1 : 0;
        return n;
    }
    const engine::AudioSource& Section(int i) const { return *Music::SectionSources().at(static_cast<size_t>(i)); }

    engine::testing::ScopedNullAudio audio;
    engine::AudioMixer mixer;
    engine::AudioMixerGroup sfx, musicMaster, musicGroup;
    engine::Ref<Game::GameplaySong> song;
};

TEST_F(MusicTest, TheLevelsSongStartsOnPersistentLooping2DSourcesInTheMusicGroup) {
    MakeLevel();
    EXPECT_FLOAT_EQ(musicGroup.VolumeDecibels(), 0.0f);  // "Normal" at once
    EXPECT_FALSE(Music::IsPlaying());
    // The song starts during the first frame, not on activation.
    Frames();
    ASSERT_TRUE(Music::IsPlaying());
    EXPECT_EQ(Music::CurrentSong(), song);
    EXPECT_EQ(Music::OriginalSong(), song);
    ASSERT_EQ(Music::SectionSources().size(), 4u);
    std::vector<const engine::AudioSource*> all{Music::IdleSource().TryGet()};
    for (const auto& s : Music::SectionSources()) all.push_back(s.TryGet());
    for (const engine::AudioSource* s : all) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Owner().IsPersistent());
        EXPECT_TRUE(s->Loop());
        EXPECT_EQ(s->SpatialBlend(), 0.0f);
        EXPECT_FALSE(s->PlayOnActivation());
        EXPECT_EQ(s->OutputGroup(), musicGroup);
        EXPECT_TRUE(s->IsPlaying());
    }
    EXPECT_EQ(Music::IdleSource()->Owner().Name(), "Idle Track Source");
    EXPECT_EQ(Section(3).Owner().Name(), "Music Section Source");
    EXPECT_EQ(Section(2).Clip()->Name(), "Song 1 2");
    // Calm: the idle track at its volume, every section silent.
    EXPECT_FLOAT_EQ(Music::IdleSource()->Volume(), 0.8f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Section(i).Volume(), 0.0f);
}

// PlayMusic draws the start section at random. Over sixty seeds, four sections must yield each of
// 0, 1 and 2 and no 3. A single section is both first and last, so there the start is 0.
TEST_F(MusicTest, StartSectionIsNeverTheLastAndOneSectionStartsAtZero) {
    Music& m = MakeLevel();
    std::set<int32_t> starts;
    for (int32_t seed = 0; seed < 60; ++seed) {
        engine::Random::Seed(seed);
        m.PlayMusic(song);
        starts.insert(Music::SectionIndex());
    }
    EXPECT_EQ(starts, (std::set<int32_t>{0, 1, 2}));
    m.PlayMusic(MakeSong("Single", 1));
    EXPECT_EQ(Music::SectionIndex(), 0);
}

TEST_F(MusicTest, SpikesMoveTheSectionOnlyAfterTheMinimumRealTime) {
    Music& m = MakeLevel();
    Frames();
    const int32_t start = Music::SectionIndex();
    m.SpikeIntensity();  // too soon after the start
    EXPECT_EQ(Music::SectionIndex(), start);
    // One spike has two separate effects: the intensity jumps to 1 even when the section has to
    // wait.
    EXPECT_EQ(Music::CurrentIntensity(), 1.0f);
    Frames(25);  // 3.125 s
    m.SpikeIntensity();
    EXPECT_EQ(Music::SectionIndex(), start + 1);
    Frames(16);  // 2 s later: within 3 s of that change
    m.SpikeIntensity();
    EXPECT_EQ(Music::SectionIndex(), start + 1);
    // This makes 25 frames, 3.125 s, since the last change. The refused spike did not restart the
    // wait, or this one would come only 1.125 s into it and be refused too.
    Frames(9);
    m.SpikeIntensity();
    EXPECT_EQ(Music::SectionIndex(), start + 2);
    Frames(25);
    m.SpikeIntensity();  // wraps onto the last section and beyond
    Frames();
    // The index may run past the section count: a start at 2 is 5 after three moves, which wraps
    // to section 1.
    const int32_t audible = Framework::MathUtils::WrapIndex(Music::SectionIndex(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Section(i).Volume(), i == audible ? 0.5f : 0.0f) << i;
}

TEST_F(MusicTest, IntensityHoldsWhileAttackersArePresentThenDecaysOnScaledTime) {
    bool attackers = true;
    // The slot reads the local by reference, so the assignment further down is enough to send the
    // attackers away.
    slots->areAttackersPresent = [&attackers] { return attackers; };
    Music& m = MakeLevel();
    Frames();
    m.SpikeIntensity();
    // Forty frames are 5 s, well past the 2 s delay, so it is the attackers that hold the
    // intensity.
    Frames(40);
    EXPECT_EQ(Music::CurrentIntensity(), 1.0f);
    attackers = false;
    Frames(15);  // the 2 s delay, less a frame
    EXPECT_EQ(Music::CurrentIntensity(), 1.0f);
    // The sixteenth frame completes the 2 s and already takes off 0.125 s * 0.5 = 0.0625. The idle
    // track gets the complement: (1 - 0.9375) * 0.8 = 0.05.
    Frames(1);
    EXPECT_FLOAT_EQ(Music::CurrentIntensity(), 0.9375f);  // 0.5 per second
    EXPECT_FLOAT_EQ(Music::IdleSource()->Volume(), 0.0625f * 0.8f);
    // Fifteen more steps of 0.0625 remove the remaining 0.9375. Each step is a power of two, so
    // the exact comparison with 0 is sound.
    Frames(15);
    EXPECT_EQ(Music::CurrentIntensity(), 0.0f);
    // A dead player silences the sections at once.
    m.SpikeIntensity();
    // One frame is far short of the delay, so only the health can bring the intensity down.
    health = 0.0f;
    Frames();
    EXPECT_EQ(Music::CurrentIntensity(), 0.0f);
}

TEST_F(MusicTest, BulletTimeAndSugarSetTheSpeedAndTheStoredInversePitch) {
    MakeLevel();
    Frames();
    EXPECT_FLOAT_EQ(Param("MusicPitch"), 1.0f);
    slots->bulletTimeScale = [] { return std::optional<float>(0.25f); };
    Frames();
    EXPECT_FLOAT_EQ(Section(0).Pitch(), 0.25f);
    EXPECT_FLOAT_EQ(Music::IdleSource()->Pitch(), 0.25f);
    // The inverse of the speed: 1 / 0.25 = 4.
    EXPECT_FLOAT_EQ(Param("MusicPitch"), 4.0f);
    EXPECT_FLOAT_EQ(musicGroup.Pitch(), 1.0f);  // stored, not heard
    slots->sugarLevel = [] { return 0.5f; };    // cubic-in: 0.125
    Frames();
    // The sugar's share adds to the bullet time's speed: 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(Section(1).Pitch(), 0.375f);
}

TEST_F(MusicTest, VolumesFollowTheSettingsInDecibelsAndTheNoMusicCheat) {
    MakeLevel();
    Game::GameSettings::SetMusicVolume(0.5f);
    Game::GameSettings::SetSFXVolume(1.0f);
    Frames();
    // Half volume is about -6.02 dB.
    EXPECT_NEAR(Param("MusicVolume"), 20.0f * std::log10(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(Param("SFXVolume"), 0.0f);
    Game::GameSettings::SetMusicVolume(0.0f);  // -144 dB, silent at the mixer's floor
    Frames();
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f);
    // Full volume would read 0 dB, so the floor expected below can come only from the cheat.
    Game::GameSettings::SetMusicVolume(1.0f);
    Game::Cheats::NoMusic = true;
    Frames();
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f);
}

TEST_F(MusicTest, ARestartPlaysOnAndASecondSongReusesTheSources) {
    Music& first = MakeLevel();
    Frames();
    const auto idle = Music::IdleSource();
    const auto sections = Music::SectionSources();
    const int32_t section = Music::SectionIndex();
    // The level scene goes and comes back; the music's state and sources stay.
    engine::DestroyNow(engine::Ref<engine::Object>(&first.Owner()));
    song = MakeSong("Song 2", 2);
    Music& second = MakeLevel();
    Frames();
    EXPECT_EQ(Music::CurrentSong()->Name(), "Song 1");
    EXPECT_EQ(Music::SectionIndex(), section);
    EXPECT_EQ(Music::IdleSource(), idle);
    EXPECT_EQ(Music::SectionSources(), sections);

    // Playing another song while one plays keeps the sources.
    second.PlayMusic(song);
    EXPECT_EQ(Music::SectionSources(), sections);
    EXPECT_EQ(Section(1).Clip()->Name(), "Song 2 1");
    EXPECT_EQ(Music::OriginalSong()->Name(), "Song 1");

    // A change of song makes fresh sources; the old ones go at the frame's end.
    second.ChangeSong(MakeSong("Song 3", 3));
    EXPECT_NE(Music::IdleSource(), idle);
    EXPECT_EQ(Music::SectionSources().size(), 3u);
    Frames();
    EXPECT_FALSE(idle);
    second.ChangeToOriginalSong();
    EXPECT_EQ(Music::CurrentSong()->Name(), "Song 1");
    Music::StopMusic();
    EXPECT_FALSE(Music::IsPlaying());
    EXPECT_TRUE(Music::SectionSources().empty());
}

TEST_F(MusicTest, TheSceneFlowStopsTheMusicThroughItsSlot) {
    Game::Music::ConnectSlots();
    MakeLevel();
    Frames();
    ASSERT_TRUE(Music::IsPlaying());
    slots->stopMusic();
    EXPECT_FALSE(Music::IsPlaying());
}

}  // namespace
}  // namespace gameplay_test
