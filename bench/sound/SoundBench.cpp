// 64 looping sounds updated per frame through their instances (fades, filters, the volume
// curve, following targets) against the obvious alternative: one component that sets the
// volume and pitch of 64 bare audio sources itself. Both run whole frames, audio update
// included; prints the time ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/testing.h"
#include "platform/scene/testing.h"
#include "sound/SoundBankExtenstions.h"

namespace {

constexpr int kCount = 64;
constexpr double kStep = 1.0 / 64.0;

engine::AudioClipPtr Clip(const char* name) { return engine::AudioClip::Metadata(name, 64 * 4, 1, 64); }

// The hand-written player: volume and pitch pushed straight to its sources every frame.
class BareSounds : public engine::Behaviour {
public:
    std::vector<engine::AudioSource*> sources;

protected:
    void OnLateFrame() override {
        // Even sources get volume 0.5 and odd ones 0.75. The values do not change between frames,
        // yet they are written again, because the setter calls are part of the work being
        // measured.
        for (size_t i = 0; i < sources.size(); ++i) {
            sources[i]->SetVolume(0.5f + 0.25f * static_cast<float>(i % 2));
            sources[i]->SetPitch(1.0f);
        }
    }
};

// Holds the scene of one side for the length of a benchmark function. Members are destroyed in
// reverse order, so the bank references go before the audio and the harness declared above them.
struct World {
    engine::testing::Harness harness;
    engine::testing::ScopedNullAudio audio;
    engine::Ref<SoundManager::EffectSoundBank> plain, shaped;
    std::vector<engine::SceneObject*> movers;
    BareSounds* bare = nullptr;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) harness.Frame({.unscaled = kStep, .fixedSteps = 0});
    }

    void StartInstances() {
        plain = engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>("Plain");
        plain->SetClips({Clip("A"), Clip("B")});
        shaped = engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>("Shaped");
        shaped->SetClips({Clip("C")});
        shaped->LowPassFilter() = SoundManager::LowPassSoundBankFilter(2500, 1.0f);
        shaped->StartFadeFilter() = SoundManager::StartFadeSoundBankFilter(1.0f, 0.0f, 0.0f, 1.0f);
        for (int i = 0; i < 8; ++i) movers.push_back(&engine::SceneObject::Create("Mover"));
        for (int i = 0; i < kCount; ++i) {
            // Indices 0, 4, 8 and so on play the shaped bank with a mover's transform, which makes
            // 16 shaped sounds and 48 plain ones.
            engine::Ref<SoundManager::EffectSoundInstance> s =
                i % 4 == 0 ? SoundManager::EffectSoundBankExtenstions::Play(
                                 shaped, engine::Ref<engine::Transform>(&movers[static_cast<size_t>(i % 8)]->GetTransform()))
                           : SoundManager::EffectSoundBankExtenstions::Play(plain);
            // Looping keeps a sound from running out, however many iterations the library chooses.
            s->SetLooping(true).FadeIn(0.5f, true);
        }
        // These frames run before the timed loop, so starting the sounds does not fall into the
        // first measured iteration.
        Frames(4);
    }

    void StartBare() {
        auto& owner = engine::SceneObject::Create("Player");
        bare = &owner.Add<BareSounds>();
        // Makes as many sources as StartInstances makes sounds, so the ratio compares equal
        // counts. A source's place in the list decides its volume.
        for (int i = 0; i < kCount; ++i) {
            auto& o = engine::SceneObject::Create("Source");
            auto& s = o.Add<engine::AudioSource>();
            s.SetClip(i % 2 ? Clip("A") : Clip("B"));
            s.SetLoop(true);
            s.Play();
            bare->sources.push_back(&s);
        }
        Frames(4);
    }
};

void SoundInstances(benchmark::State& state) {
    World w;
    w.StartInstances();
    // One iteration is one whole frame. The world is built before the loop and torn down after it,
    // so neither is timed.
    for (auto _ : state) {
        w.Frames(1);
        benchmark::ClobberMemory();
    }
}

void BareSources(benchmark::State& state) {
    World w;
    w.StartBare();
    for (auto _ : state) {
        w.Frames(1);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(SoundInstances);
BENCHMARK(BareSources);

}  // namespace

void bench::PrintRatios(const Times& times) {
    // The strings must match the registered function names; otherwise no time is found and nothing
    // is printed.
    if (const auto r = Ratio(times.Best("SoundInstances"), times.Best("BareSources")))
        std::printf("\nratio sound instances / bare sources, %d playing sounds per frame: %.2f\n", kCount, *r);
}
