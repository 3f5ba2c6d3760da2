#pragma once
// Test doubles for the core: a manual clock and log capture.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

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

}  // namespace engine::testing
