#pragma once
// Routines that need no scene component of their own, and ready-made waits.
//
// RoutineUtils starts and stops routines on one hidden "Routine Holder" object that
// survives scene loads (made on first use, and again after something destroyed it). Its
// routine builders return the routine unstarted; the caller starts it, here or on any
// behaviour. Conditions and actions must be given.
//
// The wait objects are yielded by a routine to wait for a duration while a callback hears
// the progress every time the host asks:
//
//     auto wait = std::make_shared<Framework::ForSecondsNormalized>(0.5f, [rig](float t) { ... });
//     co_yield wait;
//
// (Yield a local: g++ 12 can mishandle temporaries with destructors in a co_yield operand.)
// Each takes its start reading when constructed, so make it in the step that yields it.
// ForSeconds and ForSecondsNormalized count scaled game time; the Realtime forms count real
// time since start-up, which runs on while the time scale is 0. While the continue
// condition is given and answers false, the wait ends at once without a call.
#include <functional>

#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Framework {

class RoutineUtils {
public:
    RoutineUtils() = delete;

    // The component on which the runner's routines run; nothing else.
    class RoutineHolder final : public engine::Behaviour {};

    // Starts the routine on the holder (its first step runs inside this call).
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(const engine::RoutineHandle& handle);

    // Ends in the first step in which the condition is true (at once when it already is).
    static engine::Routine WaitUntilTrue(std::function<bool()> condition);
    // Ends in the first step in which the condition is false.
    static engine::Routine WaitWhileTrue(std::function<bool()> condition);
    // As WaitUntilTrue, calling the action once in the ending step.
    static engine::Routine WhenTrue(std::function<bool()> condition, std::function<void()> action);
    // Calls the action in its second step, a frame after the first.
    static engine::Routine OnNextFrame(std::function<void()> action);
    // Waits `seconds` of scaled time, then calls the action; never in the first step.
    static engine::Routine AfterSeconds(float seconds, std::function<void()> action);
    // Ends in the first step whose fresh real-time reading lies `seconds` or more after the
    // reading of its first step (so in the first step for `seconds` <= 0).
    static engine::Routine WaitForRealSeconds(float seconds);
    static engine::Routine AfterRealSeconds(float seconds, std::function<void()> action);

    // Ends in the first step in which the clip player is absent, destroyed or not playing.
    static engine::Routine WaitForAnimation(engine::Ref<engine::ClipPlayer> animation);
    static engine::Routine AfterAnimation(engine::Ref<engine::ClipPlayer> animation, std::function<void()> action);

private:
    static RoutineHolder& GetRoutineHolder();

    static inline engine::Ref<RoutineHolder> _routineHolder;
};

namespace detail {

// Shared by the four wait objects: the state and the ask, over a clock and an end value.
class TimedWait : public engine::IWaitCondition {
public:
    bool StillWaiting() override { return Evaluate(); }

protected:
    enum class Clock { Scaled, Real };
    enum class Progress { Seconds, Normalized };
    TimedWait(Clock clock, Progress progress, float time, std::function<void(float)> function,
              std::function<bool()> continueCondition);

private:
    bool Evaluate();
    float Read() const;

    Clock _clock;
    Progress _progress;
    float _startTime;
    float _time;
    std::function<void(float)> _function;
    std::function<bool()> _continueCondition;
};

}  // namespace detail

// Scaled game time; the function hears the elapsed seconds, and `time` at the end.
class ForSeconds final : public detail::TimedWait {
public:
    ForSeconds(float time, std::function<void(float)> function, std::function<bool()> continueCondition = {});
    explicit ForSeconds(float time, std::function<bool()> continueCondition = {});
};

// Scaled game time; the function (required) hears elapsed / time, and 1 at the end.
class ForSecondsNormalized final : public detail::TimedWait {
public:
    ForSecondsNormalized(float time, std::function<void(float)> function, std::function<bool()> continueCondition = {});
};

// Real time since start-up; the function hears the elapsed seconds, and `time` at the end.
class ForSecondsRealtime final : public detail::TimedWait {
public:
    ForSecondsRealtime(float time, std::function<void(float)> function, std::function<bool()> continueCondition = {});
    explicit ForSecondsRealtime(float time, std::function<bool()> continueCondition = {});
};

// Real time since start-up; the function (required) hears elapsed / time, and 1 at the end.
class ForSecondsRealtimeNormalized final : public detail::TimedWait {
public:
    ForSecondsRealtimeNormalized(float time, std::function<void(float)> function,
                                 std::function<bool()> continueCondition = {});
};

}  // namespace Framework
