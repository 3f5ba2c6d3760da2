/*
 * Keeps one process-wide clock that the frame loop moves through TimeDriver and game code reads
 * through Time. BeginFrame turns a raw delta into the capped, scaled step and adds it to game
 * time. While FixedStepDue holds, the loop brackets each catch-up step with BeginFixedStep and
 * EndFixedStep, and in between Step and Now answer with the fixed values. The state is plain data
 * without a lock, so readers and driver must not run at the same time.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace engine {
namespace {

constexpr double kDefaultMaxStep = 1.0 / 3.0;
constexpr double kDefaultFixedStep = 0.02;

// All times are in seconds. Reset assigns a fresh ClockState, so the initial values here are also
// the reset values.
struct ClockState {
    double unscaledStep = 0.0;
    double scaledStep = 0.0;
    double now = 0.0;
    double unscaledNow = 0.0;
    double fixedNow = 0.0;
    double scale = 1.0;
    double maxStep = kDefaultMaxStep;
    double fixedStep = kDefaultFixedStep;
    bool inFixedStep = false;
    int32_t frameCount = 0;
    std::function<double()> realSource;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Taken once during static initialisation. Reset leaves it alone, so the wall-clock reading goes
// on across resets.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

}  // namespace

float Time::Step() {
    const auto& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedStep : s.scaledStep);
}
float Time::Now() { return static_cast<float>(NowDouble()); }
double Time::NowDouble() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedNow : s.now;
}
float Time::UnscaledStep() { return static_cast<float>(State().unscaledStep); }
float Time::UnscaledNow() { return static_cast<float>(State().unscaledNow); }
double Time::UnscaledNowDouble() { return State().unscaledNow; }

double Time::RealSinceStart() {
    const auto& s = State();
    if (s.realSource) return s.realSource();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

float Time::Scale() { return static_cast<float>(State().scale); }
void Time::SetScale(float scale) {
    // NaN fails every comparison, so the negated test catches it together with negative values;
    // isfinite is left to catch infinity. Zero passes and stops game time.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time scale must be a finite value of 0 or more, not " + text::FloatToText(scale));
        return;
    }
    State().scale = scale;
}

float Time::MaxStep() { return static_cast<float>(State().maxStep); }
void Time::SetMaxStep(float seconds) {
    // Positive infinity passes and lifts the cap, since BeginFrame then finds any finite delta
    // smaller.
    if (!(seconds > 0.0f)) {
        Log::Error("Maximum frame step must be greater than 0, not " + text::FloatToText(seconds));
        return;
    }
    State().maxStep = seconds;
}

float Time::FixedStep() { return static_cast<float>(State().fixedStep); }
void Time::SetFixedStep(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Fixed step must be greater than 0, not " + text::FloatToText(seconds));
        return;
    }
    State().fixedStep = seconds;
}
float Time::FixedNow() { return static_cast<float>(State().fixedNow); }
bool Time::InFixedStep() { return State().inFixedStep; }
int32_t Time::FrameCount() { return State().frameCount; }

int64_t Time::LocalTicks() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const std::time_t secs = duration_cast<seconds>(since).count();
    std::tm local{};
    localtime_r(&secs, &local);
    // Seconds east of UTC, daylight saving included. At UTC+1 this is 3600, which adds
    // 36,000,000,000 ticks.
    const int64_t offset = static_cast<int64_t>(local.tm_gmtoff);
    constexpr int64_t kEpochTicks = 621355968000000000LL;  // 1970-01-01 in 100 ns ticks from year 1
    const int64_t ticks = duration_cast<nanoseconds>(since).count() / 100;
    return kEpochTicks + ticks + offset * 10000000LL;
}

void TimeDriver::BeginFrame(double unscaledDelta) {
    auto& s = State();
    // A negative or non-finite delta becomes a frame of length zero; the frame still counts in
    // frameCount.
    if (!(unscaledDelta >= 0.0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0;
    s.unscaledStep = unscaledDelta;
    s.unscaledNow += unscaledDelta;
    // Only game time is capped. With the default cap and scale 2, a delta of 0.5 adds 0.5 to
    // unscaledNow but about 0.667 to now.
    const double capped = unscaledDelta < s.maxStep ? unscaledDelta : s.maxStep;
    // Keep the float product exact as the game sees it.
    s.scaledStep = static_cast<float>(capped) * static_cast<float>(s.scale);
    s.now += s.scaledStep;
    s.frameCount += 1;
}

bool TimeDriver::FixedStepDue() {
    const auto& s = State();
    // With a step of 0.02, a first frame of 0.05 makes two steps due: fixedNow reaches 0.04 and
    // the remaining 0.01 carries over.
    return s.fixedNow + s.fixedStep <= s.now;
}

void TimeDriver::BeginFixedStep() {
    auto& s = State();
    // The clock moves before the step's code runs, so that code sees the time at the end of its
    // step.
    s.fixedNow += s.fixedStep;
    s.inFixedStep = true;
}

void TimeDriver::EndFixedStep() { State().inFixedStep = false; }

void TimeDriver::SetRealTimeSource(std::function<double()> source) { State().realSource = std::move(source); }

// This also drops a replaced real-time source, so a caller that wants one must set it after the
// reset.
void TimeDriver::Reset() { State() = ClockState{}; }

}  // namespace engine
