#pragma once
// A bag that hands out its elements in random order, each once per cycle, and never gives
// the same element twice in a row across the end of a cycle.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "framework/data/EnumUtils.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"

namespace Framework {

namespace detail {
[[noreturn]] void ThrowShuffleBagEmpty();
}

// ShuffleBag<T> over copied elements; ShuffleBag<> (int) also has a range constructor.
template <class T = int>
class ShuffleBag {
public:
    ShuffleBag() = default;
    explicit ShuffleBag(std::span<const T> choices) : _elements(choices.begin(), choices.end()) { ResetCursor(); }
    explicit ShuffleBag(const std::vector<T>& choices) : _elements(choices) { ResetCursor(); }

    // The integers min to max, both included, in ascending order; none when max < min.
    ShuffleBag(int32_t min, int32_t max)
        requires std::same_as<T, int>
    {
        if (max >= min) {
            _elements.reserve(static_cast<size_t>(static_cast<int64_t>(max) - min + 1));
            for (int64_t v = min; v <= max; ++v) _elements.push_back(static_cast<int>(v));
        }
        ResetCursor();
    }

    int32_t NumChoices() const { return static_cast<int32_t>(_elements.size()); }

    // Throws engine::EngineError "ShuffleBag has no choices!" when the bag is empty.
    T GetNext() {
        const int32_t count = NumChoices();
        if (count == 0) detail::ThrowShuffleBagEmpty();
        if (_cursor <= 0) {
            // The cycle is over; the element left at the bottom comes out last.
            _cursor = count - 1;
            return _elements[0];
        }
        const float u = engine::Random::Value();
        const float cursor = static_cast<float>(_cursor);
        int32_t index;
        if (_cursor == count - 1) {
            // First draw of a cycle: never index 0, which held the previous cycle's last element.
            index = engine::math::Min(_cursor, 1 + engine::math::FloatToIntSaturating(std::floor(u * cursor)));
        } else {
            index = engine::math::Min(_cursor, engine::math::FloatToIntSaturating(std::floor(u * (cursor + 1.0f))));
        }
        std::swap(_elements[static_cast<size_t>(index)], _elements[static_cast<size_t>(_cursor)]);
        --_cursor;
        return _elements[static_cast<size_t>(_cursor) + 1];
    }

    // Inserts at a random index in [0, count); the cursor stays where it is.
    void Add(const T& item) {
        const int32_t index = engine::Random::Range(0, NumChoices());
        _elements.insert(_elements.begin() + index, item);
    }

    template <class Range>
    void AddRange(const Range& items) {
        for (const auto& item : items) Add(item);
    }

private:
    void ResetCursor() { _cursor = NumChoices() - 1; }

    std::vector<T> _elements;
    int32_t _cursor = -1;
};

ShuffleBag(int32_t, int32_t) -> ShuffleBag<int>;

// A bag of the declared values of an enumeration, in declaration order (a value declared
// under two names is in the bag once), less any excluded values.
template <class E>
    requires std::is_enum_v<E>
class EnumShuffleBag : public ShuffleBag<E> {
public:
    EnumShuffleBag() : ShuffleBag<E>(Values({})) {}
    explicit EnumShuffleBag(std::span<const E> excludedValues) : ShuffleBag<E>(Values(excludedValues)) {}

private:
    static std::vector<E> Values(std::span<const E> excluded) {
        std::vector<E> values;
        for (int64_t v : EnumType::Of<E>().Values()) {
            const E value = static_cast<E>(v);
            if (std::find(excluded.begin(), excluded.end(), value) != excluded.end()) continue;
            if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
        }
        return values;
    }
};

}  // namespace Framework
