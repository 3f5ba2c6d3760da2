/*
 * Rounds a time to whole milliseconds, then cuts minutes, seconds and hundredths out of that one
 * integer so the parts agree.
 */
#include "game/state/TolvanneExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Game::TolvanneExtensions {

namespace {

int64_t ToMilliseconds(float time) {
    const double ms = std::round(static_cast<double>(time) * 1000.0);
    if (std::isnan(ms)) return 0;
    // Comparing before the cast matters, since converting a double outside the int64 range is
    // undefined.
    constexpr double kMax = 9.2e18;  // inside the int64 range
    if (ms >= kMax) return std::numeric_limits<int64_t>::max();
    if (ms <= -kMax) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(ms);
}

// At least two digits, a minus sign before a negative value.
void AppendTwoDigits(std::string& out, int64_t value) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    if (value < 10) out += '0';
    out += std::to_string(value);
}

// Rounds down where C++ division rounds towards zero: -505 by 10 gives -51, not -50.
int64_t FloorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::string ToStopwatchString(float time) {
    // 61.239 s becomes 61239 ms, which reads "01:01.23".
    const int64_t ms = ToMilliseconds(time);
    std::string out;
    AppendTwoDigits(out, (ms / 60000) % 60);
    out += ':';
    AppendTwoDigits(out, (ms / 1000) % 60);
    out += '.';
    AppendTwoDigits(out, FloorDivide(ms % 1000, 10));
    return out;
}

}  // namespace Game::TolvanneExtensions
