/*
 * Feeds filter chains to ResolveEfxPlan and checks the resulting plan as plain data, without an
 * audio device. A chain holds optional settings: low-pass and high-pass shape the direct path,
 * while distortion, chorus, echo and reverb become sends. Millibel, millisecond and percent
 * settings turn into linear gains, seconds and fractions on the way. Delays too long for an effect
 * are shortened and flagged on the plan.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioFilters.h"

using namespace engine;

TEST(AudioFilters, PassFiltersBecomeShelfGainsOfTheirSecondOrderMagnitude) {
    struct Case { float cutoff; float q; float gainHF; };
    // The expected gain is 1 / sqrt((1 - r^2)^2 + (r / q)^2) with r = 10000 / cutoff, capped at 1.
    // A cutoff of 5000 gives r = 2; at 10000 with q = 4 the raw value is 4 and becomes 1. A cutoff
    // of 0 has no finite r, and its row expects the highs to be silent.
    const Case lowPass[] = {
        {5000, 1, 0.2773501f},  // 1 / sqrt(9 + 4)
        {10000, 1, 1.0f},
        {10000, 4, 1.0f},  // the resonance peak is clamped away
        {0, 1, 0.0f},
        {22000, 1, 1.0f},
    };
    for (const auto& c : lowPass) {
        AudioFilterChain chain;
        chain.lowPass = LowPassSettings{c.cutoff, c.q};
        const EfxPlan plan = ResolveEfxPlan(chain);
        EXPECT_EQ(plan.direct.type, EfxFilterType::LowPass);
        EXPECT_NEAR(plan.direct.gainHF, c.gainHF, 1e-6f) << c.cutoff << " " << c.q;
        EXPECT_EQ(plan.direct.gainLF, 1.0f);
    }
    AudioFilterChain both;
    both.lowPass = LowPassSettings{};
    both.highPass = HighPassSettings{250.0f, 1.0f};
    const EfxPlan plan = ResolveEfxPlan(both);
    // OpenAL takes a single filter on the direct path, so both gains have to share one band-pass.
    EXPECT_EQ(plan.direct.type, EfxFilterType::BandPass);
    EXPECT_NEAR(plan.direct.gainLF, 0.2773501f, 1e-6f);
    EXPECT_EQ(plan.sendCount, 0);
    EXPECT_TRUE(ResolveEfxPlan(AudioFilterChain{}).Empty());
}

TEST(AudioFilters, SendEffectsMapTheirSettingsAndDryLevelsMultiply) {
    AudioFilterChain chain;
    chain.echo = EchoSettings{};  // 500 ms, decay 0.5, wet 1, dry 1
    chain.chorus = ChorusSettings{};
    chain.reverb = ReverbSettings{};
    // Levels are in millibels, so the gain is 10^(mB / 2000): room -2000 gives 0.1 and dryLevel
    // -1000 gives 0.316.
    chain.reverb->room = -2000.0f;
    chain.reverb->dryLevel = -1000.0f;
    chain.reverb->density = 50.0f;
    const EfxPlan plan = ResolveEfxPlan(chain);
    ASSERT_EQ(plan.sendCount, 3);
    EXPECT_EQ(plan.sends[0].type, EfxEffectType::Chorus);
    EXPECT_EQ(plan.sends[1].type, EfxEffectType::Echo);
    EXPECT_EQ(plan.sends[2].type, EfxEffectType::Reverb);

    const EfxSendPlan& chorus = plan.sends[0];
    EXPECT_FLOAT_EQ(chorus.chorus.delay, 0.016f);  // 40 ms is beyond what the effect does
    EXPECT_FLOAT_EQ(chorus.slotGain, 0.5f);
    const EfxSendPlan& echo = plan.sends[1];
    // 500 ms exceeds the 0.207 s the first delay can hold, so the rest goes to lrDelay: 0.207 +
    // 0.293 = 0.5. The echo fits in full; it is the chorus delay that needs clamping.
    EXPECT_FLOAT_EQ(echo.echo.delay, 0.207f);
    EXPECT_FLOAT_EQ(echo.echo.lrDelay, 0.293f);
    EXPECT_FLOAT_EQ(echo.echo.feedback, 0.5f);
    const EfxSendPlan& reverb = plan.sends[2];
    EXPECT_NEAR(reverb.reverb.gain, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(reverb.reverb.density, 0.5f);
    EXPECT_NEAR(reverb.reverb.reflectionsGain, 1e-5f, 1e-9f);  // -10000 mB
    EXPECT_TRUE(plan.clamped);

    // Direct path: chorus dry 0.5 x echo dry 1 x reverb dry 10^(-0.5).
    EXPECT_EQ(plan.direct.type, EfxFilterType::LowPass);
    // No low-pass was set, so gainHF stays 1; the filter is there to carry the dry gain of about
    // 0.158.
    EXPECT_EQ(plan.direct.gainHF, 1.0f);
    EXPECT_NEAR(plan.direct.gain, 0.5f * 0.3162278f, 1e-6f);
}

TEST(AudioFilters, LongEchoesClampAndDistortionIsAnInsert) {
    AudioFilterChain chain;
    chain.echo = EchoSettings{5000.0f, 0.3f, 0.8f, 1.0f};
    chain.distortion = DistortionSettings{0.7f};
    chain.lowPass = LowPassSettings{};
    EfxPlan plan = ResolveEfxPlan(chain);
    ASSERT_EQ(plan.sendCount, 2);
    EXPECT_EQ(plan.sends[0].type, EfxEffectType::Distortion);
    EXPECT_TRUE(plan.sends[0].filtered);
    EXPECT_FLOAT_EQ(plan.sends[0].distortion.edge, 0.7f);
    EXPECT_FALSE(plan.sends[1].filtered);
    // 5 s is more than both delays hold together, so they stop at 0.207 + 0.404 = 0.611 s.
    EXPECT_FLOAT_EQ(plan.sends[1].echo.delay, 0.207f);
    EXPECT_FLOAT_EQ(plan.sends[1].echo.lrDelay, 0.404f);
    EXPECT_FLOAT_EQ(plan.sends[1].slotGain, 0.8f);
    EXPECT_TRUE(plan.clamped);
    // An insert replaces the dry sound, so the direct gain is 0 although the echo asks for a dry
    // level of 1.
    EXPECT_EQ(plan.direct.gain, 0.0f);

    chain.echo->delay = 100.0f;
    plan = ResolveEfxPlan(chain, 1);  // one send granted: the distortion is dropped first
    ASSERT_EQ(plan.sendCount, 1);
    EXPECT_EQ(plan.sends[0].type, EfxEffectType::Echo);
    EXPECT_FLOAT_EQ(plan.sends[0].echo.delay, 0.1f);
    EXPECT_EQ(plan.sends[0].echo.lrDelay, 0.0f);
    // 100 ms fits the first delay, and dropping a send for lack of room does not count as
    // clamping.
    EXPECT_FALSE(plan.clamped);
    EXPECT_EQ(ResolveEfxPlan(chain, 0).sendCount, 0);
}

TEST(AudioFilters, ReverbPresetsComeFromTheStandardTableAndOffSendsNothing) {
    AudioFilterChain chain;
    chain.reverb = ReverbSettings{};
    chain.reverb->preset = ReverbPreset::Generic;
    chain.reverb->room = -10000.0f;  // ignored under a preset
    EfxPlan plan = ResolveEfxPlan(chain);
    ASSERT_EQ(plan.sendCount, 1);
    // Had room been used, -10000 mB would have given 10^-5 here.
    EXPECT_FLOAT_EQ(plan.sends[0].reverb.gain, 0.3162f);
    EXPECT_FLOAT_EQ(plan.sends[0].reverb.decayTime, 1.49f);
    EXPECT_NE(ReverbPresetProperties(ReverbPreset::Cave), ReverbPresetProperties(ReverbPreset::Bathroom));

    chain.reverb->preset = ReverbPreset::Off;
    plan = ResolveEfxPlan(chain);
    EXPECT_EQ(plan.sendCount, 0);
    // The chain still holds reverb settings, but Off must not cost a send.
    EXPECT_TRUE(plan.Empty());
}
