// Frames with playing composite sounds allocate nothing once they have settled.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CompositeSoundTestSupport.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace SoundManager {
namespace {

using testing::ClipEntry;
using testing::CompositeSoundTest;
using testing::TestClip;

// Lets four sounds of each kind run until their buffers have grown to full size, then counts
// allocations over 64 more frames and expects none.
TEST_F(CompositeSoundTest, SettledFramesOfSequencesBlendsAndAmbiencesAllocateNothing) {
    auto blend = MakeBank<BlendSoundBank>("Map");
    blend->SetLayers({ClipEntry<LayerData>(TestClip("Calm", 2.0f)), ClipEntry<LayerData>(TestClip("Tense", 3.0f))});
    blend->LowPassFilter() = LowPassSoundBankFilter(2500, 1.0f);
    auto sequence = MakeBank<SequenceSoundBank>("Tune");
    SectionData intro = ClipEntry<SectionData>(TestClip("Intro", 0.25f));
    intro.Repititions = 2;
    SectionData body = ClipEntry<SectionData>(TestClip("Body", 1.0f));
    // The looping body keeps the sequence going after the two intro passes, so it is still playing
    // at the final check.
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
    // Checked before the measured part, which uses the first sound without a test for null.
    for (const auto& s : sounds) ASSERT_TRUE(s);
    Frames(64);

    // Cleared before counting is switched on, so the warm-up leaves no trace in the total.
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 64; ++frame) {
        // Index 0 is a blend, as each round adds blend, sequence, ambience. Moving its parameter
        // from 0 to 63/64 makes the counted frames do real blending work.
        engine::RefCast<BlendSoundInstance>(sounds[0])->SetBlendParameter(static_cast<float>(frame) / 64.0f);
        audio.Backend().ClearCalls();  // the test back-end's call log keeps its room
        Frame();
    }
    // Switched off before the expectations, whose own allocations must not count.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    for (const auto& s : sounds) EXPECT_TRUE(s->IsPlaying());
}

}  // namespace
}  // namespace SoundManager
