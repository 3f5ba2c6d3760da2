/*
 * Keeps the history in a vector whose size is the capacity. Push fills the slots from 0 upward
 * and, once they are full, goes round the ring. _startIndex marks the newest slot and reads count
 * backwards from it, so the oldest element sits in the slot after it, wrapping to 0. While the
 * buffer is filling, the newest slot is also the last one used, which lets indexing wrap by the
 * count in both phases. CopyTo and the iterator go through the indexer and share its order.
 */
#pragma once
// A fixed-capacity history that keeps the newest elements, read newest first. Once full,
// each push overwrites the oldest element. Never allocates after construction except in Clear.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

namespace detail {
// Integer wrap into the inclusive range [lo, hi]; hi >= lo.
inline int32_t WrapInclusive(int64_t value, int64_t lo, int64_t hi) {
    const int64_t n = hi - lo + 1;
    // In C++ the remainder of a negative number is not positive, so the value is first lifted to
    // lo or above by whole multiples of n. For -3 in [0, 4], n is 5, the lift gives 2, and 2 is
    // the result.
    if (value < lo) value += ((lo - value) / n + 1) * n;
    return static_cast<int32_t>(lo + (value - lo) % n);
}
[[noreturn]] inline void ThrowRingBufferEmpty() { throw engine::InvalidOperation("The ring buffer is empty."); }
}  // namespace detail

// T must be default-constructible and copy-assignable, since unused slots hold default values and
// Push assigns over them.
template <class T>
class RingBuffer {
public:
    explicit RingBuffer(int32_t capacity) {
        // A capacity of 0 is accepted, but then Push throws and the buffer stays empty.
        if (capacity < 0) throw engine::ArgumentOutOfRange("capacity", engine::text::IntToText(capacity));
        _elements.resize(static_cast<size_t>(capacity));
    }

    int32_t Count() const { return _count; }
    int32_t Capacity() const { return static_cast<int32_t>(_elements.size()); }

    // Logical index 0 is the newest element; indices wrap around modulo the count.
    const T& operator[](int32_t index) const {
        // Must come first: with a count of 0 the wrap below would divide by zero.
        if (_count == 0) detail::ThrowRingBufferEmpty();
        if (index >= 0 && index < _count) {
            // With 4 slots full and _startIndex 1, index 0 is slot 1 and index 3 gives -2 + 4 =
            // slot 2, the oldest.
            const int32_t i = _startIndex - index;
            return _elements[static_cast<size_t>(i < 0 ? i + _count : i)];
        }
        // Subtracting in 64 bits keeps extreme negative indices from overflowing. With 5 elements
        // and _startIndex 4, index -1 gives 5, which wraps to slot 0, the oldest.
        return _elements[static_cast<size_t>(detail::WrapInclusive(int64_t{_startIndex} - index, 0, _count - 1))];
    }

    const T& Peek() const {
        if (_count == 0) detail::ThrowRingBufferEmpty();
        return _elements[static_cast<size_t>(_startIndex)];
    }

    // When the buffer is full, the returned reference names the slot that the next Push
    // overwrites, so copy the value if it is needed afterwards.
    const T& PeekBottom() const {
        if (_count == 0) detail::ThrowRingBufferEmpty();
        // count + start + 1 wrapped into [0, count - 1]; the start index is below the count.
        return _elements[static_cast<size_t>(_startIndex + 1 == _count ? 0 : _startIndex + 1)];
    }

    void SetTop(const T& item) {
        if (_count == 0) detail::ThrowRingBufferEmpty();
        _elements[static_cast<size_t>(_startIndex)] = item;
    }

    void Push(const T& item) {
        const int32_t capacity = Capacity();
        if (capacity == 0) throw engine::IndexOutOfRange();
        if (_count < capacity) {
            _elements[static_cast<size_t>(_count)] = item;
            _startIndex = _count;
            ++_count;
        } else {
            // With capacity 3, pushing A, B, C leaves _startIndex at 2; D then replaces A in slot
            // 0, and B in slot 1 becomes the oldest.
            _startIndex = _startIndex + 1 > capacity - 1 ? 0 : _startIndex + 1;
            _elements[static_cast<size_t>(_startIndex)] = item;
        }
    }

    void Clear() {
        std::vector<T> fresh(_elements.size());
        // The old elements move into the local vector and are destroyed on return, releasing what
        // they hold, while the capacity stays the same.
        _elements.swap(fresh);
        _count = 0;
        _startIndex = 0;
    }

    bool Contains(const T& item) const {
        // Slots 0 to _count - 1 are the live ones whether or not the ring has wrapped; going
        // further would match default values.
        for (int32_t i = 0; i < _count; ++i)
            if (Framework::Equals(_elements[static_cast<size_t>(i)], item)) return true;
        return false;
    }

    // Newest first, from arrayIndex on.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", engine::text::IntToText(arrayIndex));
        if (static_cast<size_t>(arrayIndex) + static_cast<size_t>(_count) > array.size())
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        for (int32_t i = 0; i < _count; ++i) array[static_cast<size_t>(arrayIndex + i)] = (*this)[i];
    }

    // Newest first; each step reads the buffer's current count.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const RingBuffer* buffer, int32_t index) : _buffer(buffer), _index(index) {}
        const T& operator*() const { return (*_buffer)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++_index;
            return old;
        }
        // A Push during a loop moves existing elements one index up, so the next step can meet the
        // same element again. A default-constructed iterator has no buffer and must not be
        // compared with the end.
        friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a._index >= a._buffer->Count(); }

    private:
        const RingBuffer* _buffer = nullptr;
        int32_t _index = 0;
    };
    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<T> _elements;
    int32_t _count = 0;
    // Slot of the newest element, below _count whenever the buffer is not empty.
    int32_t _startIndex = 0;
};

}  // namespace Framework
