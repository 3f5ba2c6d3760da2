/*
 * Implements draws, containment tests, clamping and proportion mapping for a float range and an
 * integer range, plus range-based forms of the mapping helpers. Each range has two ways to draw:
 * one fills an optional cache on first read, the other leaves it alone. The integer code widens to
 * 64 bits, converts to float or shifts its bounds wherever plain int arithmetic could overflow.
 */
#include "framework/math/FloatRange.h"

#include <limits>
#include <string>

#include "framework/math/MathUtils.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"

namespace Framework {

void FloatRange::SetMin(float min) {
    _min = min;
    // A value drawn from the old ends might lie outside the new ones, so the next read must draw
    // again.
    _chosenValue.reset();
}

void FloatRange::SetMax(float max) {
    _max = max;
    _chosenValue.reset();
}

float FloatRange::ChosenValue() {
    if (!_chosenValue) _chosenValue = engine::Random::Range(_min, _max);
    return *_chosenValue;
}

float FloatRange::ChooseRandom() const { return engine::Random::Range(_min, _max); }

bool FloatRange::Contains(int32_t value) const {
    const auto v = static_cast<float>(value);
    return _min <= v && v <= _max;
}

float FloatRange::GetProportion(float value) const {
    // Equal ends would divide by zero. Otherwise 10..20 with value 15 gives 0.5, and so does
    // 20..10, since both differences change sign.
    if (_min == _max) return 0.0f;
    return engine::math::Clamp01((value - _min) / (_max - _min));
}

float FloatRange::GetValue(float proportion) const {
    return _min + engine::math::Clamp01(proportion) * (_max - _min);
}

float FloatRange::Clamp(float value) const { return engine::math::Clamp(value, _min, _max); }

int32_t FloatRange::Clamp(int32_t value) const {
    // The cast selects the float overload of Clamp, so fractional ends apply before the
    // conversion: 5 clamped to 0..2.5 gives 2.
    return engine::math::FloatToIntSaturating(Clamp(static_cast<float>(value)));
}

namespace {

// An integer draw over min..max with both ends possible. The exclusive bound max + 1 does
// not fit an int at the top of the range, so there the draw is shifted down by one.
int32_t DrawInclusive(int32_t min, int32_t max) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();
    // For 1..6 this asks for 1 up to but excluding 7, so 6 can come up.
    if (max != kTop) return engine::Random::Range(min, max + 1);
    // For 5..kTop this draws from 4 to kTop - 1 and adds one, giving 5..kTop. The check on min
    // keeps min - 1 from overflowing.
    if (min != kBottom) return engine::Random::Range(min - 1, max) + 1;
    // The whole int range: every value but the largest.
    return engine::Random::Range(min, max);
}

}  // namespace

void IntRange::SetMin(int32_t min) {
    _min = min;
    _chosenValue.reset();
}

void IntRange::SetMax(int32_t max) {
    _max = max;
    _chosenValue.reset();
}

int32_t IntRange::ChosenValue() {
    if (!_chosenValue) _chosenValue = DrawInclusive(_min, _max);
    return *_chosenValue;
}

int32_t IntRange::ChooseRandom() const { return DrawInclusive(_min, _max); }

float IntRange::AverageValue() const {
    // The sum is formed in 64 bits because two large ends of the same sign would overflow an int;
    // 3..6 gives 4.5.
    return static_cast<float>(static_cast<int64_t>(_min) + static_cast<int64_t>(_max)) * 0.5f;
}

int32_t IntRange::Length() const {
    // Unsigned subtraction wraps by definition, whereas overflow in a signed one would be
    // undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(_max) - static_cast<uint32_t>(_min));
}

bool IntRange::InRange(float value) const {
    return static_cast<float>(_min) <= value && value <= static_cast<float>(_max);
}

float IntRange::GetProportion(float value) const {
    if (_min == _max) return 0.0f;
    // The ends become floats before subtracting, so a range wider than an int can hold does not
    // overflow.
    const auto min = static_cast<float>(_min), max = static_cast<float>(_max);
    return engine::math::Clamp01((value - min) / (max - min));
}

int32_t IntRange::GetValue(float proportion) const {
    const auto min = static_cast<float>(_min), max = static_cast<float>(_max);
    // With 0..5 and proportion 0.5 the midpoint is 2.5, which rounds to the even 2.
    return engine::math::RoundToInt(min + engine::math::Clamp01(proportion) * (max - min));
}

int32_t IntRange::Clamp(int32_t value) const { return engine::math::Clamp(value, _min, _max); }

int32_t IntRange::Clamp(float value) const {
    // Rounding down differs from truncation below zero: -2.5 within -3..3 gives -3.
    return engine::math::FloorToInt(engine::math::Clamp(value, static_cast<float>(_min), static_cast<float>(_max)));
}

std::vector<int32_t> IntRange::GetValues(bool inclusive) const {
    // 64-bit arithmetic holds the length of even the widest int range, so a negative result really
    // means reversed ends.
    const int64_t length = static_cast<int64_t>(_max) - static_cast<int64_t>(_min);
    if (length < 0) throw engine::ArgumentOutOfRange("count", std::to_string(length));
    std::vector<int32_t> values;
    const int64_t first = inclusive ? _min : static_cast<int64_t>(_min) + 1;
    const int64_t last = inclusive ? _max : static_cast<int64_t>(_max) - 1;
    // For 3..3 without the ends, first is 4 and last is 2; the unchecked count of -1 would turn
    // into a huge size_t. The loop then adds nothing and the list stays empty.
    if (last >= first) values.reserve(static_cast<size_t>(last - first + 1));
    // The 64-bit counter can step past the largest int, so the loop ends even when last is that
    // value.
    for (int64_t v = first; v <= last; ++v) values.push_back(static_cast<int32_t>(v));
    return values;
}

ENGINE_DESCRIBE(FloatRange) {
    ENGINE_FIELD(_min);
    ENGINE_FIELD(_max);
}

ENGINE_DESCRIBE(IntRange) {
    ENGINE_FIELD(_min);
    ENGINE_FIELD(_max);
}

}  // namespace Framework

namespace Framework::MathUtils {

float Map(float value, const FloatRange& inputRange, const FloatRange& outputRange) {
    return Map(value, inputRange.Min(), inputRange.Max(), outputRange.Min(), outputRange.Max());
}

float MapUnclamped(float value, const FloatRange& inputRange, const FloatRange& outputRange) {
    return MapUnclamped(value, inputRange.Min(), inputRange.Max(), outputRange.Min(), outputRange.Max());
}

}  // namespace Framework::MathUtils
