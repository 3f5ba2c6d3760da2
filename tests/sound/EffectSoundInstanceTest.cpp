// The road of one effect sound: delays, fades, composition, finishing and the return to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "framework/math/MathUtilsScalar.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBankExtenstions.h"

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// Drives single effect sounds through their life and checks what each step leaves on the instance,
// its audio source and the back-end voice. Play hands out a pooled instance that is silent until
// its first update; the updates then count down the delay, start the source, move fades and notice
// the end. A finished sound goes back to the pool unless auto-destroy is off. Frame() with no
// argument advances 0.125 s, which the expected numbers are built on, while some tests call
// UpdateSound directly to choose their own step.
class EffectSound : public SoundTest {
protected:
    // One clip of one second, eight default frames long. Tests that need other clips or ranges
    // replace them on the bank before they play it.
    EffectSound() {
        bank = MakeBank<EffectSoundBank>("Door Knock");
        bank->SetClips({TestClip("Knock", 1.0f)});
    }

    // The number of "play" calls the back-end received.
    size_t PlayCalls() const {
        // The cast just lets a const method reach the back-end's call list; nothing is changed
        // through it.
        const auto& calls = const_cast<EffectSound*>(this)->audio.Backend().Calls();
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test. The trailing space keeps out longer words that begin with "play".
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [](const std::string& c) { return c.rfind("play ", 0) == 0; }));
    }

    engine::Ref<EffectSoundBank> bank;
};

// An update that still finds some delay just counts it down; the start is left to the update after
// it. A delay of 0.25 s therefore takes two frames, and the source starts in the third.
TEST_F(EffectSound, StartsAtItsNextUpdateOrOneUpdateAfterItsDelayRanOut) {
    auto now = EffectSoundBankExtenstions::Play(bank);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->IsPlaying());
    EXPECT_FALSE(now->AudioSource()->IsPlaying());  // nothing is heard before the first update
    Frame();
    EXPECT_TRUE(now->AudioSource()->IsPlaying());

    auto delayed = EffectSoundBankExtenstions::Play(bank);
    // Setting the delay after Play still works, because the source is not started before the next
    // update.
    delayed->SetDelay(0.25f);
    Frame();  // 0.25 -> 0.125
    Frame();  // 0.125 -> 0
    EXPECT_FALSE(delayed->AudioSource()->IsPlaying());
    // The delay has already run out here although the source is still silent, so IsDelayed() does
    // not tell whether the sound is heard.
    EXPECT_FALSE(delayed->IsDelayed());
    Frame();
    EXPECT_TRUE(delayed->AudioSource()->IsPlaying());
}

TEST_F(EffectSound, RunsOnUnscaledTimeCappedAtTheMaximumStep) {
    engine::Time::SetMaxStep(0.5f);
    // With a scale of zero, scaled time stands still, so any movement below must come from
    // unscaled time.
    engine::Time::SetScale(0.0f);
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetLooping(true).FadeOut(4.0f, true);
    sound->SetDelay(3.0f);
    // The frame lasts 2 s but counts as 0.5 s. The fade drops by 0.5 / 4 to 0.875 and the delay
    // falls from 3 to 2.5; uncapped they would read 0.5 and 1. The fade also runs while the sound
    // is still waiting.
    Frame(2.0);
    EXPECT_FLOAT_EQ(sound->VolumeMultiplier(), 0.875f);
    EXPECT_FLOAT_EQ(sound->CurrentDelay(), 2.5f);
}

