#pragma once
// The game clock. Doubles inside, floats outside. Driven by the frame loop through
// TimeDriver; tests drive it with testing::ManualClock.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Scaled frame step: min(unscaled step, MaxStep()) * Scale(); inside a fixed step, FixedStep().
    static float Step();
    // Game time; inside a fixed step, FixedNow().
    static float Now();
    static double NowDouble();
    // Uncapped, unscaled frame step.
    static float UnscaledStep();
    // Unscaled time at the start of this frame; the same for every read in a frame.
    static float UnscaledNow();
    static double UnscaledNowDouble();
    // Real seconds since start-up, read afresh on every call.
    static double RealSinceStart();

    static float Scale();
    // Negative or non-finite scales are refused with an error line.
    static void SetScale(float scale);

    static float MaxStep();
    static void SetMaxStep(float seconds);

    static float FixedStep();
    // A step <= 0 (or not finite) is refused with an error line.
    static void SetFixedStep(float seconds);
    static float FixedNow();
    static bool InFixedStep();

    static int32_t FrameCount();

    // A local date-time tick count (100 ns units since 0001-01-01), for seeding only.
    static int64_t LocalTicks();
};

// The frame loop's side of the clock.
class TimeDriver {
public:
    // Starts a new frame that lasted `unscaledDelta` seconds of unscaled time.
    static void BeginFrame(double unscaledDelta);
    // True while the fixed clock is behind game time by at least one fixed step.
    static bool FixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep();
    // Replaces the real-time source (seconds since start); an empty function restores the wall clock.
    static void SetRealTimeSource(std::function<double()> source);
    // Back to time zero, scale 1, default max step and fixed step.
    static void Reset();
};

}  // namespace engine
