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

class OpenALLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = OpenALBackend::OpenLoopback(kRate);
        if (!backend) GTEST_SKIP() << "no loopback device";
        device = backend.get();
        Audio::UseBackend(std::move(backend));
    }
    void TearDown() override { Audio::Shutdown(); }

    // RMS of both channels over 0.1 s, after letting gain and filter ramps settle.
    float Rms() {
        Audio::Update();
        std::vector<float> buffer(static_cast<size_t>(kRate / 10) * 2);
        device->Render(buffer);
        device->Render(buffer);
        double sum = 0.0;
        for (float s : buffer) sum += static_cast<double>(s) * static_cast<double>(s);
        return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
    }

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
    const float open = Rms();
    EXPECT_GT(open, 0.05f);

    mixer.SetParameter("SFXVolume", -144.0f);
    EXPECT_LT(Rms(), open * 0.01f);
    mixer.SetParameter("SFXVolume", 0.0f);
    EXPECT_NEAR(Rms(), open, open * 0.1f);

    if (!device->HasEffects()) GTEST_SKIP() << "no EFX";
    source.MutableFilters().lowPass = LowPassSettings{1000.0f, 1.0f};
    EXPECT_LT(Rms(), open * 0.3f);

    // A low tone passes the same filter.
    source.MutableFilters().lowPass.reset();
    source.SetClip(Tone(200.0f));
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
    const float full = Rms();
    source.SetPosition({0, 0, 6});
    EXPECT_NEAR(Rms() / full, 0.5f, 0.08f);
    source.SetPosition({0, 0, 20});
    EXPECT_LT(Rms(), full * 0.01f);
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
    EXPECT_LT(std::sqrt(sum / static_cast<double>(buffer.size())), 1e-4);
}
