// Frames with many playing sounds allocate nothing once they have settled.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// Counts heap allocations through the shared g_allocations and g_counting while 64 looping sounds
// play. Half use a bank with filters, 16 of them following a moving object and 16 at fixed points;
// the other 32 play plainly. Set-up and a few frames come first, and counting covers just the 32
// frames after them.
TEST_F(SoundTest, ASettledFrameOfSixtyFourPlayingSoundsAllocatesNothing) {
    auto plain = MakeBank<EffectSoundBank>("Plain");
    plain->SetClips({TestClip("Loop A", 2.0f), TestClip("Loop B", 3.0f)});
    auto shaped = MakeBank<EffectSoundBank>("Shaped");
    shaped->SetClips({TestClip("Loop C", 2.0f)});
    shaped->LowPassFilter() = LowPassSoundBankFilter(2500, 1.0f);
    shaped->StartFadeFilter() = StartFadeSoundBankFilter(1.0f, 0.0f, 0.0f, 1.0f);
    shaped->VolumeCurveFilter() = VolumeCurveSoundBankFilter(engine::Curve::Linear(0, 1, 1, 0.5f));

    std::vector<engine::SceneObject*> movers;
    for (int i = 0; i < 8; ++i) movers.push_back(&engine::SceneObject::Create("Mover"));
    for (int i = 0; i < 64; ++i) {
        engine::Ref<EffectSoundInstance> s;
        if (i % 4 == 0)
            s = EffectSoundBankExtenstions::Play(shaped, engine::Ref<engine::Transform>(&movers[i % 8]->GetTransform()));
        else if (i % 4 == 1)
            s = EffectSoundBankExtenstions::Play(shaped, engine::Vec3{static_cast<float>(i), 0, 0});
        else
            s = EffectSoundBankExtenstions::Play(plain);
        ASSERT_TRUE(s);
        // Looping keeps the 2 and 3 second clips from ending, so all 64 still hold a voice at the
        // last check.
        s->SetLooping(true).FadeIn(0.5f, true);
    }
    // One-time work, such as growing the pool past its stock, must be over before counting starts.
    Frames(8);

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 32; ++frame) {
        for (auto* m : movers) m->GetTransform().SetPosition(m->GetTransform().Position() + engine::Vec3{0, 0, 0.125f});
        Frame();
    }
    // Switched off before the checks, so that nothing they allocate is counted.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(engine::Audio::BoundSourceCount(), 64);
}

}  // namespace
}  // namespace SoundManager
