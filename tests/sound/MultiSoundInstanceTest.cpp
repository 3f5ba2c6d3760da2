// Composite sounds over frames: sequences with repetitions, loops and overlaps; blended
// layers; ambience loops and spawned effects; and children that the pool has taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CompositeSoundTestSupport.h"
#include "framework/math/Noise.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/SceneObject.h"

namespace SoundManager {
namespace {

using testing::BankEntry;
using testing::ClipEntry;
using testing::CompositeSoundTest;
using testing::TestClip;

// ---- Sequences ----

class Sequence : public CompositeSoundTest {
protected:
    // The result is empty when no section holds a sound, so a caller that needs one must check it.
    engine::Ref<SequenceSoundInstance> PlaySections(std::vector<SectionData> sections) {
        auto bank = MakeBank<SequenceSoundBank>("Tune");
        bank->SetSections(std::move(sections));
        return SequenceSoundBankExtenstions::Play(bank);
    }
    // Builds a clip section with the values a test cares about. A negative delay overlaps the
    // section before, and a looping section ignores its repetition count.
    static SectionData Section(const std::string& clip, float seconds, int32_t repititions = 1, float delay = 0.0f,
                               bool loop = false) {
        SectionData section = ClipEntry<SectionData>(TestClip(clip, seconds));
        section.Repititions = repititions;
        section.Delay = delay;
        section.Loop = loop;
        return section;
    }
};

// Effective sections count each repetition by itself: A twice and B once make three, with the
// indices 0 and 1 for A and 2 for B.
TEST_F(Sequence, PlaysEachRepetitionThenTheNextSectionAndFinishesOnce) {
    auto sound = PlaySections({Section("A", 0.5f, 2), Section("B", 0.5f)});
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetEffectiveSectionCount(), 3);
    // The children are held from the start because they are checked after the sequence has
    // returned to the pool.
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    const engine::Ref<SoundInstance> b = sound->ChildAt(1);
    int finishes = 0;
    sound->OnFinish([&finishes] { ++finishes; });

