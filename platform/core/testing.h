#pragma once
// Test doubles for the core: a manual clock, log capture and scripted random draws.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace engine::testing {

// Resets the clock and drives it by hand; real time follows SetReal/AdvanceReal.
// Restores a fresh clock when it goes out of scope.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Starts a frame of `unscaledDelta` seconds; real time advances by the same amount.
    void Frame(double unscaledDelta);
    void SetReal(double seconds) { real_ = seconds; }
    void AdvanceReal(double seconds) { real_ += seconds; }
    double Real() const { return real_; }

private:
    double real_ = 0.0;
};

// Collects log lines while alive; the standard-error and file sinks are off meanwhile.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    size_t Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int token_ = 0;
    bool previousDefaults_ = true;
};

// Gives chosen results for Random::Value() (and so Range(float) and the point draws) and
// for Random::Range(int, int). Entries are consumed in order: a float entry feeds a Value()
// draw, or an integer draw as min + floor(t * (max - min)) kept below max; an int entry feeds
// an integer draw directly (a Value() draw that meets one throws). When the script runs out,
// draws fall through to the real generator. Every draw is recorded.
class ScopedRandomScript : private detail::RandomHook {
public:
    struct IntDraw {
        int value;
    };
    using Entry = std::variant<float, IntDraw>;
    struct Draw {
        bool isInt = false;
        float value = 0;   // Value() result
        int intValue = 0;  // Range(int) result
        int min = 0, max = 0;
    };

    ScopedRandomScript() : ScopedRandomScript(std::vector<float>{}) {}
    explicit ScopedRandomScript(std::vector<float> values);
    ~ScopedRandomScript() override;
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

    ScopedRandomScript& Value(float v);
    ScopedRandomScript& Int(int v);
    const std::vector<Draw>& Draws() const { return draws_; }
    size_t Remaining() const { return script_.size(); }

private:
    float Value() override;
    int32_t Range(int32_t min, int32_t max) override;

    std::deque<Entry> script_;
    std::vector<Draw> draws_;
    detail::RandomHook* previous_ = nullptr;
};

}  // namespace engine::testing
