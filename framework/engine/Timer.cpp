/*
 * Counts a float down by elapsed time and keeps the frame number at which it ran out, for
 * comparison with the current frame.
 */
#include "framework/engine/Timer.h"

#include "platform/core/Text.h"
#include "platform/core/Time.h"

namespace Framework {

ENGINE_DESCRIBE(Timer) {
    ENGINE_FIELD(_timeRemaining);
    ENGINE_FIELD(_duration);
}

Timer::Timer(float duration) { Reset(duration); }

bool Timer::HasFinishedThisFrame() const { return _frameFinished == engine::Time::FrameCount(); }

void Timer::Reset() { _timeRemaining = _duration; }

void Timer::Reset(float duration) {
    // NaN also becomes 0, since the comparison is false.
    const float d = duration > 0.0f ? duration : 0.0f;
    _timeRemaining = d;
    _duration = d;
}

bool Timer::Update() { return Update(engine::Time::Step()); }

bool Timer::Update(float elapsedTime) {
    // Tested before subtracting: 0.3 left and a step of 0.5 records the frame and leaves -0.2,
    // which later updates do not record again.
    if (_timeRemaining > 0.0f && _timeRemaining <= elapsedTime) _frameFinished = engine::Time::FrameCount();
    _timeRemaining -= elapsedTime;
    return _timeRemaining <= 0.0f;
}

std::string Timer::ToString() const { return engine::text::FloatToText(_timeRemaining); }

}  // namespace Framework