    // Which child is heard in each frame, as a string: "A" for A alone, "-" for silence.
    std::string heard;
    std::vector<int32_t> indices;
    // The limit keeps a sequence that fails to end from hanging the test; the expected run is
    // three plays of six frames, 18 in all.
    for (int frame = 0; frame < 24 && !sound->IsPooled(); ++frame) {
        Frame();
        // The index of a sound that has gone back must not be recorded, or the last entry would
        // not be the last section's.
        if (sound->IsPooled()) break;
        indices.push_back(sound->EffectiveSectionIndex());
        // Both at once would add two letters, so an unwanted overlap changes the string.
        heard += Heard(a) ? (Heard(b) ? "AB" : "A") : (Heard(b) ? "B" : "-");
    }
    // Each play is heard for four frames; the sound notices its end in the frame after, and
    // the sequence in the next one, which starts the next play at once.
    EXPECT_EQ(heard, "AAAA--AAAA--BBBB--");
    EXPECT_EQ(indices.front(), 0);
    EXPECT_EQ(indices.back(), 2);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(sound->IsPooled());
    EXPECT_TRUE(a->IsPooled());
    EXPECT_TRUE(b->IsPooled());
    Frames(3);
    EXPECT_EQ(finishes, 1);
}

// The delay belongs to the following section but is measured against what is left of the one
// before it.
TEST_F(Sequence, ANegativeDelayStartsTheNextSectionUnderTheEndOfThePreviousOne) {
    auto sound = PlaySections({Section("A", 1.0f), Section("B", 0.5f, 1, -0.5f)});
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    const engine::Ref<SoundInstance> b = sound->ChildAt(1);
    std::string heard;
    for (int frame = 0; frame < 14; ++frame) {
        Frame();
        heard += Heard(a) ? (Heard(b) ? "+" : "A") : (Heard(b) ? "B" : "-");
    }
    // B starts once A has less than 0.5 s left (0.625 s played) and A plays to its end.
    EXPECT_EQ(heard, "AAAAAA++BB----");
    EXPECT_TRUE(sound->IsPooled());
}

// A positive delay is the section's own wait before it is heard, so it comes before the first
// section as well and again before each repetition.
TEST_F(Sequence, APositiveDelayWaitsAfterTheSectionStartsAndEveryRepetitionWaitsAgain) {
    auto sound = PlaySections({Section("A", 0.25f, 2, 0.25f)});
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    std::string heard;
    for (int frame = 0; frame < 16 && !sound->IsPooled(); ++frame) {
        Frame();
        if (sound->IsPooled()) break;
        heard += Heard(a) ? "A" : "-";
    }
    // Two frames of delay before each play, the second one restored by the rewind.
    EXPECT_EQ(heard, "--AA----AA--");
}

// A loop never ends by itself, so the repetition count of 3 has no meaning here and the section
// counts once: one for A and one for B.
TEST_F(Sequence, ALoopingSectionHoldsTheSequenceUntilItIsMovedOnByHand) {
    auto sound = PlaySections({Section("A", 0.25f, 3, 0.0f, true), Section("B", 0.25f)});
    EXPECT_EQ(sound->GetEffectiveSectionCount(), 2);
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    const engine::Ref<SoundInstance> b = sound->ChildAt(1);
    // Twenty frames are ten times the length of the clip, so a section that ended would have moved
    // on long ago.
    Frames(20);
    EXPECT_EQ(sound->EffectiveSectionIndex(), 0);
    EXPECT_TRUE(Heard(a));
    EXPECT_TRUE(sound->HasNextSection());
    EXPECT_FALSE(sound->HasPreviousSection());

    sound->PlayNextSection();
    // The section left behind is paused, not returned to the pool, so that it can be played again
    // by going back.
    EXPECT_TRUE(a->IsPaused());
    Frame();
    EXPECT_FALSE(Heard(a));
    EXPECT_TRUE(Heard(b));
    EXPECT_FALSE(sound->HasNextSection());
    sound->PlayNextSection();  // nothing after the last
    EXPECT_EQ(sound->EffectiveSectionIndex(), 1);

    sound->PlayPreviousSection();
    Frame();
    EXPECT_TRUE(Heard(a));
    EXPECT_FLOAT_EQ(Effect(a).Time(), 0.0f);  // replayed from its beginning, not from where it paused
}

TEST_F(Sequence, TheCurrentSectionCarriesTheSequencesMultipliersAndAReusedInstanceStartsAtTheTop) {
    auto sound = PlaySections({Section("A", 0.25f), Section("B", 0.25f)});
    sound->SetVolumeMultiplier(0.5f);
    sound->SetPitchMultiplier(1.5f);
    Frame();
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    EXPECT_FLOAT_EQ(a->ParentVolumeMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(a->ParentPitchMultiplier(), 1.5f);
    // The pitch of the sequence reaches the child as a parent multiplier and from there its
    // source.
    EXPECT_FLOAT_EQ(Effect(a).AudioSource()->Pitch(), 1.5f);
    // The text counts from one, while the index counts from zero.
    EXPECT_EQ(sound->GetStatusString(), "A (1/2)");

    // Stopping puts the instance back, so the next play can pick up the same object with whatever
    // the last use left in it.
    sound->StopAndDestroy();
    auto again = PlaySections({Section("C", 0.25f), Section("D", 0.25f)});
    // The reset checks after this mean something just because it is the same object; a fresh
    // instance would pass them anyway.
    EXPECT_EQ(again, sound);  // the same pooled instance
    EXPECT_EQ(again->EffectiveSectionIndex(), 0);
    EXPECT_EQ(again->GetStatusString(), "C (1/2)");
}

// A clamped selection moves on with each fetch and then stays at its last clip. The same bank used
// three times therefore gives the step once and then the empty clip twice.
TEST_F(Sequence, ANestedClampedBankWhoseLastClipIsEmptyStillLetsTheSequenceEnd) {
    auto steps = MakeBank<EffectSoundBank>("Steps");
    steps->SetClipSelection(ClipSelectionMode::ClampedSequence);
    steps->SetClips({TestClip("Step", 0.25f), nullptr});
    auto sound = PlaySections({BankEntry<SectionData>(steps), BankEntry<SectionData>(steps),
                               BankEntry<SectionData>(steps)});
    // An empty clip picked by a nested bank still makes a child, unlike an empty clip slot in the
    // section itself, which is skipped.
    ASSERT_EQ(sound->SectionCount(), 3);
    EXPECT_EQ(Effect(sound->ChildAt(0)).Clip()->Name(), "Step");
    EXPECT_FALSE(Effect(sound->ChildAt(1)).Clip());
    // Sounds without a clip finish at their first update, so the last two sections add just a few
    // frames to the short step.
    Frames(12);
    EXPECT_TRUE(sound->IsPooled());
}

// ---- Blends ----

class Blend : public CompositeSoundTest {
protected:
    // The two layers cross: at parameter p the first has volume p and the second 1 - p. The tests
    // rely on this order when they index the layers.
    Blend() {
        bank = MakeBank<BlendSoundBank>("Map");
        LayerData rising = ClipEntry<LayerData>(TestClip("Calm", 1.0f));
        rising.BlendCurve = engine::Curve::Linear(0, 0, 1, 1);
        LayerData falling = ClipEntry<LayerData>(TestClip("Tense", 1.0f));
        falling.BlendCurve = engine::Curve::Linear(0, 1, 1, 0);
        bank->SetLayers({rising, falling});
    }
    engine::Ref<BlendSoundBank> bank;
};

// A layer's parent volume is its curve value at the parameter, times the blend's own multiplier.
TEST_F(Blend, EachLayerTakesItsCurveAtTheBlendParameterTimesTheBlendsVolume) {
    auto sound = BlendSoundBankExtenstions::Play(bank);
    sound->SetVolumeMultiplier(0.5f);
    struct Row {
        float parameter;
        // The parameter as it reads back, held between 0 and 1 whatever was set.
        float stored;
        float rising;
        float falling;
    };
    // At 0.25 the curves give 0.25 and 0.75, and the blend's volume of 0.5 makes that 0.125 and
    // 0.375. The values 2 and -1 behave like 1 and 0.
    for (const Row& row : {Row{0.0f, 0.0f, 0.0f, 0.5f}, Row{0.25f, 0.25f, 0.125f, 0.375f},
                           Row{1.0f, 1.0f, 0.5f, 0.0f}, Row{2.0f, 1.0f, 0.5f, 0.0f}, Row{-1.0f, 0.0f, 0.0f, 0.5f}}) {
        SCOPED_TRACE(row.parameter);
        sound->SetBlendParameter(row.parameter);
        EXPECT_EQ(sound->BlendParameter(), row.stored);
        // Setting the parameter does not reach the layers by itself in this test; they are read
        // after an update.
        Frame();
        EXPECT_FLOAT_EQ(sound->Layers()[0]->ParentVolumeMultiplier(), row.rising);
        EXPECT_FLOAT_EQ(sound->Layers()[1]->ParentVolumeMultiplier(), row.falling);
    }
    // The last row left the parameter at 0. The percentages are the bare curve values, without the
    // blend's volume of 0.5.
    EXPECT_EQ(sound->GetStatusString(), "Calm (0%)\nTense (100%)\n");
}

TEST_F(Blend, LayersStartInTheFirstFrameLoopAndTakeTheBlendsPitchOnce) {
    auto sound = BlendSoundBankExtenstions::Play(bank);
    sound->SetPitchMultiplier(2.0f);
    Frame();
    for (const auto& layer : sound->Layers()) {
        EXPECT_TRUE(Heard(layer));
        EXPECT_TRUE(Effect(layer).IsLooping());  // although the entries say otherwise
        // The layer's own multiplier stays at 1, as the pitch arrives through its parent
        // multiplier. Applied in both places it would double up to 4.
        EXPECT_FLOAT_EQ(layer->PitchMultiplier(), 1.0f);
        EXPECT_FLOAT_EQ(Effect(layer).AudioSource()->Pitch(), 2.0f);
    }
    // Two seconds at pitch 2 cover four lengths of the clip.
    Frames(16);  // well past the clips' length
    EXPECT_FALSE(sound->HasFinished());
    EXPECT_TRUE(Heard(sound->Layers()[0]));
}

// For a blend, Resume covers two cases: going on after a pause, and starting one that was fetched
// but not played.
TEST_F(Blend, PauseAndResumeReachEveryLayerAndResumeStartsAMerelyFetchedBlend) {
    auto sound = BlendSoundBankExtenstions::Play(bank);
    Frame();
    sound->Pause();
    // A frame between pausing and checking shows that the blend's update does not start its layers
    // again.
    Frame();
    EXPECT_TRUE(sound->IsPaused());
    for (const auto& layer : sound->Layers()) {
        EXPECT_TRUE(layer->IsPaused());
        EXPECT_FALSE(Heard(layer));
    }
    sound->Resume();
    Frame();
    for (const auto& layer : sound->Layers()) EXPECT_TRUE(Heard(layer));

    auto fetched = bank->Fetch(Pool());
    // Fetching alone starts nothing, even after an update.
    Frame();
    EXPECT_FALSE(Heard(fetched->Layers()[0]));
    fetched->Resume();
    Frame();
    EXPECT_TRUE(fetched->IsPlaying());
    EXPECT_TRUE(Heard(fetched->Layers()[0]));
}

// Clip layers are made to loop, so a blend of clips goes on until it is stopped. A nested sequence
// does end, and when no layer is left playing the blend ends with it.
TEST_F(Blend, FinishesWhenItsOnlyLayersAreNestedSoundsThatFinish) {
    auto tune = MakeBank<SequenceSoundBank>("Sting");
    tune->SetSections({ClipEntry<SectionData>(TestClip("Hit", 0.25f))});
    auto ending = MakeBank<BlendSoundBank>("End");
    ending->SetLayers({BankEntry<LayerData>(tune)});
    auto sound = BlendSoundBankExtenstions::Play(ending);
    int finishes = 0;
    sound->OnFinish([&finishes] { ++finishes; });
    // Taken now because the blend is back in the pool when the nested sound is checked.
    const engine::Ref<SoundInstance> nested = sound->Layers()[0];
    Frames(8);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(sound->IsPooled());
    EXPECT_TRUE(nested->IsPooled());
}

// ---- Ambiences ----

class Ambience : public CompositeSoundTest {
protected:
    static EffectData Spawned(const std::string& clip, float seconds, Framework::FloatRange cooldown) {
        EffectData effect = ClipEntry<EffectData>(TestClip(clip, seconds));
        effect.Cooldown = cooldown;
        return effect;
    }
};

// The cooldown comes before the first play, not just between plays. Scaled time is stopped, so the
// countdown can move on unscaled time alone.
TEST_F(Ambience, AnEffectFirstPlaysAfterItsCooldownOnUnscaledTimeAndGoesBackWhenDone) {
    engine::Time::SetScale(0.0f);
    auto bank = MakeBank<AmbienceSoundBank>("Forest");
    bank->SetEffects({Spawned("Bird", 0.25f, {1.0f, 5.0f})});
    engine::testing::ScopedRandomScript random;
    // The draw picks a place in the range 1 to 5, so 0.5 gives 1 + 0.5 * 4. The script has to be
    // set before Play, which draws the cooldown.
    random.Value(0.5f);  // first cooldown: 3 s
    auto sound = AmbienceSoundBankExtenstions::Play(bank, engine::Vec3{10, 0, 0});
    EXPECT_FLOAT_EQ(sound->EffectCooldowns()[0], 3.0f);
    EXPECT_EQ(sound->ChildCount(), 0);  // an effect takes its sound only when it plays
    // This is 2.875 s, one frame short of the three seconds.
    Frames(23);
    EXPECT_EQ(sound->PlayingEffectCount(), 0);
    Frame();
    ASSERT_EQ(sound->PlayingEffectCount(), 1);
    const engine::Ref<SoundInstance> bird = sound->PlayingEffectAt(0);
    EXPECT_EQ(bird->CurrentPositionMode(), SoundInstance::PositionMode::FixedPosition);
    // The effect keeps its default spawn distance, so it lands within 10 units of the ambience.
    EXPECT_LE(engine::Vec3::Distance(bird->GetTransform().Position(), {10, 0, 0}), 10.0f);
    // A spawned effect plays once and returns itself, unlike the children of a sequence, which
    // wait to be rewound.
    EXPECT_TRUE(bird->AutoDestroy());
    EXPECT_EQ(Effect(bird).RolloffDistance().Min(), 5.0f);
    // The next cooldown is drawn as soon as the effect plays, and it is at least the lower end of
    // the range.
    EXPECT_GE(sound->EffectCooldowns()[0], 1.0f);

    Frames(6);  // the bird is heard and ends
    EXPECT_TRUE(bird->IsPooled());
    EXPECT_EQ(sound->PlayingEffectCount(), 0);
    EXPECT_EQ(sound->ChildCount(), 0);
    EXPECT_TRUE(sound->IsPlaying());  // an ambience plays until it is stopped
}

// Positions are random, so each mode is sampled 300 times and tested against the limits that hold
// for every draw.
TEST_F(Ambience, EffectsArePlacedByTheirSpawnMode) {
    const engine::Vec3 center{10, 2, -3};
    struct Row {
        SpatialMode mode;
        const char* name;
    };
    for (const Row& row : {Row{SpatialMode::XZHemisphere, "hemisphere"}, Row{SpatialMode::XZCircle, "xz circle"},
                           Row{SpatialMode::XYCircle, "xy circle"}, Row{SpatialMode::Sphere, "sphere"}}) {
        SCOPED_TRACE(row.name);
        EffectData effect;
        effect.SpawnMode = row.mode;
        effect.SpawnDistance = {5.0f, 10.0f};
        bool below = false;
        bool far = false;
        for (int i = 0; i < 300; ++i) {
            const engine::Vec3 p = AmbienceSoundInstance::GetEffectPosition(effect, center);
            const float d = engine::Vec3::Distance(p, center);
            // The small margin allows for rounding at the outer edge.
            EXPECT_LE(d, 10.0001f);
            // At least one position must lie beyond the inner distance, which shows that the outer
            // one is used.
            far = far || d > 5.0f;
            below = below || p.y < center.y - 0.001f;
            if (row.mode == SpatialMode::XZHemisphere) {
                EXPECT_GE(p.y, center.y);
            }
            if (row.mode == SpatialMode::XZCircle) {
                EXPECT_NEAR(p.y, center.y, 1e-4f);
            }
            if (row.mode == SpatialMode::XYCircle) {
                EXPECT_NEAR(p.z, center.z, 1e-4f);
            }
        }
        EXPECT_TRUE(far);
        // Among these modes just the sphere and the upright XY circle can go below the center; the
        // XZ circle stays level with it and the hemisphere above it.
        EXPECT_EQ(below, row.mode == SpatialMode::Sphere || row.mode == SpatialMode::XYCircle);
    }
    EffectData odd;
    // A value outside the four modes above must fall back to the center.
    odd.SpawnMode = static_cast<SpatialMode>(9);
    engine::testing::ScopedRandomScript random;
    EXPECT_EQ(AmbienceSoundInstance::GetEffectPosition(odd, center), center);
    // The fallback must not use up a random number, as that would shift the draws of everything
    // after it.
    EXPECT_TRUE(random.Draws().empty());
}

TEST_F(Ambience, ATwoDimensionalAmbienceSpawnsTwoDimensionalEffectsWithItsFiltersAndMixer) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto world = mixer.AddGroup("World", mixer.Master());
    auto bank = MakeBank<AmbienceSoundBank>("Cave");
    // Equal ends give a fixed cooldown of one default frame, so the first update already spawns.
    bank->SetEffects({Spawned("Drip", 1.0f, {0.125f, 0.125f})});
    bank->SetOutputMixer(world);
    bank->EchoFilter() = EchoSoundBankFilter(300, 0.5f, 1.0f, 1.0f);
    auto sound = AmbienceSoundBankExtenstions::Play(bank);
    sound->SetVolumeMultiplier(0.5f);
    Frame();
    ASSERT_EQ(sound->PlayingEffectCount(), 1);
    const engine::Ref<SoundInstance> drip = sound->PlayingEffectAt(0);
    // The ambience has no position of its own, so there is no center to place its effects around.
    EXPECT_EQ(drip->CurrentPositionMode(), SoundInstance::PositionMode::TwoDimensional);
    EXPECT_EQ(drip->MixerGroup(), world);
    ASSERT_EQ(drip->Filters().size(), 1u);
    // Effects created later get the same filter object of the bank that children built at the
    // start would.
    EXPECT_EQ(drip->Filters()[0].get(), &bank->EchoFilter());
    EXPECT_FLOAT_EQ(drip->ParentVolumeMultiplier(), 0.5f);
    // The new effect needs an update of its own before its source shows how it plays.
    Frame();
    EXPECT_FALSE(Effect(drip).AudioSource()->Is3D());
    // A new effect does not wait for the one before it: the first lasts a second and is still
    // playing.
    EXPECT_EQ(sound->PlayingEffectCount(), 2);  // the cooldown is 0.125 s
}

// The volume of a loop follows noise read along a line: its starting place is drawn once, and time
// moves it on at the given frequency.
TEST_F(Ambience, LoopsKeepPlayingWithAVolumeThatWandersByNoise) {
    auto bank = MakeBank<AmbienceSoundBank>("Wind");
    LoopData loop = ClipEntry<LoopData>(TestClip("Gale", 0.5f));
    loop.VolumeVariationRange = {0.2f, 0.8f};
    loop.VaritaionFrequency = 0.5f;
    bank->SetLoops({loop});
    engine::testing::ScopedRandomScript random;
    // Must be in place before Play, which draws the starting place.
    random.Value(0.3f);  // the loop's place in the noise
    auto sound = AmbienceSoundBankExtenstions::Play(bank);
    sound->SetVolumeMultiplier(0.5f);
    Frame();
    const engine::Ref<SoundInstance> gale = sound->LoopAt(0);
    // One frame moves the place by frequency times step, from 0.3 to 0.3625.
    const float noise = Framework::Noise::GetNormalizedPerlin(0.3f + 0.5f * 0.125f);
    // Noise from 0 to 1 is spread over the range 0.2 to 0.8, then multiplied by the ambience's own
    // volume.
    EXPECT_FLOAT_EQ(gale->ParentVolumeMultiplier(), (0.2f + noise * 0.6f) * 0.5f);
    EXPECT_TRUE(Heard(gale));
    EXPECT_TRUE(Effect(gale).IsLooping());

    // Starting at the opposite ends lets the first sample replace both.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frame();
        low = std::fmin(low, gale->ParentVolumeMultiplier());
        high = std::fmax(high, gale->ParentVolumeMultiplier());
    }
    // The limits are the range times the ambience's volume: 0.2 * 0.5 and 0.8 * 0.5.
    EXPECT_GE(low, 0.1f);
    EXPECT_LE(high, 0.4f);
    // A volume that stood still would pass the two limits, so some movement is asked for as well.
    EXPECT_GT(high - low, 0.02f);
    EXPECT_TRUE(Heard(gale));
}