// Reaching silence is not yet the end: the sound is returned by the step that would take the
// volume below zero.
TEST_F(EffectSound, ADestroyingFadeReturnsTheSoundWhenItWouldPassSilence) {
    auto sound = EffectSoundBankExtenstions::Play(bank);
    // Looping keeps the one-second clip from ending by itself, so the fade is what returns the
    // sound.
    sound->SetLooping(true).FadeOutAndDestroy(1.0f, true);
    std::vector<float> seen;
    // Each frame takes 0.125 / 1 off the volume, so the eighth lands exactly on zero.
    for (int i = 0; i < 8; ++i) {
        Frame();
        seen.push_back(sound->VolumeMultiplier());
    }
    EXPECT_FLOAT_EQ(seen.front(), 0.875f);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_FALSE(sound->IsPooled());
    // The ninth step would go below zero, and this one sends the sound back.
    Frame();
    EXPECT_TRUE(sound->IsPooled());
    EXPECT_FALSE(sound->AudioSource()->IsPlaying());
}

// Most steps here go through UpdateSound, so the fade arithmetic can be followed with chosen step
// lengths instead of frames.
TEST_F(EffectSound, FadesAndMultipliers) {
    auto sound = EffectSoundBankExtenstions::Play(bank);
    // An instant fade-out keeps a running fade-in going from silence.
    sound->FadeIn(2.0f, true).FadeOut(0.0f, false);
    EXPECT_EQ(sound->VolumeMultiplier(), 0.0f);
    EXPECT_TRUE(sound->IsFadingIn());
    // A quarter second of a two-second fade gives 0.25 / 2 = 0.125.
    sound->UpdateSound(0.25f);
    EXPECT_FLOAT_EQ(sound->VolumeMultiplier(), 0.125f);
    // Without the destroy flag a fade rests at its bound.
    sound->UpdateSound(8.0f);
    EXPECT_EQ(sound->VolumeMultiplier(), 1.0f);
    // A fade resting at its bound still counts as running; it takes StopFading() to clear it.
    EXPECT_TRUE(sound->IsFadingIn());
    sound->StopFading();
    EXPECT_FALSE(sound->IsFadingIn());

    // A negative duration fades at once; a zero step moves nothing.
    sound->FadeOut(-1.0f, false);
    // Even an immediate fade needs a step above zero, so the volume holds at 1 here and drops to 0
    // with the next update.
    sound->UpdateSound(0.0f);
    EXPECT_EQ(sound->VolumeMultiplier(), 1.0f);
    sound->UpdateSound(0.125f);
    EXPECT_EQ(sound->VolumeMultiplier(), 0.0f);

    // The approach to a target takes a share of the distance per frame step, at most all of it.
    Frame();
    sound->SetVolumeMultiplier(0.0f);
    // The last frame step was 0.125 s, so the share is 4 * 0.125 = 0.5. The target 2 is limited to
    // 1 first, which gives 0.5; an unlimited target would have given 1.
    sound->LerpVolumeMultiplier(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(sound->VolumeMultiplier(), 0.5f);
    // The share would be 12.5 and is cut to 1, so the volume lands on the target instead of
    // overshooting it.
    sound->LerpVolumeMultiplier(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(sound->VolumeMultiplier(), 0.0f);

    // The volume multiplier is limited to 1 and a negative delay becomes 0, while the pitch
    // multiplier may go above 1.
    sound->SetVolumeMultiplier(1.5f).SetPitchMultiplier(1.5f).SetDelay(-1.0f);
    EXPECT_EQ(sound->VolumeMultiplier(), 1.0f);
    EXPECT_EQ(sound->PitchMultiplier(), 1.5f);
    EXPECT_EQ(sound->CurrentDelay(), 0.0f);
    EXPECT_EQ(sound->DelayDuration(), 0.0f);
}

// The volume factors are multiplied first and the curve is applied once to the product; curving
// each factor by itself would in general give another loudness.
TEST_F(EffectSound, ComposesTheSourceVolumeThroughTheLogarithmicCurveAndThePitchAsAProduct) {
    // Ranges with equal ends take the randomness out of the base volume and pitch.
    bank->SetVolumeRange({0.8f, 0.8f});
    bank->SetPitchRange({1.5f, 1.5f});
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetVolumeMultiplier(0.5f).SetPitchMultiplier(2.0f);
    sound->SetParentMultipliers(0.5f, 0.5f);
    Frame();
    const engine::AudioSource& source = *sound->AudioSource();
    // 0.8 base * 0.5 own * 0.5 parent = 0.2, which then goes through the curve.
    EXPECT_FLOAT_EQ(source.Volume(), Framework::MathUtils::GetLogarithmicVolume(0.2f));
    // 1.5 base * 2 own * 0.5 parent = 1.5, with no curve for the pitch.
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    const auto* voice = audio.Spy(source);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->settings.pitch, 1.5f);
}

// The place of the speed within the velocity range, held between 0 and 1, scales the base volume.
TEST_F(EffectSound, ImpactVolumeScalesWithTheSpeedAcrossTheVelocityRange) {
    auto impact = MakeBank<ImpactSoundBank>();
    impact->SetClips({TestClip("Thud", 1.0f)});
    impact->SetVolumeRange({0.8f, 0.8f});
    impact->SetVelocityRange({2.0f, 5.0f});
    struct Case {
        float velocity, volume;
    };
    // At or below 2 the impact is silent, and above 5 it stays at the full 0.8. At 3.5 the share
    // is (3.5 - 2) / (5 - 2) = 0.5, so the volume is 0.4.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{2.0f, 0.0f}, Case{3.5f, 0.4f}, Case{8.0f, 0.8f}}) {
        auto s = engine::RefCast<ImpactSoundInstance>(ImpactSoundBankExtenstions::Play(impact, engine::Vec3{}, c.velocity));
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->GetCurrentVolume(), c.volume) << "velocity " << c.velocity;
        // No frame has run yet, so the volume must already be on the source when Play returns.
        EXPECT_FLOAT_EQ(s->AudioSource()->Volume(), Framework::MathUtils::GetLogarithmicVolume(c.volume));
    }
}

