// Playing banks: cooldowns, what Fetch sets on the instance, filters on the sound's object,
// and play through the base bank type.
#include <gtest/gtest.h>

#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/AudioFilter.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBankExtenstions.h"

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// Plays banks through the typed and the base Play functions, or fetches from them directly, and
// examines the instance that comes out. The fixture supplies one effect bank and one impact bank
// with a clip each, so a test changes just the settings it is about. Play can return an empty
// reference, while a plain Fetch hands out an instance that has not been started. At() steps by
// the difference to the present time, so the times within a test have to rise.
class PlayBank : public SoundTest {
protected:
    PlayBank() {
        effect = MakeBank<EffectSoundBank>("Shot");
        effect->SetClips({TestClip("Bang", 1.0f)});
        impact = MakeBank<ImpactSoundBank>("Hit");
        impact->SetClips({TestClip("Thud", 1.0f)});
    }
    // Moves unscaled time to `t` with one frame.
    void At(double t) { Frame(t - engine::Time::UnscaledNowDouble()); }

    engine::Ref<EffectSoundBank> effect;
    engine::Ref<ImpactSoundBank> impact;
};

TEST_F(PlayBank, ACooldownAllowsAPlayOnlyOnceStrictlyMoreThanItHasPassed) {
    effect->SetCooldown(0.5f);
    At(10.0);
    ASSERT_TRUE(EffectSoundBankExtenstions::Play(effect));
    EXPECT_FLOAT_EQ(effect->LastPlayedTime(), 10.0f);
    At(10.4);
    EXPECT_FALSE(EffectSoundBankExtenstions::Play(effect, engine::Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(effect->LastPlayedTime(), 10.0f);
    At(10.5);
    EXPECT_FALSE(EffectSoundBankExtenstions::Play(effect));
    At(10.6);
    auto played = EffectSoundBankExtenstions::Play(effect);
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(effect->LastPlayedTime(), 10.6f);
    EXPECT_EQ(effect->LastPlayedSound(), played);
}

TEST_F(PlayBank, WithoutACooldownPlaysRepeatInOneFrameExceptTwoDimensionalImpacts) {
    At(1.0);
    EXPECT_TRUE(EffectSoundBankExtenstions::Play(effect));
    EXPECT_TRUE(EffectSoundBankExtenstions::Play(effect));

    EXPECT_TRUE(ImpactSoundBankExtenstions::Play(impact, engine::Vec3{}, 3.0f));
    EXPECT_TRUE(ImpactSoundBankExtenstions::Play(impact, engine::Vec3{}, 3.0f));
    // The two-dimensional form wants time to have passed since the bank's last play, even with no
    // cooldown set. The placed plays just above count as such, so it is refused at the same
    // moment.
    EXPECT_FALSE(ImpactSoundBankExtenstions::Play(impact, 3.0f));  // already played at this time
    // Moving the clock on frees the form for one play; the second in the same frame is refused
    // again.
    Frame();
    EXPECT_TRUE(ImpactSoundBankExtenstions::Play(impact, 3.0f));
    EXPECT_FALSE(ImpactSoundBankExtenstions::Play(impact, 3.0f));
}

TEST_F(PlayBank, AnAbsentOrDestroyedBankPlaysNothing) {
    EXPECT_FALSE(EffectSoundBankExtenstions::Play(engine::Ref<EffectSoundBank>{}));
    EXPECT_FALSE(SoundBankExtenstions::Play(engine::Ref<SoundBank>{}, engine::Vec3{}));
    // This destroys the bank while `effect` still refers to it, so Play meets a dead reference
    // here and a null one above, and must treat both as absent.
    engine::Assets::Reset();
    EXPECT_FALSE(EffectSoundBankExtenstions::Play(effect));
}

TEST_F(PlayBank, FetchSetsTheInstanceUpFromTheBankDrawingClipVolumeThenPitch) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto sfx = mixer.AddGroup("SFX", mixer.Master());
    effect->SetClips({TestClip("A", 1.0f), TestClip("B", 1.0f)});
    effect->SetVolumeRange({0.0f, 1.0f});
    effect->SetPitchRange({1.0f, 3.0f});
    effect->SetRolloffDistance({-2.0f, 40.0f});
    effect->SetOutputMixer(sfx);

    engine::testing::ScopedRandomScript random;
    // Consumed in order: index 1 picks clip B, 0.25 in the range 0 to 1 gives volume 0.25, and 0.5
    // in the range 1 to 3 gives pitch 1 + 0.5 * 2 = 2. Were volume and pitch drawn the other way
    // round, they would be 0.5 and 1.5.
    random.Int(1).Value(0.25f).Value(0.5f);
    auto sound = EffectSoundBankExtenstions::Play(effect, engine::Vec3{0, 0, 5});
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Owner().Name(), "Shot");
    EXPECT_EQ(sound->Clip()->Name(), "B");
    EXPECT_FLOAT_EQ(sound->BaseVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->BasePitch(), 2.0f);
    // The negative minimum of -2 reaches the instance as 0, while the maximum passes unchanged.
    EXPECT_EQ(sound->RolloffDistance().Min(), 0.0f);
    EXPECT_EQ(sound->RolloffDistance().Max(), 40.0f);
    EXPECT_EQ(sound->AudioSource()->OutputGroup(), sfx);
    EXPECT_EQ(sound->MixerGroup(), sfx);
    // Nothing left over shows that clip, volume and pitch each took their draw.
    EXPECT_EQ(random.Remaining(), 0u);

    // A negative velocity becomes 0, and so does the lower end of the range -1 to 4 set next.
    // Fetch is called directly, so the state stays Fetched.
    auto hit = engine::RefCast<ImpactSoundInstance>(impact->Fetch(*RuntimeSoundPool::Instance(), -3.0f));
    EXPECT_EQ(hit->ImpactVelocity(), 0.0f);
    impact->SetVelocityRange({-1.0f, 4.0f});
    hit = impact->Fetch(*RuntimeSoundPool::Instance(), 2.0f);
    EXPECT_EQ(hit->VelocityRange().Min(), 0.0f);
    EXPECT_EQ(hit->VelocityRange().Max(), 4.0f);
    EXPECT_FLOAT_EQ(hit->ImpactVelocity(), 2.0f);
    EXPECT_EQ(hit->CurrentState(), SoundInstance::State::Fetched);
}

