/*
 * Converts tick counts between local and universal time and packs them with their kind into 64
 * bits. Every conversion rests on LocalOffsetAtUtc, which asks the C library for the zone's offset
 * at a universal instant. Conversions clamp to the valid tick range, while FromTicks and
 * FromBinary throw on values they cannot accept.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <ctime>
#include <string>

#include "platform/core/Error.h"

namespace engine {

namespace {

constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr uint64_t kKindLocal = 0x8000000000000000ULL;
// One past the largest value the 62-bit mask can hold; negative universal ticks are stored by
// adding it.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int64_t kTicksPerDay = 864000000000LL;

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks); }

}  // namespace

int64_t DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
    const std::time_t secs = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    // A time the C library cannot break down counts as offset 0.
    if (localtime_r(&secs, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentOutOfRange("ticks", std::to_string(ticks));
    return DateTime{ticks, kind};
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // A tick is 100 ns, hence the division.
    const int64_t ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return DateTime{kUnixEpochTicks + ticks, DateTimeKind::Utc};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset at the local wall time, found from a first guess at the instant.
    int64_t guess = ticks - LocalOffsetAtUtc(ticks);
    // The first offset was read at the wall time taken as universal, which may lie across a clock
    // change, so it is read again at the guess. At a steady +2 h, 12:00 gives 10:00 both times.
    guess = ticks - LocalOffsetAtUtc(guess);
    return DateTime{Clamp(guess), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime{Clamp(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        // Worked out again from the raw ticks because ToUniversalTime clamps at 0, which would
        // lose a negative result near the start of year 1.
        int64_t utc = ticks - LocalOffsetAtUtc(ToUniversalTime().ticks);
        if (utc < 0) utc += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utc) | kKindLocal);
    }
    const uint64_t kindBits = kind == DateTimeKind::Utc ? kKindUtc : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kindBits);
}

DateTime DateTime::FromBinary(int64_t data) {
    const auto bits = static_cast<uint64_t>(data);
    if ((bits & kKindLocal) != 0) {
        int64_t utc = data & kTicksMask;
        // Undoes the wrap from ToBinary: -36000000000 (one hour before tick 0) is stored as
        // 4611685982427387904, which lies within a day of the ceiling and so becomes negative
        // again.
        if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
        int64_t local = utc + LocalOffsetAtUtc(utc);
        if (local < 0 || local > kMaxTicks) {
            // Local times that the zone offset pushes just past either end are clamped; universal
            // ticks more than a day beyond the maximum are rejected.
            if (utc < -kTicksPerDay || utc > kMaxTicks + kTicksPerDay) throw ArgumentError("Decoded binary data is invalid.", "dateData");
            local = Clamp(local);
        }
        return DateTime{local, DateTimeKind::Local};
    }
    const int64_t ticks = data & kTicksMask;
    if (ticks > kMaxTicks) throw ArgumentError("Decoded binary data is invalid.", "dateData");
    return DateTime{ticks, (bits & kKindUtc) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

}  // namespace engine
