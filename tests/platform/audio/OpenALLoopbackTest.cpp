// Renders through the real OpenAL mixer into memory. Few, tolerant checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSourceCore.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/testing.h"
#include "platform/core/testing.h"

using namespace engine;

namespace {

constexpr int32_t kRate = 48000;

// The tests render mixed samples from a loopback device and mostly compare levels as ratios to a
// reference measured in the same test. Sources are locals of the test bodies, so they are gone
// before TearDown shuts the audio down.
class OpenALLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = OpenALBackend::OpenLoopback(kRate);
        // A skip here keeps the test body from running with a null device. TearDown still runs, so
        // Shutdown is called without a back-end from this fixture.
        if (!backend) GTEST_SKIP() << "no loopback device";
        // The raw pointer is taken before the move, as Audio owns the back-end afterwards; it may
        // be used until Shutdown.
        device = backend.get();
        Audio::UseBackend(std::move(backend));
    }
    void TearDown() override { Audio::Shutdown(); }

    struct Levels {
        float left = 0, right = 0, both = 0;
    };
    // RMS over 0.1 s, after letting gain and filter ramps settle.
    Levels Measure() {
        // Sends pending source and mixer changes to the device, so callers can change a setting
        // and measure straight away.
        Audio::Update();
        // 4800 stereo frames make 9600 interleaved floats. The second render overwrites the first,
        // so one measurement uses up 0.2 s of sound.
        std::vector<float> buffer(static_cast<size_t>(kRate / 10) * 2);
        device->Render(buffer);
        device->Render(buffer);
        double l = 0.0, r = 0.0;
        for (size_t i = 0; i < buffer.size(); i += 2) {
            l += static_cast<double>(buffer[i]) * static_cast<double>(buffer[i]);
            r += static_cast<double>(buffer[i + 1]) * static_cast<double>(buffer[i + 1]);
        }
        const double frames = static_cast<double>(buffer.size() / 2);
        // Left and right are averaged over the frames, both over twice as many samples, so equal
        // sides give three equal values.
        return {static_cast<float>(std::sqrt(l / frames)), static_cast<float>(std::sqrt(r / frames)),
                static_cast<float>(std::sqrt((l + r) / (2.0 * frames)))};
    }
    float Rms() { return Measure().both; }

    AudioClipPtr Tone(float hz) { return engine::testing::SineClip("tone", 1, kRate, kRate * 2, hz, 0.5f); }

    engine::testing::ManualClock clock;
    OpenALBackend* device = nullptr;
};

}  // namespace

TEST_F(OpenALLoopback, AMutedGroupSilencesAndALowPassCutsHighTones) {
    AudioMixer mixer = AudioMixer::Create("Main");
    AudioMixerGroup sfx = mixer.AddGroup("SFX", mixer.Master());
    mixer.ExposeParameter("SFXVolume", sfx, MixerProperty::Volume);

    AudioSourceCore source;
    source.SetClip(Tone(8000.0f));
    source.SetLoop(true);
    source.SetOutputGroup(sfx);
    source.Play();
    // The later checks are ratios to this open level, so they don't depend on the mixer's absolute
    // output level.
    const float open = Rms();
    EXPECT_GT(open, 0.05f);

    mixer.SetParameter("SFXVolume", -144.0f);
    EXPECT_LT(Rms(), open * 0.01f);
    mixer.SetParameter("SFXVolume", 0.0f);
    EXPECT_NEAR(Rms(), open, open * 0.1f);

    if (!device->HasEffects()) GTEST_SKIP() << "no EFX";
    // At this cutoff r = 10000 / 1000 = 10, a shelf gain of about 0.01. The tone lies below the 10
    // kHz reference and is cut less, so the check allows 0.3.
    source.MutableFilters().lowPass = LowPassSettings{1000.0f, 1.0f};
    EXPECT_LT(Rms(), open * 0.3f);

    // A low tone passes the same filter.
    source.MutableFilters().lowPass.reset();
    source.SetClip(Tone(200.0f));
    // SetClip stopped the source, so it has to be played again.
    source.Play();
    const float low = Rms();
    source.MutableFilters().lowPass = LowPassSettings{1000.0f, 1.0f};
    EXPECT_GT(Rms(), low * 0.7f);
}

