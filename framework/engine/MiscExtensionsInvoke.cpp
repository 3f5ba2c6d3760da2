/*
 * Runs a caller's action later, repeatedly or across frames by means of coroutines. Each public
 * function moves the action into a routine and starts it on the behaviour, directly or through
 * another overload. Timed routines get their pauses from Wait, which picks the clock, while the
 * InvokeForRoutine pair adds up frame steps and resumes every frame.
 */
#include "framework/engine/MiscExtensionsInvoke.h"

#include <utility>

#include "platform/math/Random.h"
#include "platform/core/Time.h"

namespace Framework::MiscExtensions {
namespace {

// Waits are made into locals before they are yielded: g++ 12 can mishandle temporaries
// with destructors inside a co_yield operand.
engine::Yield Wait(float seconds, bool useUnscaledTime) {
    if (useUnscaledTime) return engine::WaitRealSeconds{seconds};
    return engine::WaitSeconds{seconds};
}

// The action is taken by value because the coroutine frame outlives the starting call; a reference
// parameter would dangle after the first suspension.
engine::Routine InvokeRepeatingRoutine(std::function<void()> action, float delay, bool firstTimeIsRandom,
                                       bool useUnscaledTime) {
    // Only the first wait is shortened by the draw. With delay 4 and a draw of 0.25, the calls
    // come at about 1, 5 and 9 seconds.
    const float first = firstTimeIsRandom ? delay * engine::Random::Value() : delay;
    const engine::Yield firstWait = Wait(first, useUnscaledTime);
    co_yield firstWait;
    const engine::Yield period = Wait(delay, useUnscaledTime);
    while (true) {
        action();
        co_yield period;
    }
}

engine::Routine InvokeRandomlyRoutine(std::function<void()> action, float minDelay, float maxDelay,
                                      bool useUnscaledTime) {
    engine::Yield wait = Wait(engine::Random::Range(minDelay, maxDelay), useUnscaledTime);
    co_yield wait;
    while (true) {
        action();
        // A new delay is drawn after every call, so the gaps vary independently.
        wait = Wait(engine::Random::Range(minDelay, maxDelay), useUnscaledTime);
        co_yield wait;
    }
}

engine::Routine InvokeDelayedRoutine(float delay, std::function<void()> action, bool useUnscaledTime) {
    // Zero skips the yield altogether, as even an empty wait would suspend the routine before the
    // action.
    if (delay != 0.0f) {
        const engine::Yield wait = Wait(delay, useUnscaledTime);
        co_yield wait;
    }
    action();
}

engine::Routine InvokeForRoutine(float duration, std::function<void()> action) {
    float timer = 0.0f;
    while (true) {
        // The time before this frame's step decides whether to go on. With duration 0.25 and steps
        // of 0.1, the action runs at 0, 0.1, 0.2 and 0.3, then the routine ends.
        const float before = timer;
        action();
        if (!(before < duration)) co_return;
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
    }
}

engine::Routine InvokeForRoutine(float duration, std::function<void(float)> action) {
    float timer = 0.0f;
    // A duration of 0 or less skips the loop, so the division never sees a zero duration.
    while (timer < duration) {
        action(timer / duration);
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
    }
    // Frame steps rarely land exactly on the duration, so the closing 1 is passed explicitly.
    action(1.0f);
}

}  // namespace

engine::RoutineHandle InvokeRepeating(engine::Behaviour& component, std::function<void()> action, float delay,
                                      bool firstTimeIsRandom, bool useUnscaledTime) {
    return component.StartRoutine(InvokeRepeatingRoutine(std::move(action), delay, firstTimeIsRandom, useUnscaledTime));
}

engine::RoutineHandle InvokeRandomly(engine::Behaviour& component, std::function<void()> action, float minDelay,
                                     float maxDelay, bool useUnscaledTime) {
    return component.StartRoutine(InvokeRandomlyRoutine(std::move(action), minDelay, maxDelay, useUnscaledTime));
}

engine::RoutineHandle InvokeRandomly(engine::Behaviour& component, std::function<void()> action,
                                     const FloatRange& delayRange, bool useUnscaledTime) {
    // The range's ends are read once here; changing the range later does not affect the running
    // routine.
    return InvokeRandomly(component, std::move(action), delayRange.Min(), delayRange.Max(), useUnscaledTime);
}

engine::RoutineHandle InvokeDelayed(engine::Behaviour& component, float delay, std::function<void()> action) {
    return component.StartRoutine(InvokeDelayedRoutine(delay, std::move(action), false));
}

engine::RoutineHandle InvokeDelayedUnscaled(engine::Behaviour& component, float delay, std::function<void()> action) {
    return component.StartRoutine(InvokeDelayedRoutine(delay, std::move(action), true));
}

engine::RoutineHandle InvokeFor(engine::Behaviour& component, float duration, std::function<void()> action) {
    return component.StartRoutine(InvokeForRoutine(duration, std::move(action)));
}

engine::RoutineHandle InvokeFor(engine::Behaviour& component, float duration, std::function<void(float)> action) {
    return component.StartRoutine(InvokeForRoutine(duration, std::move(action)));
}

}  // namespace Framework::MiscExtensions
