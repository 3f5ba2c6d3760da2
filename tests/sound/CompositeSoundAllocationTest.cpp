// Frames with playing composite sounds allocate nothing once they have settled.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CompositeSoundTestSupport.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Counting replacements of the global allocation functions for this test program.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace SoundManager {
namespace {

using testing::ClipEntry;
using testing::CompositeSoundTest;
using testing::TestClip;

TEST_F(CompositeSoundTest, SettledFramesOfSequencesBlendsAndAmbiencesAllocateNothing) {
    auto blend = MakeBank<BlendSoundBank>("Map");
    blend->SetLayers({ClipEntry<LayerData>(TestClip("Calm", 2.0f)), ClipEntry<LayerData>(TestClip("Tense", 3.0f))});
    blend->LowPassFilter() = LowPassSoundBankFilter(2500, 1.0f);
    auto sequence = MakeBank<SequenceSoundBank>("Tune");
    SectionData intro = ClipEntry<SectionData>(TestClip("Intro", 0.25f));
    intro.Repititions = 2;
    SectionData body = ClipEntry<SectionData>(TestClip("Body", 1.0f));
    body.Loop = true;
    body.Delay = -0.125f;
    sequence->SetSections({intro, body});
    auto ambience = MakeBank<AmbienceSoundBank>("Forest");
    LoopData wind = ClipEntry<LoopData>(TestClip("Wind", 1.5f));
    wind.VolumeVariationRange = {0.2f, 0.8f};
    EffectData bird = ClipEntry<EffectData>(TestClip("Bird", 0.125f));
    bird.Cooldown = {0.25f, 0.25f};  // a fixed rhythm, so the peak of playing birds is reached early
    ambience->SetLoops({wind});
    ambience->SetEffects({bird});

    std::vector<engine::Ref<SoundInstance>> sounds;
    for (int i = 0; i < 4; ++i) {
        sounds.push_back(BlendSoundBankExtenstions::Play(blend));
        sounds.push_back(SequenceSoundBankExtenstions::Play(sequence, engine::Vec3{static_cast<float>(i), 0, 0}));
        sounds.push_back(AmbienceSoundBankExtenstions::Play(ambience, engine::Vec3{0, 0, static_cast<float>(i)}));
    }
    for (const auto& s : sounds) ASSERT_TRUE(s);
    Frames(64);

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 64; ++frame) {
        engine::RefCast<BlendSoundInstance>(sounds[0])->SetBlendParameter(static_cast<float>(frame) / 64.0f);
        audio.Backend().ClearCalls();  // the test back-end's call log keeps its room
        Frame();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    for (const auto& s : sounds) EXPECT_TRUE(s->IsPlaying());
}

}  // namespace
}  // namespace SoundManager
