// Fades and curves over the time of one playback.
#include <gtest/gtest.h>

#include "sound/SoundBankFilter.h"

namespace SoundManager {
namespace {

// Checks the volume and pitch multipliers that filters give at chosen moments, with no pool, scene
// or playing sound involved. Each query passes the play time and the clip length. Fades work in
// seconds and take their length, delay, start volume and end volume in that order; curves are read
// at time divided by clip length. FadeCase pairs a time with the multiplier expected there.
struct FadeCase {
    float time;
    float expected;
};

TEST(StartFadeFilter, RisesAfterItsDelayAndHoldsTheEndVolume) {
    // The rise runs from 0.5 to 1.5 seconds, so at 1.0 it is (1.0 - 0.5) / 1.0 = 0.5. The end
    // volume holds at 9.0 too, well past the clip length of 3.
    StartFadeSoundBankFilter fade(1.0f, 0.5f, 0.0f, 1.0f);
    for (const FadeCase& c : {FadeCase{0.0f, 0.0f}, FadeCase{0.4f, 0.0f}, FadeCase{0.5f, 0.0f}, FadeCase{1.0f, 0.5f},
                              FadeCase{1.5f, 1.0f}, FadeCase{9.0f, 1.0f}})
        EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(c.time, 3.0f), c.expected) << "time " << c.time;
}

TEST(EndFadeFilter, FallsOverTheLastSecondsBeforeItsEndDelay) {
    // The fall starts at clip length less fade length less end delay: 3 - 1 - 0 = 2. Half of it is
    // done at 2.5.
    EndFadeSoundBankFilter fade(1.0f, 0.0f, 1.0f, 0.0f);
    for (const FadeCase& c :
         {FadeCase{0.0f, 1.0f}, FadeCase{2.0f, 1.0f}, FadeCase{2.5f, 0.5f}, FadeCase{3.0f, 0.0f}, FadeCase{4.0f, 0.0f}})
        EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(c.time, 3.0f), c.expected) << "time " << c.time;

    // The whole fade moves half a second earlier, to 1.5 through 2.5, and the end volume then
    // holds for the rest of the clip.
    fade.endDelay = 0.5f;
    EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(1.5f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(2.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(2.5f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(2.9f, 3.0f), 0.0f);
}

TEST(FadeFilters, AFadeOfNoLengthSwitchesAtItsStart) {
    StartFadeSoundBankFilter start(0.0f, 0.5f, 0.2f, 0.9f);
    EXPECT_FLOAT_EQ(start.GetVolumeMultiplier(0.4f, 3.0f), 0.2f);
    // The moment of the switch already belongs to the end volume. Computing progress as elapsed
    // time over a length of 0 would have no usable result, so this case needs its own path.
    EXPECT_FLOAT_EQ(start.GetVolumeMultiplier(0.5f, 3.0f), 0.9f);
    EXPECT_FLOAT_EQ(start.GetVolumeMultiplier(2.0f, 3.0f), 0.9f);

    EndFadeSoundBankFilter end(0.0f, 1.0f, 1.0f, 0.0f);  // switches at 3 - 0 - 1 = 2
    EXPECT_FLOAT_EQ(end.GetVolumeMultiplier(1.9f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(end.GetVolumeMultiplier(2.0f, 3.0f), 0.0f);
}

TEST(FadeFilters, AnOvershootingCurveNeverGoesPastTheEndVolume) {
    StartFadeSoundBankFilter fade(1.0f, 0.0f, 0.2f, 0.8f);
    // At its peak the curve gives 1.5, which unclamped would be 0.2 + 1.5 * 0.6 = 1.1, above the
    // end volume of 0.8.
    fade.fadeCurve = engine::Curve({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
    // A step of one sixteenth is exact in binary, so the loop lands on 0.5, where the curve peaks,
    // and on 1.0.
    for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
        const float v = fade.GetVolumeMultiplier(t, 3.0f);
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.8f);
    }
    EXPECT_FLOAT_EQ(fade.GetVolumeMultiplier(0.5f, 3.0f), 0.8f);
}

TEST(CurveFilters, FollowTheNormalisedPlayPosition) {
    VolumeCurveSoundBankFilter volume(engine::Curve::Linear01());
    EXPECT_FLOAT_EQ(volume.GetVolumeMultiplier(0.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(volume.GetVolumeMultiplier(1.0f, 4.0f), 0.25f);
    EXPECT_FLOAT_EQ(volume.GetVolumeMultiplier(4.0f, 4.0f), 1.0f);
    // Each curve filter shapes one multiplier and leaves the other at 1, so combining them by
    // multiplication changes nothing else.
    EXPECT_FLOAT_EQ(volume.GetPitchMultiplier(1.0f, 4.0f), 1.0f);

    PitchCurveSoundBankFilter pitch(engine::Curve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(pitch.GetPitchMultiplier(2.0f, 4.0f), 1.5f);
    EXPECT_FLOAT_EQ(pitch.GetVolumeMultiplier(2.0f, 4.0f), 1.0f);
}

TEST(Filters, DefaultsAreDisabledAndSettingsEnable) {
    EXPECT_FALSE(LowPassSoundBankFilter().IsEnabled());
    EXPECT_FALSE(StartFadeSoundBankFilter().IsEnabled());
    EXPECT_FALSE(PitchCurveSoundBankFilter().IsEnabled());
    EXPECT_TRUE(LowPassSoundBankFilter(3000, 2.0f).IsEnabled());
    EXPECT_TRUE(ReverbSoundBankFilter(engine::ReverbPreset::Cave).IsEnabled());

    // A preset keeps the other defaults; a reset restores the defaults and keeps the flag.
    ReverbSoundBankFilter reverb(engine::ReverbPreset::Cave);
    EXPECT_EQ(reverb.reflectionsLevel, -10000);
    EXPECT_FLOAT_EQ(reverb.reverbDelay, 0.04f);
    reverb.Reset();
    EXPECT_EQ(reverb.reverbPreset, engine::ReverbPreset::User);
    // Because the flag survives, a filter that has been reset still takes part, now with default
    // values.
    EXPECT_TRUE(reverb.IsEnabled());

    // The default pitch curve leaves the pitch alone over the whole clip.
    PitchCurveSoundBankFilter pitch;
    for (float t : {0.0f, 1.0f, 3.0f}) EXPECT_FLOAT_EQ(pitch.pitchCurve.Evaluate(t / 3.0f), 1.0f);
}

}  // namespace
}  // namespace SoundManager