TEST_F(Ambience, AnEffectWhoseNestedBankGivesNothingSpawnsNothingAndWaitsAgain) {
    auto hollow = MakeBank<SequenceSoundBank>("Hollow");
    auto bank = MakeBank<AmbienceSoundBank>("Night");
    EffectData effect = BankEntry<EffectData>(hollow);
    effect.Cooldown = {0.25f, 0.25f};
    bank->SetEffects({effect});
    // The loop gives the ambience something to play, and shows below that a failed spawn leaves
    // the rest running.
    bank->SetLoops({ClipEntry<LoopData>(TestClip("Crickets", 1.0f))});
    auto sound = AmbienceSoundBankExtenstions::Play(bank);
    Frames(2);
    EXPECT_EQ(sound->PlayingEffectCount(), 0);
    // The full cooldown is back, so an effect that gives nothing waits its turn again instead of
    // trying on each frame.
    EXPECT_FLOAT_EQ(sound->EffectCooldowns()[0], 0.25f);
    EXPECT_TRUE(Heard(sound->LoopAt(0)));
}

TEST_F(Ambience, AFollowedTransformThatIsGoneStopsTheAmbienceAndItsChildren) {
    auto bank = MakeBank<AmbienceSoundBank>("Engine");
    bank->SetLoops({ClipEntry<LoopData>(TestClip("Hum", 1.0f))});
    bank->SetEffects({Spawned("Clank", 1.0f, {0.125f, 0.125f})});
    auto& car = engine::SceneObject::Create("Car");
    car.GetTransform().SetPosition({0, 0, 50});
    auto sound = AmbienceSoundBankExtenstions::Play(bank, engine::Ref<engine::Transform>(&car.GetTransform()));
    Frame();
    ASSERT_EQ(sound->PlayingEffectCount(), 1);
    const engine::Ref<SoundInstance> clank = sound->PlayingEffectAt(0);
    const engine::Ref<SoundInstance> hum = sound->LoopAt(0);
    // An effect is placed around the followed transform when it spawns and then stays there, while
    // the ambience moves on.
    EXPECT_EQ(clank->CurrentPositionMode(), SoundInstance::PositionMode::FixedPosition);
    EXPECT_LE(engine::Vec3::Distance(clank->GetTransform().Position(), {0, 0, 50}), 10.0f);

    engine::Destroy(engine::Ref<engine::Object>(&car));
    // The car goes at the end of the first frame, and the second update notices it.
    Frames(2);
    EXPECT_TRUE(sound->IsPooled());
    // The effect would have played on for most of its second, so it was the ambience that stopped
    // it.
    EXPECT_TRUE(clank->IsPooled());
    EXPECT_TRUE(hum->IsPooled());
}