TEST_F(OpenALLoopback, TwoDimensionalIgnoresDistanceAndLinearRolloffHalvesHalfway) {
    AudioSourceCore source;
    source.SetClip(Tone(500.0f));
    source.SetLoop(true);
    source.Play();
    const float near2d = Rms();
    source.SetPosition({0, 0, 100});
    EXPECT_NEAR(Rms(), near2d, near2d * 0.05f);

    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(11.0f);
    source.SetPosition({0, 0, 1});
    // Placing a sound can change its level through panning, so the 3D checks take their own
    // reference at the minimum distance.
    const float full = Rms();
    source.SetPosition({0, 0, 6});
    // Linear rolloff gives 1 - (6 - 1) / (11 - 1) = 0.5. Past the maximum distance of 11 the gain
    // is 0, which the position at 20 checks.
    EXPECT_NEAR(Rms() / full, 0.5f, 0.08f);
    source.SetPosition({0, 0, 20});
    EXPECT_LT(Rms(), full * 0.01f);

    // A stereo clip played in 3D is placed too (through its mono down-mix).
    source.SetClip(engine::testing::SineClip("stereo", 2, kRate, kRate * 2, 500.0f, 0.5f));
    source.SetLoop(true);
    source.Play();
    // The source still stands at 20. OpenAL does not place multi-channel buffers, so a clip played
    // as plain stereo would be loud here.
    EXPECT_LT(Rms(), full * 0.01f);
    source.SetPosition({0, 0, 1});
    EXPECT_GT(Rms(), full * 0.5f);
}

TEST_F(OpenALLoopback, PositionsAreHeardInTheGamesLeftHandedFrame) {
    struct Listener : AudioListenerTarget {
    } listener;
    // Turned right, to face +x: +z is now on the left.
    listener.listenerRotation = Quat::FromEuler({0, 90, 0});
    Audio::RegisterListener(&listener);
    AudioSourceCore source;
    source.SetClip(Tone(500.0f));
    source.SetLoop(true);
    source.SetSpatialBlend(1.0f);
    source.SetMaxDistance(100.0f);
    source.SetPosition({0, 0, 5});
    source.Play();
    Levels l = Measure();
    // In a left-handed frame, facing +x puts +z on the left. OpenAL is right-handed and would put
    // the same numbers on the right, so a missing axis flip swaps the channels and fails here.
    EXPECT_GT(l.left, l.right * 2.0f);
    // Straight ahead of the turned listener is +x: both sides alike.
    source.SetPosition({5, 0, 0});
    l = Measure();
    EXPECT_NEAR(l.left, l.right, l.right * 0.1f);
    Audio::UnregisterListener(&listener);
}

TEST_F(OpenALLoopback, SourcesWithTheSameEffectShareOneSlot) {
    if (!device->HasEffects()) GTEST_SKIP() << "no EFX";
    AudioSourceCore a, b;
    for (AudioSourceCore* s : {&a, &b}) {
        s->SetClip(Tone(500.0f));
        s->SetLoop(true);
        s->MutableFilters().echo = EchoSettings{};
        s->Play();
    }
    // Slots are handed out during the update, so the counts are read after one. Two default echoes
    // are equal and need one slot.
    Audio::Update();
    EXPECT_EQ(device->EffectSlotsInUse(), 1);
    // Now the settings differ and b needs a slot of its own; altering the shared one would change
    // the echo of a as well.
    b.MutableFilters().echo->delay = 100.0f;
    Audio::Update();
    EXPECT_EQ(device->EffectSlotsInUse(), 2);
    // a was the last user of its slot, so stopping it must free that slot.
    a.Stop();
    Audio::Update();
    EXPECT_EQ(device->EffectSlotsInUse(), 1);
    b.MutableFilters().echo.reset();
    Audio::Update();
    EXPECT_EQ(device->EffectSlotsInUse(), 0);
}

TEST_F(OpenALLoopback, ReverbLeavesATailAfterTheSoundStops) {
    if (!device->HasEffects()) GTEST_SKIP() << "no EFX";
    AudioSourceCore source;
    // A 0.1 s burst.
    source.SetClip(engine::testing::SineClip("burst", 1, kRate, kRate / 10, 500.0f, 0.5f));
    source.MutableFilters().reverb = ReverbSettings{};
    source.MutableFilters().reverb->preset = ReverbPreset::Hangar;
    source.Play();
    Audio::Update();
    // One buffer holds 0.2 s, twice the burst, so the dry sound ends within the first render and
    // the second overwrites it.
    std::vector<float> buffer(static_cast<size_t>(kRate / 5) * 2);
    device->Render(buffer);  // the burst and its start
    device->Render(buffer);  // 0.2 .. 0.4 s: only the tail
    double sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * static_cast<double>(s);
    EXPECT_GT(std::sqrt(sum / static_cast<double>(buffer.size())), 1e-3);

    // Without the reverb the same window is silent.
    source.MutableFilters().reverb.reset();
    source.Play();
    Audio::Update();
    device->Render(buffer);
    device->Render(buffer);
    sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * static_cast<double>(s);
    // The limit is a tenth of the level demanded with reverb, so one result cannot satisfy both
    // checks.
    EXPECT_LT(std::sqrt(sum / static_cast<double>(buffer.size())), 1e-4);
}
