#pragma once
// A countdown that its owner advances, by the scaled frame step or by a given time.
// The remaining time may fall below 0; the frame in which an update took it from above 0 to
// 0 or below is remembered. A duration of 0 gives proportions of 0 / 0.
#include <cstdint>
#include <string>

#include "platform/reflect/Reflect.h"

namespace Framework {

class Timer {
public:
    ENGINE_TYPE(Timer, engine::NoBase, "Framework.Timer");

    Timer() = default;
    // Negative durations count as 0.
    Timer(float duration);  // NOLINT: a float converts to a timer of that duration

    // The remaining time.
    operator float() const { return _timeRemaining; }

    bool HasFinished() const { return _timeRemaining <= 0.0f; }
    bool HasFinishedThisFrame() const;
    float TimeRemaining() const { return _timeRemaining; }
    float TimeElapsed() const { return _duration - _timeRemaining; }
    float ProportionElapsed() const { return 1.0f - _timeRemaining / _duration; }
    float ProportionRemaining() const { return _timeRemaining / _duration; }
    float Duration() const { return _duration; }

    // Back to the full duration; the finishing frame is kept.
    void Reset();
    void Reset(float duration);
    // Counts down by the scaled frame step; true once the remaining time is 0 or below.
    bool Update();
    bool Update(float elapsedTime);

    // The remaining time as float text.
    std::string ToString() const;

private:
    float _timeRemaining = 0.0f;
    float _duration = 0.0f;
    int32_t _frameFinished = -1;
};

}  // namespace Framework
