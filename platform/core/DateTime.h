#pragma once
// A date and time: 100-nanosecond ticks since midnight at the start of 1 January of year 1,
// and a kind (unspecified, universal or local). Local <-> universal conversion uses the
// process's time zone (TZ).
//
// The 64-bit binary form keeps the ticks in the low 62 bits and the kind in the top two
// (0 unspecified, 1 universal, 2 local); a local time is stored with the ticks of the
// same instant in universal time and read back in the reading machine's time zone.
#include <cstdint>

namespace engine {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kTicksPerSecond = 10000000LL;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    friend bool operator==(const DateTime&, const DateTime&) = default;

    // Ticks outside 0..kMaxTicks raise ArgumentOutOfRange.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind);
    static DateTime UtcNow();

    DateTime ToUniversalTime() const;  // unspecified counts as local
    DateTime ToLocalTime() const;      // unspecified counts as universal

    int64_t ToBinary() const;
    // Raises ArgumentError for a form whose ticks are out of range.
    static DateTime FromBinary(int64_t data);

    // The local time zone's offset from universal time, in ticks, at a universal instant.
    static int64_t LocalOffsetAtUtc(int64_t utcTicks);
};

}  // namespace engine