// ---- Children the pool took back ----

TEST_F(Ambience, ChildrenTheSceneSweepTookBackAreNeverDrivenAgainByTheAmbience) {
    auto bank = MakeBank<AmbienceSoundBank>("Rain");
    bank->SetLoops({ClipEntry<LoopData>(TestClip("Patter", 1.0f))});
    bank->SetEffects({Spawned("Thunder", 4.0f, {0.125f, 0.125f})});
    auto sound = AmbienceSoundBankExtenstions::Play(bank);
    // Marks the ambience, and with it its loop, to survive the sweep below.
    sound->SetPersistant(true);
    Frame();
    ASSERT_EQ(sound->PlayingEffectCount(), 1);
    const engine::Ref<SoundInstance> thunder = sound->PlayingEffectAt(0);

    Pool().StopNonPersistantSounds();  // what a scene change does
    // This leaves the ambience with an effect that the pool may now give to someone else.
    EXPECT_TRUE(thunder->IsPooled());  // spawned effects are not persistent
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->LoopAt(0)->IsPlaying());

    // Hand every waiting effect instance out again, the old thunder among them.
    auto shot = MakeBank<EffectSoundBank>("Shot");
    shot->SetClips({TestClip("Bang", 4.0f)});
    std::vector<engine::Ref<EffectSoundInstance>> others;
    // Each play takes one waiting instance and lasts 4 s, so the count falls to zero and the loop
    // ends.
    while (Pool().InactiveCount(engine::TypeOf<EffectSoundInstance>()) > 0)
        others.push_back(EffectSoundBankExtenstions::Play(shot));
    // Without the old thunder among them, the checks below would pass without testing anything.
    ASSERT_TRUE(std::find(others.begin(), others.end(), thunder) != others.end());

    // Pausing, changing the mixer and stopping all go on to the children, so a reference kept to
    // the old thunder would now disturb somebody else's sound.
    sound->Pause();
    sound->SetMixerGroup(engine::AudioMixer::Create("Other").Master());
    for (const auto& other : others) {
        EXPECT_TRUE(other->IsPlaying());
        EXPECT_FALSE(other->MixerGroup());
    }
    sound->StopAndDestroy();
    for (const auto& other : others) EXPECT_FALSE(other->IsPooled());
}

