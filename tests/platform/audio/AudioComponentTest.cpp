/*
 * Drives audio sources, filters and listeners attached to scene objects through a simulated frame
 * loop and checks what arrives at a null audio back-end. Tests change a component, step a frame,
 * then read the voice's settings through a spy or the back-end's listener. Changes made while a
 * source plays are checked after a frame, so the step between change and check matters.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioFilter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/testing.h"

using namespace engine;

namespace {

class AudioComponents : public ::testing::Test {
protected:
    // Steps are an eighth of a second, which a float holds exactly, so the tests can compare times
    // with plain equality.
    void Frame() { h.Frame({.unscaled = 0.125}); }

    // Members are destroyed in reverse order, so the null audio goes away before the harness.
    engine::testing::Harness h;
    engine::testing::ScopedNullAudio audio;
    AudioClipPtr half = AudioClip::Metadata("half", 4000, 1, 8000);  // 0.5 s
};

}  // namespace

TEST_F(AudioComponents, ASourceOnAnObjectPlaysOutOnTheFrameLoopAndFollowsItsTransform) {
    auto& object = SceneObject::Create("Speaker");
    auto& source = object.Add<AudioSource>();
    source.SetClip(half);
    source.SetSpatialBlend(1.0f);
    object.GetTransform().SetPosition({1, 2, 3});
    source.Play();
    // The spy is fetched once and read again after later frames, so it has to follow the live
    // voice.
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->settings.position, (Vec3{1, 2, 3}));

    Frame();  // the frame it started in
    object.GetTransform().SetPosition({4, 5, 6});
    Frame();
    EXPECT_EQ(source.Time(), 0.125f);
    EXPECT_EQ(spy->settings.position, (Vec3{4, 5, 6}));
    // The starting frame adds no time and the second brings it to 0.125 s; three more reach 0.5 s,
    // the clip's end, and free the voice.
    h.Run(3, {.unscaled = 0.125});
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.Backend().VoicesInUse(), 0);
}

TEST_F(AudioComponents, DeactivatingOrDestroyingStopsAndADisabledSourceDoesNotPlay) {
    auto& object = SceneObject::Create("Speaker");
    auto& source = object.Add<AudioSource>();
    source.SetClip(half);
    source.SetLoop(true);
    source.Play();
    Frame();
    // A second frame moves the time off zero, so the zero read after deactivation shows a real
    // rewind.
    Frame();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    {
        engine::testing::ScopedLogCapture log;
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    object.SetActive(true);
    EXPECT_FALSE(source.IsPlaying());  // nothing resumes by itself
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The source is looping and would not end by itself, so the released voice and binding come
    // from the destruction.
    Destroy(&object);
    Frame();
    EXPECT_EQ(audio.Backend().VoicesInUse(), 0);
    EXPECT_EQ(Audio::BoundSourceCount(), 0);
}

TEST_F(AudioComponents, EnabledFilterComponentsOnTheObjectShapeItsSource) {
    auto& object = SceneObject::Create("Speaker");
    auto& source = object.Add<AudioSource>();
    auto& lowPass = object.Add<AudioLowPassFilter>();
    auto& reverb = object.Add<AudioReverbFilter>();
    reverb.SetEnabled(false);
    source.SetClip(half);
    source.SetLoop(true);
    source.Play();
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->settings.efx.direct.type, EfxFilterType::LowPass);
    EXPECT_EQ(spy->settings.efx.sendCount, 0);

    lowPass.SetCutoffFrequency(10000.0f);
    reverb.SetEnabled(true);
    reverb.SetPreset(ReverbPreset::Cave);
    Frame();
    // The new cutoff and the enabled reverb are picked up by the frame, without calling Play
    // again.
    EXPECT_EQ(spy->settings.filters.lowPass->cutoffFrequency, 10000.0f);
    EXPECT_EQ(spy->settings.efx.direct.gainHF, 1.0f);
    ASSERT_EQ(spy->settings.efx.sendCount, 1);
    EXPECT_EQ(spy->settings.efx.sends[0].reverb, ReverbPresetProperties(ReverbPreset::Cave));

    lowPass.SetEnabled(false);
    Frame();
    EXPECT_EQ(spy->settings.efx.direct.type, EfxFilterType::None);
    EXPECT_FALSE(spy->settings.filters.lowPass);
    // A filter on another object does nothing here.
    SceneObject::Create("Elsewhere").Add<AudioEchoFilter>();
    Frame();
    EXPECT_FALSE(spy->settings.filters.echo);
}

TEST_F(AudioComponents, TheLatestEnabledListenerIsHeardFrom) {
    auto& first = SceneObject::Create("Camera");
    first.GetTransform().SetPosition({1, 0, 0});
    first.Add<AudioListener>();
    auto& second = SceneObject::Create("Other Camera");
    second.GetTransform().SetPosition({0, 0, 9});
    second.Add<AudioListener>();
    AudioListener::SetVolume(0.5f);
    Frame();
    EXPECT_EQ(audio.Backend().Listener().position, (Vec3{0, 0, 9}));
    EXPECT_EQ(audio.Backend().Listener().volume, 0.5f);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    // With the later listener's object inactive, hearing falls back to the earlier one, whose
    // unrotated transform faces +Z.
    second.SetActive(false);
    Frame();
    EXPECT_EQ(audio.Backend().Listener().position, (Vec3{1, 0, 0}));
    EXPECT_EQ(audio.Backend().Listener().forward, (Vec3{0, 0, 1}));
}

TEST_F(AudioComponents, TheSpectrumGivesTheValuesPutIn) {
    // Filled with nines so that a zero afterwards shows the call wrote to the bin.
    float bins[4] = {9, 9, 9, 9};
    AudioListener::GetSpectrumData(bins, 0, AudioListener::SpectrumWindow::Hamming);
    EXPECT_EQ(bins[0], 0.0f);
    Audio::SetOutputSpectrum({0.5f, 0.25f});
    AudioListener::GetSpectrumData(bins, 0, AudioListener::SpectrumWindow::Hamming);
    EXPECT_EQ(bins[0], 0.5f);
    EXPECT_EQ(bins[1], 0.25f);
    // Only two values were supplied; bins past them are set to zero.
    EXPECT_EQ(bins[3], 0.0f);
    engine::testing::ResetAll();
    AudioListener::GetSpectrumData(bins, 0, AudioListener::SpectrumWindow::Hamming);
    EXPECT_EQ(bins[0], 0.0f);
}
