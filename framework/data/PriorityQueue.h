#pragma once
// A binary min-heap ordered by a comparer or a comparison function: index 0 holds a
// smallest element. Comparers return a three-way int (negative, 0, positive).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

namespace detail {
// The element type's own order, called without indirection.
struct OwnOrder {
    template <class T>
        requires DefaultOrdered<T>
    int operator()(const T& a, const T& b) const {
        return Framework::Compare(a, b);
    }
};
}  // namespace detail

// Comparer is the order used by the argument-less constructor; a comparer object or a
// comparison function given at construction takes its place.
template <class T, class Comparer = detail::OwnOrder>
class PriorityQueue {
public:
    PriorityQueue() = default;
    explicit PriorityQueue(Comparer order) : _order(std::move(order)) {}
    explicit PriorityQueue(std::shared_ptr<const IComparer<T>> comparer) : _comparer(std::move(comparer)) {
        if (!_comparer) throw engine::ArgumentError("Value cannot be null.", "comparer");
    }
    explicit PriorityQueue(Comparison<T> comparisonFunction) : _comparsionFunction(std::move(comparisonFunction)) {
        if (!_comparsionFunction) throw engine::ArgumentError("Value cannot be null.", "comparisonFunction");
    }

    int32_t Count() const { return static_cast<int32_t>(_elements.size()); }
    bool IsReadOnly() const { return false; }

    int Compare(const T& a, const T& b) const {
        if (_comparer) return _comparer->Compare(a, b);
        if (_comparsionFunction) return _comparsionFunction(a, b);
        if constexpr (std::is_invocable_v<const Comparer&, const T&, const T&>) {
            return _order(a, b);
        } else {
            throw engine::InvalidOperation("The element type has no order of its own.");
        }
    }

    // Sifts up; an item equal to its parent stays below it.
    void Enqueue(T item) {
        _elements.push_back(std::move(item));
        size_t i = _elements.size() - 1;
        while (i > 0) {
            const size_t p = (i - 1) / 2;
            if (Compare(_elements[i], _elements[p]) >= 0) break;
            std::swap(_elements[i], _elements[p]);
            i = p;
        }
    }

    T Dequeue() {
        if (_elements.empty()) throw engine::ArgumentOutOfRange("index", "0");
        T result = std::move(_elements[0]);
        if (_elements.size() > 1) _elements[0] = std::move(_elements.back());
        _elements.pop_back();
        const size_t count = _elements.size();
        size_t i = 0;
        size_t c = 1;
        while (c < count) {
            if (c + 1 < count && Compare(_elements[c + 1], _elements[c]) < 0) ++c;  // the left child wins ties
            if (Compare(_elements[i], _elements[c]) <= 0) break;
            std::swap(_elements[i], _elements[c]);
            i = c;
            c = 2 * i + 1;
        }
        return result;
    }

    const T& Peek() const {
        if (_elements.empty()) throw engine::ArgumentOutOfRange("index", "0");
        return _elements[0];
    }

    // Every element is examined: equal under the queue's order and by the item's own equality.
    bool Contains(const T& item) const {
        bool found = false;
        for (const auto& e : _elements)
            if (Compare(e, item) == 0 && Framework::Equals(item, e)) found = true;
        return found;
    }

    void Clear() { _elements.clear(); }

    // Storage (heap) order, not sorted.
    void CopyTo(std::span<T> array, int32_t startIndex) const {
        if (startIndex < 0) throw engine::ArgumentOutOfRange("startIndex", engine::text::IntToText(startIndex));
        if (static_cast<size_t>(startIndex) + _elements.size() > array.size())
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        for (size_t i = 0; i < _elements.size(); ++i) array[static_cast<size_t>(startIndex) + i] = _elements[i];
    }

private:
    std::vector<T> _elements;
    Comparer _order{};
    std::shared_ptr<const IComparer<T>> _comparer;
    Comparison<T> _comparsionFunction;
};

}  // namespace Framework