TEST_F(PlayBank, TheEnabledFiltersJoinInTheirFixedOrder) {
    effect->ReverbFilter() = ReverbSoundBankFilter(engine::ReverbPreset::Hallway);
    effect->LowPassFilter() = LowPassSoundBankFilter(2000, 1.0f);
    auto sound = EffectSoundBankExtenstions::Play(effect);
    ASSERT_EQ(sound->Filters().size(), 2u);
    // Low-pass comes first although reverb was enabled first. The addresses match the bank's own
    // filters, so the sound refers to them and holds no copies.
    EXPECT_EQ(sound->Filters()[0].get(), &effect->LowPassFilter());
    EXPECT_EQ(sound->Filters()[1].get(), &effect->ReverbFilter());
}

TEST_F(PlayBank, ComponentFiltersReachEverySourceOfTheBankAndLeaveWithTheirInstance) {
    effect->LowPassFilter() = LowPassSoundBankFilter(3000, 1.5f);
    auto one = EffectSoundBankExtenstions::Play(effect);
    auto two = EffectSoundBankExtenstions::Play(effect);
    one->SetLooping(true);
    two->SetLooping(true);
    // A source gets its voice during a frame, not in Play, so there are no voice settings to read
    // before this.
    Frame();
    for (auto* s : {one.TryGet(), two.TryGet()}) {
        const auto* voice = audio.Spy(*s->AudioSource());
        ASSERT_NE(voice, nullptr);
        ASSERT_TRUE(voice->settings.filters.lowPass.has_value());
        EXPECT_EQ(voice->settings.filters.lowPass->cutoffFrequency, 3000.0f);
        EXPECT_EQ(voice->settings.efx.direct.type, engine::EfxFilterType::LowPass);
    }

    // Changing the bank's filter is enough: the next frame carries the new cutoff to both playing
    // voices, with no call on the instances.
    effect->LowPassFilter().cutoffFrequency = 500;
    Frame();
    EXPECT_EQ(audio.Spy(*one->AudioSource())->settings.filters.lowPass->cutoffFrequency, 500.0f);
    EXPECT_EQ(audio.Spy(*two->AudioSource())->settings.filters.lowPass->cutoffFrequency, 500.0f);

    one->StopAndDestroy();
    EXPECT_FALSE(one->Owner().Get<engine::AudioLowPassFilter>()->IsEnabled());
    EXPECT_TRUE(two->Owner().Get<engine::AudioLowPassFilter>()->IsEnabled());
    // The stopped instance's component has to leave the filter's list, here from two to one.
    // Otherwise the bank would go on steering an object that is back in the pool.
    EXPECT_EQ(effect->LowPassFilter().FilterComponents().size(), 1u);
}

