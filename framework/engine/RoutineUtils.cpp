/*
 * Runs routines that belong to no component of the caller's and supplies waits on conditions,
 * animations and clocks. StartRoutine and StopRoutine both go through one shared holder, which
 * GetRoutineHolder makes when there is no usable one. Most builders are coroutines that test once
 * per step, yield a frame between tests and then call their action if they take one. TimedWait
 * holds the logic of the four duration waits, whose constructors only choose the clock, the
 * progress scale and the callbacks.
 */
#include "framework/engine/RoutineUtils.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

RoutineUtils::RoutineHolder& RoutineUtils::GetRoutineHolder() {
    // A holder whose destruction is already under way cannot start routines: replace it.
    if (RoutineHolder* holder = _routineHolder.TryGet(); holder && !holder->Owner().IsDoomed()) return *holder;
    engine::SceneObject& object = engine::SceneObject::Create("Routine Holder");
    RoutineHolder& holder = object.Add<RoutineHolder>();
    // Remembered so that later calls reuse this holder instead of creating another object.
    _routineHolder = engine::Ref<RoutineHolder>(holder);
    object.SetFlags(engine::ObjectFlags::HideInHierarchy | engine::ObjectFlags::DontSaveInEditor |
                    engine::ObjectFlags::NotEditable | engine::ObjectFlags::DontSaveInBuild |
                    engine::ObjectFlags::DontUnloadUnusedAsset);
    engine::MarkPersistent(object);
    return holder;
}

engine::RoutineHandle RoutineUtils::StartRoutine(engine::Routine routine) {
    return GetRoutineHolder().StartRoutine(std::move(routine));
}

// With no usable holder this call creates one first, and a handle from an earlier holder is then
// passed to the new one.
void RoutineUtils::StopRoutine(const engine::RoutineHandle& handle) { GetRoutineHolder().StopRoutine(handle); }

// The condition is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time a later step runs. The same holds for the other builders.
engine::Routine RoutineUtils::WaitUntilTrue(std::function<bool()> condition) {
    while (!condition()) co_yield engine::NextFrame{};
}

engine::Routine RoutineUtils::WaitWhileTrue(std::function<bool()> condition) {
    while (condition()) co_yield engine::NextFrame{};
}

namespace {
// The reference is resolved anew at each test, so a player destroyed between two frames reads as
// not playing instead of being used through a stale pointer.
bool Playing(const engine::Ref<engine::ClipPlayer>& animation) {
    const engine::ClipPlayer* a = animation.TryGet();
    return a != nullptr && a->IsPlaying();
}
}  // namespace

engine::Routine RoutineUtils::WaitForAnimation(engine::Ref<engine::ClipPlayer> animation) {
    while (Playing(animation)) co_yield engine::NextFrame{};
}

engine::Routine RoutineUtils::AfterAnimation(engine::Ref<engine::ClipPlayer> animation, std::function<void()> action) {
    while (Playing(animation)) co_yield engine::NextFrame{};
    // Reached also when the player was absent or destroyed, so the action must not assume that it
    // still exists.
    action();
}

engine::Routine RoutineUtils::WhenTrue(std::function<bool()> condition, std::function<void()> action) {
    while (!condition()) co_yield engine::NextFrame{};
    action();
}

engine::Routine RoutineUtils::OnNextFrame(std::function<void()> action) {
    co_yield engine::NextFrame{};
    action();
}

engine::Routine RoutineUtils::AfterSeconds(float seconds, std::function<void()> action) {
    const engine::Yield wait = engine::WaitSeconds{seconds};
    co_yield wait;
    action();
}

namespace {
float RealNow() { return static_cast<float>(engine::Time::RealSinceStart()); }
}  // namespace

engine::Routine RoutineUtils::WaitForRealSeconds(float seconds) {
    // Read when the first step runs, so time between building the routine and starting it does not
    // count. TimedWait differs: it reads its clock in the constructor.
    const float start = RealNow();
    while (RealNow() - start < seconds) co_yield engine::NextFrame{};
}

engine::Routine RoutineUtils::AfterRealSeconds(float seconds, std::function<void()> action) {
    const float start = RealNow();
    while (RealNow() - start < seconds) co_yield engine::NextFrame{};
    action();
}

detail::TimedWait::TimedWait(Clock clock, Progress progress, float time, std::function<void(float)> function,
                     std::function<bool()> continueCondition)
    : _clock(clock),
      _progress(progress),
      _startTime(0.0f),
      _time(time),
      _function(std::move(function)),
      _continueCondition(std::move(continueCondition)) {
    // Read() chooses by _clock, so the reading is taken after the members are initialized.
    _startTime = Read();
}

float detail::TimedWait::Read() const { return _clock == Clock::Scaled ? engine::Time::Now() : RealNow(); }

bool detail::TimedWait::Evaluate() {
    // Asked before the clock, so a false answer suppresses even the final call when the time is
    // already up.
    if (_continueCondition && !_continueCondition()) return false;
    const bool normalized = _progress == Progress::Normalized;
    // With a start of 10.0 and a time of 0.5, a reading of 10.25 reports 0.25 seconds or 0.5
    // normalized, and one of 10.6 reports exactly 0.5 or 1 and ends the wait. A time of 0 ends
    // here on the first ask, before the division below.
    if (Read() - _startTime >= _time) {
        // The normalized forms require a function: calling an empty one throws.
        if (_function || normalized) _function(normalized ? 1.0f : _time);
        return false;
    }
    const float elapsed = Read() - _startTime;
    if (_function || normalized) _function(normalized ? elapsed / _time : elapsed);
    return true;
}

ForSeconds::ForSeconds(float time, std::function<void(float)> function, std::function<bool()> continueCondition)
    : TimedWait(Clock::Scaled, Progress::Seconds, time, std::move(function), std::move(continueCondition)) {}
// Passes an empty function, so the wait runs silently. A lambda taking a float selects the
// constructor above, and one taking nothing and returning bool selects this one.
ForSeconds::ForSeconds(float time, std::function<bool()> continueCondition)
    : TimedWait(Clock::Scaled, Progress::Seconds, time, {}, std::move(continueCondition)) {}

ForSecondsNormalized::ForSecondsNormalized(float time, std::function<void(float)> function,
                                           std::function<bool()> continueCondition)
    : TimedWait(Clock::Scaled, Progress::Normalized, time, std::move(function), std::move(continueCondition)) {}

ForSecondsRealtime::ForSecondsRealtime(float time, std::function<void(float)> function,
                                       std::function<bool()> continueCondition)
    : TimedWait(Clock::Real, Progress::Seconds, time, std::move(function), std::move(continueCondition)) {}
ForSecondsRealtime::ForSecondsRealtime(float time, std::function<bool()> continueCondition)
    : TimedWait(Clock::Real, Progress::Seconds, time, {}, std::move(continueCondition)) {}

ForSecondsRealtimeNormalized::ForSecondsRealtimeNormalized(float time, std::function<void(float)> function,
                                                           std::function<bool()> continueCondition)
    : TimedWait(Clock::Real, Progress::Normalized, time, std::move(function), std::move(continueCondition)) {}

}  // namespace Framework