// A child that was returned early must let the sequence go on, without the sequence touching the
// instance again.
TEST_F(Sequence, ASectionWhoseSoundThePoolTookBackCountsAsPlayedOut) {
    // A is long, so the move to B cannot come from A ending by itself.
    auto sound = PlaySections({Section("A", 4.0f), Section("B", 0.25f)});
    Frame();
    const engine::Ref<SoundInstance> a = sound->ChildAt(0);
    a->StopAndDestroy();  // taken back behind the sequence's back
    auto shot = MakeBank<EffectSoundBank>("Shot");
    shot->SetClips({TestClip("Bang", 4.0f)});
    std::vector<engine::Ref<EffectSoundInstance>> others;
    // Empties the store of waiting instances, so the one that was A is now playing another sound.
    while (Pool().InactiveCount(engine::TypeOf<EffectSoundInstance>()) > 0)
        others.push_back(EffectSoundBankExtenstions::Play(shot));
    Frame();
    EXPECT_EQ(sound->EffectiveSectionIndex(), 1);
    for (const auto& other : others) EXPECT_TRUE(other->IsPlaying());  // not paused by the move on
    Frames(4);
    EXPECT_TRUE(sound->IsPooled());
    // When the sequence ends it returns its children, and the instance that used to be A must not
    // be among them.
    for (const auto& other : others) EXPECT_FALSE(other->IsPooled());
}

}  // namespace
}  // namespace SoundManager