// The end takes two steps: the source stops by itself, and the next update of the sound notices
// it, runs the callbacks and returns the instance.
TEST_F(EffectSound, FinishesWhenTheSourceStopsAndGoesBackToThePool) {
    int finished = 0;
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->OnFinish([&finished] { ++finished; });
    Frames(9);  // the clip plays its second; the source stops at the end of the ninth frame
    EXPECT_FALSE(sound->IsPooled());
    Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(sound->IsPooled());
    // A pooled sound must not keep a back-end voice bound to its source.
    EXPECT_EQ(engine::Audio::BoundSourceCount(), 0);
    Frames(4);
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectSound, ALoopingSoundFinishesOnlyOnceItStopsLooping) {
    bank->SetClips({TestClip("Hum", 0.5f)});
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetLooping(true);
    // Twenty frames are 2.5 s, five times the length of the clip.
    Frames(20);
    EXPECT_FALSE(sound->HasFinished());
    EXPECT_TRUE(sound->AudioSource()->IsPlaying());
    sound->SetLooping(false);
    // The current pass has at most four frames left and the next update notices the stop, so six
    // frames are enough wherever the loop stood.
    Frames(6);
    EXPECT_TRUE(sound->IsPooled());
}

// Unlike a composite bank without sounds, an effect bank without clips still gives an instance.
// That instance must end by itself or it would stay out of the pool.
TEST_F(EffectSound, WithoutAClipItFinishesAtItsFirstUpdateEvenWhenDelayed) {
    bank->SetClips({});
    auto sound = EffectSoundBankExtenstions::Play(bank);
    ASSERT_TRUE(sound);
    // The missing clip is noticed before the delay is waited for, so these five seconds do not
    // hold the sound back.
    sound->SetDelay(5.0f);
    Frame();
    EXPECT_TRUE(sound->IsPooled());
    EXPECT_EQ(PlayCalls(), 0u);
}

