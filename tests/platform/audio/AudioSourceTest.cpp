/*
 * Drives audio sources against a null back-end under a hand-moved clock, so playback positions
 * come out exact. A source takes a voice when it plays and gives it back when it stops, ends or is
 * destroyed. Audio::Update advances playing sources and passes their settings on, so the tests
 * change a source or mixer, run a frame and then read the position or the settings recorded for
 * the voice. The last test chooses the back-end itself and does without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSourceCore.h"
#include "platform/audio/testing.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"

using namespace engine;

namespace {

// One second at 8 kHz, without samples.
AudioClipPtr OneSecond() { return AudioClip::Metadata("one second", 8000, 1, 8000); }

// The clock is declared first, so the audio is set up after it and torn down before it. Sources
// are locals of the test bodies and are gone before either.
class AudioSourceTest : public ::testing::Test {
protected:
    // A frame of `step` unscaled seconds followed by the audio update.
    void Frame(double step = 0.25) {
        // The clock has to move first, since the update works with the step of the current frame.
        // The default 0.25 is exact in binary, which allows plain equality checks on times.
        clock.Frame(step);
        Audio::Update();
    }

    engine::testing::ManualClock clock;
    engine::testing::ScopedNullAudio audio;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysToTheEndOfItsClipThenStopsAtZeroAndGivesItsVoiceBack) {
    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.Play();
    Frame();  // the frame it started in does not advance it
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    // Three counted frames reach 0.75 s; the one after them makes 1.0, the clip's length, and ends
    // it.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.75f);
    Frame();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(source.Voice(), kNoVoice);
    // Running out must free the voice just as Stop does, or short sounds would use up the
    // back-end.
    EXPECT_EQ(audio.Backend().VoicesInUse(), 0);
    EXPECT_EQ(Audio::BoundSourceCount(), 0);
}

TEST_F(AudioSourceTest, AdvancesByUnscaledStepTimesPitchAndLoopsWrap) {
    Time::SetScale(0.0f);  // game time stopped: audio still runs
    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.Play();
    // A counted frame adds 0.25 * 2 = 0.5 s. The first is the start frame and adds nothing, so two
    // frames give 0.5.
    Frame();
    Frame();
    EXPECT_EQ(source.Time(), 0.5f);
    Frame();
    Frame();  // 1.5 wraps to 0.5
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.5f);
    // Turning looping off lets it end at the clip's end.
    source.SetLoop(false);
    // The same step would have wrapped to 0 with looping on; now it ends the clip.
    Frame();  // reaches 1.0
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayResumesFromIt) {
    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.Play();
    Frame();
    Frame();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // The clock runs on during the pause, but the position must not.
    Frame();
    Frame();
    EXPECT_EQ(source.Time(), 0.25f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.25f);
    Frame();  // resumed during this frame
    Frame();
    EXPECT_EQ(source.Time(), 0.5f);
    // Play on a playing source starts it again.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    // The restart must not hold a second voice on top of the first.
    EXPECT_EQ(audio.Backend().VoicesInUse(), 1);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereThePlayStartsAndStopRewinds) {
    AudioSourceCore source;
    source.SetClip(OneSecond());
    // The source remembers the time by itself; no voice is taken for it.
    source.SetTime(0.5f);
    EXPECT_EQ(source.Time(), 0.5f);
    EXPECT_EQ(source.Voice(), kNoVoice);
    source.Play();
    EXPECT_EQ(source.Time(), 0.5f);
    Frame();
    Frame();
    EXPECT_EQ(source.Time(), 0.75f);
    source.SetTime(0.125f);  // moves a playing source
    EXPECT_EQ(source.Time(), 0.125f);
    source.Stop();
    EXPECT_EQ(source.Time(), 0.0f);
    // Stop has also discarded the earlier start time, so this play begins at 0.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    // Times outside the clip start from 0; negative and NaN times are 0.
    source.Stop();
    source.SetTime(-3.0f);
    EXPECT_EQ(source.Time(), 0.0f);
    // 7 s lies past the one-second clip, and the play falls back to the beginning instead of
    // ending at once.
    source.SetTime(7.0f);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsIgnoredAndSettingTheClipStops) {
    AudioSourceCore source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Counting back-end calls shows that Play gives up before it asks for a voice.
    EXPECT_EQ(audio.Backend().Calls().size(), 0u);

    source.SetClip(OneSecond());
    source.Play();
    Frame();
    Frame();
    // The new clip is as long as the old one, so the time of 0 comes from the stop and not from a
    // range check.
    source.SetClip(AudioClip::Metadata("other", 8000, 1, 8000));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(audio.Backend().VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, IdleSourcesHoldNoVoiceAndExhaustionIsLoggedOnce) {
    std::vector<std::unique_ptr<AudioSourceCore>> idle(300);
    for (auto& s : idle) {
        s = std::make_unique<AudioSourceCore>();
        s->SetClip(OneSecond());
    }
    Frame();
    EXPECT_EQ(audio.Backend().VoicesInUse(), 0);

    engine::testing::ScopedLogCapture log;
    // Once-only keys are remembered across tests, so without the reset an earlier test could have
    // used up the warning.
    Log::ResetOnce();
    // Sources 0 and 1 take both voices; 2 and 3 fail, and the two failures together write one
    // warning.
    audio.Backend().SetVoiceLimit(2);
    for (int i = 0; i < 4; ++i) idle[static_cast<size_t>(i)]->Play();
    EXPECT_TRUE(idle[1]->IsPlaying());
    EXPECT_FALSE(idle[2]->IsPlaying());
    EXPECT_FALSE(idle[3]->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // A stopped source frees its voice for the next.
    idle[0]->Stop();
    idle[2]->Play();
    EXPECT_TRUE(idle[2]->IsPlaying());
    // Destroying a bound source gives its voice back.
    idle[1].reset();
    // Source 0 was stopped and 1 destroyed, which leaves the voice of 2.
    EXPECT_EQ(audio.Backend().VoicesInUse(), 1);
    // The update must no longer visit the destroyed source.
    Frame();
}

TEST_F(AudioSourceTest, BackEndHearsClampedVolumeAndPitchTimesTheGroupPath) {
    AudioMixer mixer = AudioMixer::Create("mixer");
    AudioMixerGroup music = mixer.AddGroup("Music", mixer.Master(), -6.0f, 0.5f);
    mixer.ExposeParameter("MusicVolume", music, MixerProperty::Volume);

    AudioSourceCore source;
    source.SetClip(OneSecond());
    // Looping keeps the voice that spy refers to: at pitch 127.5 a frame covers about 32 s, far
    // past the end of the clip.
    source.SetLoop(true);
    source.SetOutputGroup(music);
    source.SetVolume(2.0f);
    source.SetPitch(-1.0f);
    source.Play();
    EXPECT_EQ(source.Volume(), 2.0f);  // kept as set
    EXPECT_EQ(source.Pitch(), -1.0f);
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    // Volume 2 is clamped to 1 before the group's -6 dB applies: 10^(-6 / 20) = 0.501187.
    EXPECT_NEAR(spy->settings.gain, 0.501187f, 1e-5f);
    // The source's pitch is raised to 0.001 first and then multiplied by the group's 0.5, so the
    // product may lie below that floor.
    EXPECT_FLOAT_EQ(spy->settings.pitch, 0.0005f);
    EXPECT_EQ(spy->settings.group, music);

    source.SetPitch(1000.0f);
    source.SetVolume(0.5f);
    mixer.SetParameter("MusicVolume", -144.0f);
    Frame();
    EXPECT_EQ(spy->settings.gain, 0.0f);
    // The upper clamp works the same way: 1000 becomes 255, and 255 * 0.5 = 127.5.
    EXPECT_FLOAT_EQ(spy->settings.pitch, 127.5f);
    mixer.SetParameter("MusicVolume", 0.0f);
    Frame();
    // The set parameter replaces the -6 dB the group was created with, leaving the source's own
    // 0.5.
    EXPECT_EQ(spy->settings.gain, 0.5f);

    // A group pitch that would stop or reverse the voice is held at the floor.
    mixer.ExposeParameter("MusicPitch", music, MixerProperty::Pitch);
    mixer.SetParameter("MusicPitch", -2.0f);
    source.SetPitch(1.0f);
    Frame();
    EXPECT_EQ(spy->settings.pitch, 0.001f);
}

TEST_F(AudioSourceTest, SpatialSettingsPoseAndListenerReachTheBackEnd) {
    struct Listener : AudioListenerTarget {
        // The position is written inside the callback, so finding it in the back-end shows that
        // the update calls the listener before passing it on.
        void SyncListener() override { listenerPosition = Vec3{1, 2, 3}; }
    } listener;
    // Registration goes by address and this listener is a local, so it has to be unregistered
    // before the test returns.
    Audio::RegisterListener(&listener);
    Audio::SetListenerVolume(0.25f);

    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.Play();
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    EXPECT_FALSE(spy->settings.spatial);

    source.SetSpatialBlend(1.0f);
    source.SetPosition({4, 5, 6});
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(20.0f);
    Frame();
    EXPECT_TRUE(spy->settings.spatial);
    EXPECT_EQ(spy->settings.position, (Vec3{4, 5, 6}));
    EXPECT_EQ(spy->settings.minDistance, 2.0f);
    EXPECT_EQ(spy->settings.maxDistance, 20.0f);
    EXPECT_EQ(audio.Backend().Listener().position, (Vec3{1, 2, 3}));
    EXPECT_EQ(audio.Backend().Listener().volume, 0.25f);
    Audio::UnregisterListener(&listener);
}

TEST_F(AudioSourceTest, FiltersOnTheSourceReachTheBackEndAsAPlan) {
    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.MutableFilters().lowPass = LowPassSettings{};
    source.MutableFilters().reverb = ReverbSettings{};
    source.Play();
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->settings.efx.direct.type, EfxFilterType::LowPass);
    ASSERT_EQ(spy->settings.efx.sendCount, 1);
    EXPECT_EQ(spy->settings.efx.sends[0].type, EfxEffectType::Reverb);

    // Filters may change during playback; the next update resolves the plan anew from the current
    // chain.
    source.MutableFilters().reverb.reset();
    source.MutableFilters().lowPass->cutoffFrequency = 20000.0f;
    Frame();
    EXPECT_EQ(spy->settings.efx.sendCount, 0);
    EXPECT_EQ(spy->settings.efx.direct.gainHF, 1.0f);

    // The filter settings travel beside the plan with their values as set.
    EXPECT_EQ(spy->settings.filters.lowPass->cutoffFrequency, 20000.0f);

    // Fewer sends from the back-end drop the first effects.
    engine::testing::ScopedLogCapture log;  // the default chorus delay is clamped
    audio.Backend().SetMaxSends(1);
    source.MutableFilters().echo = EchoSettings{};
    source.MutableFilters().chorus = ChorusSettings{};
    Frame();
    ASSERT_EQ(spy->settings.efx.sendCount, 1);
    // Chorus comes ahead of echo in the plan, so with one send it is the echo that remains.
    EXPECT_EQ(spy->settings.efx.sends[0].type, EfxEffectType::Echo);
}

TEST(AudioBackendChoice, TheDeviceBackEndFallsBackToNullWithOneWarning) {
    engine::testing::ScopedLogCapture log;
    Audio::Initialize(AudioBackendKind::Device);
    const std::string name = Audio::Backend().Name();
    // Which branch runs depends on the machine, and both outcomes pass.
    if (name == "null") {
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    } else {
        EXPECT_EQ(name, "openal");
    }
    // Either way sources work.
    AudioSourceCore source;
    source.SetClip(OneSecond());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Stopping before the back-end is exchanged returns the voice to the one that gave it. The
    // source object itself outlives Shutdown.
    source.Stop();
    Audio::Initialize(AudioBackendKind::Null);
    EXPECT_STREQ(Audio::Backend().Name(), "null");
    Audio::Shutdown();
}
