// Bank defaults from the settings asset, and the component that plays a bank when it starts.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "framework/math/MathUtilsScalar.h"
#include "platform/core/testing.h"
#include "platform/scene/SceneObject.h"
#include "sound/PlaySoundOnStart.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundManagerSettings.h"

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// The JSON is registered under this path, and the test without an asset looks for the same text in
// the logged error.
constexpr const char* kSettingsPath = "Assets/Resources/Sound Manager Settings.asset";

// Only the impact bank has an entry in the JSON, so one asset covers both cases: an effect bank
// that gets the settings' built-in values and an impact bank that gets the listed ones.
TEST_F(SoundTest, BanksTakeTheirDefaultsFromTheSettingsAsset) {
    engine::Assets::AddFile(kSettingsPath,
                            R"({"type":"SoundManager.SoundManagerSettings","fields":{
                                 "_impactBank":{"VelocityRange":{"_min":1,"_max":9},"Cooldown":0.25,
                                                "ClipSelection":"LoopingSequence"}}})");
    auto effect = MakeBank<EffectSoundBank>();
    // The setters move volume, rolloff, cooldown and clip selection away from the expected
    // defaults, so the checks below pass only if ApplyDefaultValues() overwrites them.
    effect->SetVolumeRange({0.1f, 0.9f});
    effect->SetRolloffDistance({3.0f, 300.0f});
    effect->SetCooldown(2.0f);
    effect->SetClipSelection(ClipSelectionMode::Shuffle);
    effect->SetClips({TestClip("Kept", 1.0f)});
    effect->ApplyDefaultValues();
    EXPECT_EQ(effect->VolumeRange().Min(), 0.5f);
    EXPECT_EQ(effect->VolumeRange().Max(), 0.5f);
    EXPECT_EQ(effect->PitchRange().Min(), 1.0f);
    EXPECT_EQ(effect->RolloffDistance().Min(), 1.0f);
    EXPECT_EQ(effect->RolloffDistance().Max(), 10.0f);
    EXPECT_EQ(effect->Cooldown(), 0.0f);
    EXPECT_EQ(effect->ClipSelection(), ClipSelectionMode::Random);
    ASSERT_EQ(effect->Clips().size(), 1u);  // clips are not defaults

    // Here the expected values are those of the JSON: velocity 1 to 9, cooldown 0.25 and
    // LoopingSequence.
    auto impact = MakeBank<ImpactSoundBank>();
    impact->ApplyDefaultValues();
    EXPECT_EQ(impact->VelocityRange().Min(), 1.0f);
    EXPECT_EQ(impact->VelocityRange().Max(), 9.0f);
    EXPECT_EQ(impact->Cooldown(), 0.25f);
    EXPECT_EQ(impact->ClipSelection(), ClipSelectionMode::LoopingSequence);

    // A fresh bank carries its own rolloff, not the settings' one.
    EXPECT_EQ(MakeBank<EffectSoundBank>()->RolloffDistance().Max(), 100.0f);
}

TEST_F(SoundTest, WithoutASettingsAssetABankKeepsItsValuesAndTheErrorIsLogged) {
    // The capture has to be alive before ApplyDefaultValues() runs, since the error is logged
    // during that call.
    engine::testing::ScopedLogCapture log;
    auto effect = MakeBank<EffectSoundBank>();
    effect->SetCooldown(2.0f);
    effect->ApplyDefaultValues();
    EXPECT_EQ(effect->Cooldown(), 2.0f);
    EXPECT_TRUE(log.Contains("Assets/Resources/Sound Manager Settings.asset"));
}

class StartSound : public SoundTest {
protected:
    // The component is configured after Add(), so a test must call Frame() only once Place() has
    // returned. The object stands at (2, 0, 0), away from the origin, so that a sound placed at
    // the transform can be told from one left at zero.
    PlaySoundOnStart& Place(const engine::Ref<SoundBank>& bank, SoundPosition position, bool loop, float fade) {
        auto& object = engine::SceneObject::Create("Speaker");
        object.GetTransform().SetPosition({2, 0, 0});
        auto& c = object.Add<PlaySoundOnStart>();
        c.SetSoundBank(bank);
        c.SetPosition(position);
        c.SetLoop(loop);
        c.SetFadeInDuration(fade);
        return c;
    }
    // Takes the last active instance as the newest one. With nothing active it returns a null
    // reference, because back() on an empty list is undefined; the caller's ASSERT_TRUE then
    // reports the failure.
    engine::Ref<SoundInstance> Started() {
        const auto& active = RuntimeSoundPool::Instance()->ActiveInstances();
        return active.empty() ? engine::Ref<SoundInstance>{} : active.back();
    }
};

TEST_F(StartSound, PlaysItsBankOnceWhenTheComponentStarts) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({TestClip("Jingle", 1.0f)});
    Place(bank, SoundPosition::TransformPosition, true, 0.5f);
    Frame();
    auto sound = engine::RefCast<EffectSoundInstance>(Started());
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->IsLooping());
    EXPECT_EQ(sound->GetTransform().Position(), (engine::Vec3{2, 0, 0}));
    // One frame lasts 0.125 s, at most a quarter of the 0.5 s fade, so the volume must still be
    // below full.
    EXPECT_TRUE(sound->IsFadingIn());
    EXPECT_LT(sound->VolumeMultiplier(), 1.0f);
    // Ten more frames add 1.25 s, which is longer than the 1 s clip. A count of 1 therefore shows
    // both that the loop keeps the sound active and that the component has not started a second
    // one.
    Frames(10);
    EXPECT_EQ(RuntimeSoundPool::Instance()->ActiveCount(), 1);
}

TEST_F(StartSound, WithoutAFadeStartsAtFullVolumeAndAnImpactBankIsSilent) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({TestClip("Jingle", 1.0f)});
    Place(bank, SoundPosition::TwoDimensional, false, 0.0f);
    Frame();
    auto sound = engine::RefCast<EffectSoundInstance>(Started());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->VolumeMultiplier(), 1.0f);
    EXPECT_FALSE(sound->IsLooping());

    auto impact = MakeBank<ImpactSoundBank>();
    impact->SetClips({TestClip("Thud", 1.0f)});
    Place(impact, SoundPosition::FollowTransform, false, 0.0f);
    Frame();
    auto hit = engine::RefCast<ImpactSoundInstance>(Started());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->CurrentPositionMode(), SoundInstance::PositionMode::FollowingTransform);
    // The impact sound does start and follows the transform; it is only its volume that stays at
    // 0.
    EXPECT_EQ(hit->GetCurrentVolume(), 0.0f);
}

TEST_F(StartSound, AnEmptyBankPlaysNothing) {
    // The bank is a null reference here, not a bank with an empty clip list.
    Place({}, SoundPosition::TwoDimensional, true, 1.0f);
    Frame();
    EXPECT_EQ(RuntimeSoundPool::Instance()->ActiveCount(), 0);
}

}  // namespace
}  // namespace SoundManager