TEST_F(EffectSound, AFinishedSoundWithoutAutoDestroyWaitsAndRewindsFromTheStart) {
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetAutoDestroy(false);
    sound->SetDelay(0.125f);
    // One frame of delay, nine until the source stops and one more to notice it make eleven, so
    // twelve are enough.
    Frames(12);
    EXPECT_TRUE(sound->HasFinished());
    // Finished and playing are separate: the state stays Playing until someone stops the sound, so
    // a test for the end must ask HasFinished().
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->AudioSource()->IsPlaying());

    // Rewinding clears the finish and puts the full delay back, so the replay needs the same two
    // frames to be heard as the first play.
    sound->Rewind();
    EXPECT_FALSE(sound->HasFinished());
    EXPECT_FLOAT_EQ(sound->CurrentDelay(), 0.125f);
    Frame();
    EXPECT_FALSE(sound->AudioSource()->IsPlaying());
    Frame();
    EXPECT_TRUE(sound->AudioSource()->IsPlaying());
    // The frame that starts the source does not move its position yet.
    EXPECT_EQ(sound->Time(), 0.0f);
}

TEST_F(EffectSound, PauseAndResumeOnlyMoveBetweenPlayingAndPaused) {
    auto other = MakeBank<EffectSoundBank>();
    other->SetClips({TestClip("Loop", 4.0f)});
    auto fetched = other->Fetch(*RuntimeSoundPool::Instance());
    // A fetched sound was never started, so Pause has nothing to hold and must leave the state
    // alone.
    fetched->Pause();
    EXPECT_EQ(fetched->CurrentState(), SoundInstance::State::Fetched);

    auto playing = EffectSoundBankExtenstions::Play(bank);
    playing->Resume();
    EXPECT_TRUE(playing->IsPlaying());
    // After two frames the clip stands at 0.125 s, so the held position differs from a restart at
    // zero.
    Frames(2);
    playing->Pause();
    EXPECT_TRUE(playing->IsPaused());
    EXPECT_TRUE(playing->AudioSource()->IsPaused());
    const float heldAt = playing->Time();
    Frames(3);
    EXPECT_EQ(playing->Time(), heldAt);
    playing->Resume();
    // The first frame after Resume gets the source going again; the position is checked after one
    // more.
    Frame();
    EXPECT_TRUE(playing->AudioSource()->IsPlaying());
    Frame();
    EXPECT_GT(playing->Time(), heldAt);
}

// The three forms of Play differ in where the sound is: nowhere, at a fixed point, or wherever the
// transform is at each update.
TEST_F(EffectSound, PlaysIn2DAtAPointOrFollowingATransform) {
    auto& target = engine::SceneObject::Create("Target");
    target.GetTransform().SetPosition({1, 2, 3});

    auto flat = EffectSoundBankExtenstions::Play(bank);
    auto fixed = EffectSoundBankExtenstions::Play(bank, engine::Vec3{4, 5, 6});
    auto follow = EffectSoundBankExtenstions::Play(bank, engine::Ref<engine::Transform>(&target.GetTransform()));
    Frame();
    EXPECT_FALSE(audio.Spy(*flat->AudioSource())->settings.spatial);
    EXPECT_TRUE(audio.Spy(*fixed->AudioSource())->settings.spatial);
    EXPECT_EQ(fixed->GetTransform().Position(), (engine::Vec3{4, 5, 6}));
    EXPECT_EQ(follow->GetTransform().Position(), (engine::Vec3{1, 2, 3}));

    target.GetTransform().SetPosition({7, 8, 9});
    Frame();
    EXPECT_EQ(follow->GetTransform().Position(), (engine::Vec3{7, 8, 9}));
    // The voice has to get the new position too, since moving the instance's transform alone would
    // not be heard.
    EXPECT_EQ(audio.Spy(*follow->AudioSource())->settings.position, (engine::Vec3{7, 8, 9}));

    engine::Destroy(engine::Ref<engine::Object>(&target));
    Frame();  // destroyed at the end of this frame
    // The target still exists during the frame before, so it takes this update to notice the loss.
    Frame();
    EXPECT_TRUE(follow->IsPooled());
    EXPECT_FALSE(fixed->IsPooled());
}

