/*
 * Lets tests replace two global services for the length of a scope: the clock's real-time source
 * and the log's default sinks. The constructors install the replacements and the destructors undo
 * them, so these objects should be destroyed in reverse order of creation.
 */
#include "platform/core/testing.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Time.h"

namespace engine::testing {

ManualClock::ManualClock() {
    // Reset comes first because it would drop a source set before it. The source captures this, so
    // the destructor resets again before the object is gone.
    TimeDriver::Reset();
    TimeDriver::SetRealTimeSource([this] { return real_; });
}

ManualClock::~ManualClock() { TimeDriver::Reset(); }

void ManualClock::Frame(double unscaledDelta) {
    real_ += unscaledDelta;
    TimeDriver::BeginFrame(unscaledDelta);
}

ScopedLogCapture::ScopedLogCapture() {
    // The earlier setting is remembered rather than assumed on, so a nested capture leaves the
    // sinks off for the outer one.
    previousDefaults_ = Log::DefaultSinksEnabled();
    Log::SetDefaultSinksEnabled(false);
    token_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

ScopedLogCapture::~ScopedLogCapture() {
    // The sink writes to entries_ through this, so it must go before the members are destroyed.
    Log::RemoveSink(token_);
    Log::SetDefaultSinksEnabled(previousDefaults_);
}

std::vector<std::string> ScopedLogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> ScopedLogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

size_t ScopedLogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

bool ScopedLogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testing
