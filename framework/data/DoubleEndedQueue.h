#pragma once
// A double-ended queue with list-style index access. The front is index 0. Both ends are
// cheap; inserting or removing in the middle shifts elements. The elements lie in one ring
// of a power-of-two size that doubles when full (T needs a default constructor); a push may
// move them, so references to elements last until the next change.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

template <class T>
class DoubleEndedQueue {
public:
    DoubleEndedQueue() = default;

    int32_t Count() const { return static_cast<int32_t>(_count); }
    bool IsReadOnly() const { return false; }

    void PushFront(const T& item) {
        if (_count == _ring.size()) Grow();
        const size_t slot = (_head - 1) & (_ring.size() - 1);
        _ring[slot] = item;
        _head = slot;
        ++_count;
        ++_version;
    }
    void PushBack(const T& item) {
        if (_count == _ring.size()) Grow();
        _ring[Slot(_count)] = item;
        ++_count;
        ++_version;
    }
    // The collection add puts the item at the front.
    void Add(const T& item) { PushFront(item); }

    const T& PeekFront() const {
        CheckNotEmpty();
        return _ring[_head];
    }
    const T& PeekBack() const {
        CheckNotEmpty();
        return _ring[Slot(_count - 1)];
    }

    T PopFront() {
        CheckNotEmpty();
        T item = std::move(_ring[_head]);
        Release(_ring[_head]);
        _head = (_head + 1) & (_ring.size() - 1);
        --_count;
        ++_version;
        return item;
    }
    T PopBack() {
        CheckNotEmpty();
        const size_t slot = Slot(_count - 1);
        T item = std::move(_ring[slot]);
        Release(_ring[slot]);
        --_count;
        ++_version;
        return item;
    }

    const T& operator[](int32_t index) const { return _ring[Slot(Checked(index))]; }
    // Index set.
    void Set(int32_t index, const T& item) {
        _ring[Slot(Checked(index))] = item;
        ++_version;
    }

    int32_t IndexOf(const T& item) const {
        for (size_t i = 0; i < _count; ++i)
            if (Framework::Equals(_ring[Slot(i)], item)) return static_cast<int32_t>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Insert(int32_t index, const T& item) {
        if (index < 0 || index > Count()) throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
        if (_count == _ring.size()) Grow();
        // The elements from `index` on move one place back.
        for (size_t i = _count; i > static_cast<size_t>(index); --i) _ring[Slot(i)] = std::move(_ring[Slot(i - 1)]);
        ++_count;
        _ring[Slot(static_cast<size_t>(index))] = item;
        ++_version;
    }
    void RemoveAt(int32_t index) {
        for (size_t i = Checked(index); i + 1 < _count; ++i) _ring[Slot(i)] = std::move(_ring[Slot(i + 1)]);
        Release(_ring[Slot(_count - 1)]);
        --_count;
        ++_version;
    }
    // Removes the first equal element.
    bool Remove(const T& item) {
        const int32_t i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    void Clear() {
        _ring.clear();
        _head = _count = 0;
        ++_version;
    }

    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", engine::text::IntToText(arrayIndex));
        if (static_cast<size_t>(arrayIndex) + _count > array.size())
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        for (size_t i = 0; i < _count; ++i) array[static_cast<size_t>(arrayIndex) + i] = _ring[Slot(i)];
    }
    std::vector<T> ToArray() const {
        std::vector<T> out;
        out.reserve(_count);
        for (size_t i = 0; i < _count; ++i) out.push_back(_ring[Slot(i)]);
        return out;
    }

    std::string ToString() const {
        std::string text = "Double-ended Queue (" + engine::text::IntToText(Count()) + "): ";
        for (size_t i = 0; i < _count; ++i) {
            text += Framework::ToText(_ring[Slot(i)], "");
            text += ' ';
        }
        return text;
    }

    // Front to back; changing the queue while walking it throws engine::InvalidOperation.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const DoubleEndedQueue* queue) : _queue(queue), _version(queue->_version) {}
        const T& operator*() const {
            Check();
            return _queue->_ring[_queue->Slot(_index)];
        }
        Iterator& operator++() {
            Check();
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool AtEnd() const {
            Check();
            return _index >= _queue->_count;
        }
        friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a.AtEnd(); }

    private:
        void Check() const {
            if (_queue->_version != _version) throw engine::InvalidOperation();
        }
        const DoubleEndedQueue* _queue = nullptr;
        uint64_t _version = 0;
        size_t _index = 0;
    };
    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    void CheckNotEmpty() const {
        if (_count == 0) throw engine::ArgumentOutOfRange("index", "0");
    }
    size_t Checked(int64_t index) const {
        if (index < 0 || index >= Count()) throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
        return static_cast<size_t>(index);
    }

    // A place that left the queue holds nothing of the element.
    static void Release(T& place) {
        if constexpr (!std::is_trivially_destructible_v<T>) place = T();
    }
    // Place i from the front.
    size_t Slot(size_t i) const noexcept { return (_head + i) & (_ring.size() - 1); }
    // Twice the room (eight at first), the front at place 0.
    void Grow() {
        std::vector<T> bigger(_ring.empty() ? 8 : _ring.size() * 2);
        for (size_t i = 0; i < _count; ++i) bigger[i] = std::move(_ring[Slot(i)]);
        _ring = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _ring;
    size_t _head = 0;  // place of the front
    size_t _count = 0;
    uint64_t _version = 0;
};

}  // namespace Framework
