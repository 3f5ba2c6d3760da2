/*
 * Advances a manual clock frame by frame and checks the scaled, unscaled, fixed and real times
 * read back through the static Time calls. Each test creates its own ManualClock first, and
 * expected values add up over the frames before them, so the order of Frame calls matters. Fixed
 * steps are run by hand through TimeDriver: ask whether one is due, begin it, end it.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/testing.h"

using engine::Time;
using engine::TimeDriver;
using engine::testing::ManualClock;
using engine::testing::ScopedLogCapture;

TEST(Time, ScaledStepIsCappedThenScaledAndZeroScaleFreezesGameTime) {
    ManualClock clock;
    clock.Frame(0.125);
    EXPECT_EQ(Time::Step(), 0.125f);
    EXPECT_EQ(Time::Now(), 0.125f);
    clock.Frame(1.0);  // capped at the maximum step of 1/3
    EXPECT_EQ(Time::Step(), static_cast<float>(1.0 / 3.0));
    EXPECT_EQ(Time::UnscaledStep(), 1.0f);
    EXPECT_EQ(Time::UnscaledNow(), 1.125f);
    Time::SetScale(0.0f);
    clock.Frame(0.25);
    EXPECT_EQ(Time::Step(), 0.0f);
    // The frozen frame adds nothing to game time, while unscaled time sums the raw frames: 0.125 +
    // 1.0 + 0.25 = 1.375.
    EXPECT_FLOAT_EQ(Time::Now(), 0.125f + 1.0f / 3.0f);
    EXPECT_EQ(Time::UnscaledNow(), 1.375f);
    Time::SetScale(0.5f);
    clock.Frame(0.25);
    EXPECT_EQ(Time::Step(), 0.125f);
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST(Time, FixedStepsCatchUpWithGameTimeAndReportTheFixedClockInside) {
    ManualClock clock;
    Time::SetFixedStep(0.25f);
    clock.Frame(0.3);  // capped? no: 0.3 < 1/3
    int steps = 0;
    while (TimeDriver::FixedStepDue()) {
        TimeDriver::BeginFixedStep();
        ++steps;
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_EQ(Time::Step(), 0.25f);
        EXPECT_EQ(Time::Now(), 0.25f * static_cast<float>(steps));
        TimeDriver::EndFixedStep();
    }
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(Time::Now(), 0.3f);
    // Game time reaches 0.55, past the second fixed step at 0.5 but short of a third at 0.75, so
    // just one more step runs.
    clock.Frame(0.25);
    steps = 0;
    while (TimeDriver::FixedStepDue()) {
        TimeDriver::BeginFixedStep();
        TimeDriver::EndFixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Time::FixedNow(), 0.5f);
}

TEST(Time, BadSettingsAreRefusedWithAnErrorLine) {
    ManualClock clock;
    ScopedLogCapture log;
    Time::SetFixedStep(0.0f);
    Time::SetFixedStep(-1.0f);
    Time::SetScale(-2.0f);
    EXPECT_EQ(Time::FixedStep(), 0.02f);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    Time::SetFixedStep(1.0f / 30.0f);
    EXPECT_EQ(Time::FixedStep(), 0.033333335f);
}

TEST(Time, RealTimeIsReadAfreshAndUnscaledNowIsStableWithinAFrame) {
    ManualClock clock;
    clock.Frame(0.5);
    const float first = Time::UnscaledNow();
    clock.AdvanceReal(0.25);
    EXPECT_EQ(Time::UnscaledNow(), first);
    EXPECT_EQ(Time::RealSinceStart(), 0.75);
}
