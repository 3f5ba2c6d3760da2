// Delayed, repeated, random and per-frame calls on a behaviour's routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/engine/MiscExtensionsInvoke.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/testing.h"

using engine::SceneObject;
using engine::Time;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Misc = Framework::MiscExtensions;

namespace {

class Host : public engine::Behaviour {};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override { host = &SceneObject::Create("host").Add<Host>(); }
    void Frame(double seconds) { h.Frame({.unscaled = seconds, .fixedSteps = 0}); }
    // Runs frames of `seconds` until game time reaches `until`.
    void RunUntil(float until, double seconds) {
        while (Time::Now() < until) Frame(seconds);
    }

    engine::testing::Harness h;
    Host* host = nullptr;
    std::vector<float> callTimes;
};

TEST_F(InvokeTest, DelayedCallWaitsUnlessTheDelayIsExactlyZero) {
    struct Case {
        float delay;
        bool duringCall;
        int framesToCall;
    };
    for (const Case& c : {Case{0.0f, true, 0}, Case{0.001f, false, 1}, Case{-1.0f, false, 1}, Case{0.25f, false, 2}}) {
        int calls = 0;
        const auto handle = Misc::InvokeDelayed(*host, c.delay, [&] { ++calls; });
        EXPECT_EQ(calls, c.duringCall ? 1 : 0) << c.delay;
        EXPECT_EQ(handle.IsRunning(), !c.duringCall) << c.delay;
        for (int i = 0; i < c.framesToCall; ++i) {
            EXPECT_EQ(calls, 0) << c.delay;
            Frame(0.125);
        }
        EXPECT_EQ(calls, 1) << c.delay;
        Frame(0.125);
        EXPECT_EQ(calls, 1) << c.delay;
    }
}

TEST_F(InvokeTest, DelayedCallOnScaledTimeWaitsForTimeToMoveAndUnscaledDoesNot) {
    Time::SetScale(0.0f);
    int scaled = 0, unscaled = 0;
    Misc::InvokeDelayed(*host, 1.0f, [&] { ++scaled; });
    Misc::InvokeDelayedUnscaled(*host, 1.0f, [&] { ++unscaled; });
    for (int i = 0; i < 7; ++i) Frame(0.125);
    EXPECT_EQ(unscaled, 0);
    Frame(0.125);
    EXPECT_EQ(unscaled, 1);
    for (int i = 0; i < 16; ++i) Frame(0.125);
    EXPECT_EQ(scaled, 0);
    Time::SetScale(1.0f);
    for (int i = 0; i < 8; ++i) Frame(0.125);
    EXPECT_EQ(scaled, 1);
}

TEST_F(InvokeTest, StoppingADelayedCallBeforeItsWaitMeansNoCall) {
    int calls = 0;
    const auto handle = Misc::InvokeDelayed(*host, 0.25f, [&] { ++calls; });
    Frame(0.125);
    host->StopRoutine(handle);
    for (int i = 0; i < 4; ++i) Frame(0.125);
    EXPECT_EQ(calls, 0);
}

TEST_F(InvokeTest, RepeatingWithARandomFirstTimeKeepsAFixedPeriodAfterwards) {
    engine::testing::ScopedRandomScript script({0.25f});
    Misc::InvokeRepeating(*host, [&] { callTimes.push_back(Time::Now()); }, 2.0f, true);
    RunUntil(6.6f, 0.25);
    EXPECT_THAT(callTimes, ElementsAre(0.5f, 2.5f, 4.5f, 6.5f));
    EXPECT_EQ(script.Draws().size(), 1u);
}

TEST_F(InvokeTest, RepeatingWithoutRandomDrawsNothingAndCanRunOnRealTime) {
    engine::testing::ScopedRandomScript script;
    Time::SetScale(0.0f);
    int calls = 0;
    Misc::InvokeRepeating(*host, [&] { ++calls; }, 0.5f, false, true);
    for (int i = 0; i < 8; ++i) Frame(0.25);
    EXPECT_EQ(calls, 4);
    EXPECT_THAT(script.Draws(), IsEmpty());
}

TEST_F(InvokeTest, RandomCallsDrawANewDelayForEveryInterval) {
    {
        engine::testing::ScopedRandomScript script({0.5f, 0.0f, 1.0f, 0.5f});
        Misc::InvokeRandomly(*host, [&] { callTimes.push_back(Time::Now()); }, 3.0f, 3.0f);
        RunUntil(9.5f, 0.25);
        EXPECT_THAT(callTimes, ElementsAre(3.0f, 6.0f, 9.0f));
        host->StopAllRoutines();
    }
    callTimes.clear();
    // Draws of 0, 1 and 0.5 over (1, 4) give delays of 1, 4 and 2.5; the range's own chosen
    // value plays no part.
    Framework::FloatRange range(1.0f, 4.0f);
    engine::testing::ScopedRandomScript script({0.0f, 1.0f, 0.5f, 0.0f});
    const float start = Time::Now();
    Misc::InvokeRandomly(*host, [&] { callTimes.push_back(Time::Now() - start); }, range);
    RunUntil(start + 7.75f, 0.25);
    EXPECT_THAT(callTimes, ElementsAre(1.0f, 5.0f, 7.5f));
    EXPECT_EQ(script.Draws().size(), 4u);
}

TEST_F(InvokeTest, InvokeForCallsOncePerFrameAndOnceMoreAtTheEnd) {
    Frame(0.1);  // the first step adds this frame's step
    int calls = 0;
    std::vector<int> frames;
    Misc::InvokeFor(*host, 0.3f, [&] { frames.push_back(Time::FrameCount()); });
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4));

    for (float duration : {0.0f, -1.0f}) {
        calls = 0;
        const auto handle = Misc::InvokeFor(*host, duration, [&] { ++calls; });
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(InvokeTest, InvokeForWithProgressPassesZeroThenFractionsThenExactlyOne) {
    Frame(0.1);
    std::vector<float> progress;
    Misc::InvokeFor(*host, 0.3f, [&](float t) { progress.push_back(t); });
    for (int i = 0; i < 5; ++i) Frame(0.1);
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0], 0.0f);
    EXPECT_NEAR(progress[1], 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(progress[2], 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(progress[3], 1.0f);

    progress.clear();
    Misc::InvokeFor(*host, 0.0f, [&](float t) { progress.push_back(t); });
    EXPECT_THAT(progress, ElementsAre(1.0f));
}

TEST_F(InvokeTest, CallsEndWithTheHostsRoutines) {
    int calls = 0;
    Misc::InvokeRepeating(*host, [&] { ++calls; }, 0.125f);
    Frame(0.125);
    Frame(0.125);
    EXPECT_EQ(calls, 2);
    host->Owner().SetActive(false);
    for (int i = 0; i < 4; ++i) Frame(0.125);
    EXPECT_EQ(calls, 2);
}

}  // namespace