TEST_F(PlayBank, TheBaseFormTriesEachKindAndAnImpactPlaysSilently) {
    engine::Ref<SoundBank> any = effect;
    auto sound = SoundBankExtenstions::Play(any);
    ASSERT_TRUE(sound);
    EXPECT_EQ(typeid(*sound), typeid(EffectSoundInstance));

    // The play above already counts as the last one, so the new cooldown refuses the next play at
    // once.
    effect->SetCooldown(5.0f);
    EXPECT_FALSE(SoundBankExtenstions::Play(any));

    // The base form takes no impact velocity, and the sound comes back at volume 0. A reference
    // that is not empty therefore does not mean something can be heard.
    auto hit = SoundBankExtenstions::Play(engine::Ref<SoundBank>(impact), engine::Vec3{});
    ASSERT_TRUE(hit);
    EXPECT_EQ(typeid(*hit), typeid(ImpactSoundInstance));
    EXPECT_EQ(engine::RefCast<ImpactSoundInstance>(hit)->GetCurrentVolume(), 0.0f);
}

TEST_F(PlayBank, ClipOrBankFetchesAClipBareOrTheNestedBanksOwnSound) {
    // The flag selects what the slot holds: false for a clip, true for a bank. A bare clip is
    // given an effect instance.
    ClipOrBank clip(false);
    clip.SetClip(TestClip("Drip", 1.0f));
    auto bare = engine::RefCast<EffectSoundInstance>(clip.Fetch(*RuntimeSoundPool::Instance()));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Clip()->Name(), "Drip");
    EXPECT_EQ(bare->Owner().Name(), "EffectSoundInstance");  // not named after any bank

    ClipOrBank nested(true);
    nested.SetBank(impact);
    auto fromBank = nested.Fetch(*RuntimeSoundPool::Instance());
    ASSERT_TRUE(fromBank);
    EXPECT_EQ(typeid(*fromBank), typeid(ImpactSoundInstance));
    EXPECT_EQ(fromBank->Owner().Name(), "Hit");

    // A bank slot with no bank set yields an empty reference, not an error, so callers have to
    // check the result.
    EXPECT_FALSE(ClipOrBank(true).Fetch(*RuntimeSoundPool::Instance()));
}

// A bank kind the slot does not know.
class OtherBank : public EffectSoundBank {
    // OtherBank is an EffectSoundBank by inheritance, yet the slot refuses it, so deriving from a
    // known kind is not enough. The string given here is the name the error message quotes.
    ENGINE_TYPE_NO_MEMBERS(OtherBank, EffectSoundBank, "Tests.OtherBank");
};

TEST_F(PlayBank, ClipOrBankRefusesBankKindsItDoesNotKnow) {
    ClipOrBank nested(true);
    nested.SetBank(MakeBank<OtherBank>());
    try {
        nested.Fetch(*RuntimeSoundPool::Instance());
        // Reached when Fetch returns normally. FAIL() records the failure and returns from the
        // test; it does not throw, so the handler below plays no part.
        FAIL() << "no error";
    } catch (const engine::NotImplemented& e) {
        EXPECT_STREQ(e.what(), "SoundBank type not implemented: Tests.OtherBank");
    }
}

}  // namespace
}  // namespace SoundManager
