#pragma once
// Designer-set value ranges with random draws. Each range caches one chosen value at run
// time (not part of its stored form); writing either end clears it. No invariant ties the
// minimum to the maximum: reversed ranges apply the same formulas.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace Framework {

class FloatRange {
public:
    ENGINE_TYPE(FloatRange, engine::NoBase, "Framework.FloatRange");

    constexpr FloatRange() = default;
    constexpr FloatRange(float min, float max) : _min(min), _max(max) {}

    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetMin(float min);
    void SetMax(float max);

    // Drawn over [min, max] on the first read, then kept until an end is written.
    float ChosenValue();
    // A new draw over [min, max] on every call; the cache is not touched.
    float ChooseRandom() const;

    float AverageValue() const { return (_min + _max) * 0.5f; }
    float Length() const { return _max - _min; }
    bool InRange(float value) const { return value >= _min && value <= _max; }
    bool Contains(int32_t value) const;
    // Clamped to [0, 1]; 0 when the ends are equal.
    float GetProportion(float value) const;
    // min + clamp01(proportion) * (max - min).
    float GetValue(float proportion) const;
    float Clamp(float value) const;
    // Clamped as a float, then truncated toward zero.
    int32_t Clamp(int32_t value) const;

private:
    float _min = 0;
    float _max = 0;
    std::optional<float> _chosenValue;
};

class IntRange {
public:
    ENGINE_TYPE(IntRange, engine::NoBase, "Framework.IntRange");

    constexpr IntRange() = default;
    constexpr IntRange(int32_t min, int32_t max) : _min(min), _max(max) {}

    int32_t Min() const { return _min; }
    int32_t Max() const { return _max; }
    void SetMin(int32_t min);
    void SetMax(int32_t max);

    // min..max with both ends possible, drawn on the first read and kept until an end is
    // written.
    int32_t ChosenValue();
    // A new draw from min..max, both ends possible, on every call.
    int32_t ChooseRandom() const;

    float AverageValue() const;
    // max - min (wrapping on overflow).
    int32_t Length() const;
    bool InRange(int32_t value) const { return _min <= value && value <= _max; }
    bool InRange(float value) const;
    bool Contains(float value) const { return InRange(value); }
    float GetProportion(float value) const;
    float GetProportion(int32_t value) const { return GetProportion(static_cast<float>(value)); }
    // Rounded half to even.
    int32_t GetValue(float proportion) const;
    int32_t Clamp(int32_t value) const;
    // Clamped, then rounded down.
    int32_t Clamp(float value) const;
    // min..max ascending; without the ends when not inclusive. A maximum below the minimum
    // throws ArgumentOutOfRange.
    std::vector<int32_t> GetValues(bool inclusive = true) const;

private:
    int32_t _min = 0;
    int32_t _max = 0;
    std::optional<int32_t> _chosenValue;
};

}  // namespace Framework

namespace Framework::MathUtils {

// Map and MapUnclamped with the ranges' ends as the input and output bounds.
float Map(float value, const FloatRange& inputRange, const FloatRange& outputRange);
float MapUnclamped(float value, const FloatRange& inputRange, const FloatRange& outputRange);

}  // namespace Framework::MathUtils
