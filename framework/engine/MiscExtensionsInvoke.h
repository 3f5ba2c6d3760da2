#pragma once
// Later, repeated, random and per-frame calls, run as routines of the caller's behaviour.
// Each operation starts one routine on `component` and returns its handle; the routine lives
// and dies with that behaviour's routines, and stopping it before a call means the call
// never happens. Waits count scaled time unless useUnscaledTime asks for real time.
#include <functional>

#include "framework/math/FloatRange.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Framework::MiscExtensions {

// Waits `delay` (times a fresh uniform draw for the first wait when firstTimeIsRandom), then
// forever calls the action and waits `delay` again.
engine::RoutineHandle InvokeRepeating(engine::Behaviour& component, std::function<void()> action, float delay,
                                      bool firstTimeIsRandom = false, bool useUnscaledTime = false);

// Forever waits a uniform draw between the two delays, then calls the action.
engine::RoutineHandle InvokeRandomly(engine::Behaviour& component, std::function<void()> action, float minDelay,
                                     float maxDelay, bool useUnscaledTime = false);
// The same between the range's ends (its chosen value is not used).
engine::RoutineHandle InvokeRandomly(engine::Behaviour& component, std::function<void()> action,
                                     const FloatRange& delayRange, bool useUnscaledTime = false);

// Calls the action once after `delay` seconds of scaled time; a delay of exactly 0 calls it
// inside this call.
engine::RoutineHandle InvokeDelayed(engine::Behaviour& component, float delay, std::function<void()> action);
// The same on real time.
engine::RoutineHandle InvokeDelayedUnscaled(engine::Behaviour& component, float delay, std::function<void()> action);

// Calls the action now and once per frame while the summed scaled frame steps before the
// call are below `duration`; so once more in the frame that reaches it, and once in all for
// a duration of 0 or less.
engine::RoutineHandle InvokeFor(engine::Behaviour& component, float duration, std::function<void()> action);
// Calls action(elapsed / duration) now and once per frame while the elapsed time is below
// the duration, then action(1) exactly once.
engine::RoutineHandle InvokeFor(engine::Behaviour& component, float duration, std::function<void(float)> action);

}  // namespace Framework::MiscExtensions