TEST_F(EffectSound, AFollowTargetLostBeforeTheFirstUpdateReturnsTheSound) {
    auto& target = engine::SceneObject::Create("Target");
    auto sound = EffectSoundBankExtenstions::Play(bank, engine::Ref<engine::Transform>(&target.GetTransform()));
    // DestroyNow removes the target at once, so it is already gone at the sound's very first
    // update.
    engine::DestroyNow(engine::Ref<engine::Object>(&target));
    Frame();
    EXPECT_TRUE(sound->IsPooled());
    // The lost target is noticed before the source is started, so not even a short piece of the
    // clip is heard.
    EXPECT_EQ(PlayCalls(), 0u);
}

TEST_F(EffectSound, AFinishCallbackMayStopItsOwnSound) {
    auto sound = EffectSoundBankExtenstions::Play(bank);
    int calls = 0;
    // Without auto-destroy, the callback alone is what can send the sound back.
    sound->SetAutoDestroy(false);
    engine::Ref<EffectSoundInstance> self = sound;
    // This callback returns the sound to the pool while the second one has yet to run, and the
    // finish must still reach that second one.
    sound->OnFinish([&calls, self] {
        ++calls;
        self->StopAndDestroy();
    });
    sound->OnFinish([&calls] { ++calls; });
    Frames(12);
    EXPECT_EQ(calls, 2);  // every callback of this finish runs, once
    EXPECT_TRUE(sound->IsPooled());
    // Stopping a sound that is back in the pool changes nothing.
    sound->StopAndDestroy();
    EXPECT_TRUE(sound->IsPooled());
}

// Times and lengths are those the listener hears, so they depend on the pitch, while the
// normalised time does not.
TEST_F(EffectSound, NormalisedTimeReadsBackWhateverThePitch) {
    bank->SetClips({TestClip("Long", 4.0f)});
    bank->SetPitchRange({2.0f, 2.0f});
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetNormalizedTime(0.25f);
    EXPECT_FLOAT_EQ(sound->NormalizedTime(), 0.25f);
    // Four seconds of clip at pitch 2 last two seconds.
    EXPECT_FLOAT_EQ(sound->Length(), 2.0f);
    sound->SetTime(0.5f);
    EXPECT_FLOAT_EQ(sound->Time(), 0.5f);
    // The length is reached through the pitch: playing 4 s of clip in 1 s needs a base pitch of 4.
    sound->SetLength(1.0f);
    EXPECT_FLOAT_EQ(sound->BasePitch(), 4.0f);
}

TEST_F(EffectSound, StatusTexts) {
    auto sound = EffectSoundBankExtenstions::Play(bank);
    sound->SetBaseVolume(0.25f).SetBasePitch(1.5f);
    EXPECT_EQ(sound->GetStatusString(), "Knock (Volume: 0.25, Pitch: 1.50)");
    // The clip can be taken away while the sound is out, and the text must cope with that.
    sound->SetClip(nullptr);
    EXPECT_EQ(sound->GetStatusString(), "No clip");

    auto impact = MakeBank<ImpactSoundBank>();
    impact->SetClips({TestClip("Thud", 1.0f)});
    auto hit = engine::RefCast<ImpactSoundInstance>(ImpactSoundBankExtenstions::Play(impact, engine::Vec3{}, 3.5f));
    // With the bank's default ranges 3.5 is half way, and the volume shown is the one already
    // scaled by the speed.
    EXPECT_EQ(hit->GetStatusString(), "Thud (Velocity: 50%, Volume: 0.50, Pitch: 1.00)");
}

}  // namespace
}  // namespace SoundManager
