#pragma once
// A double-ended queue with list-style index access. The front is index 0. Both ends are
// cheap; inserting or removing in the middle shifts elements.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <span>
#include <string>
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

    int32_t Count() const { return static_cast<int32_t>(_elements.size()); }
    bool IsReadOnly() const { return false; }

    void PushFront(const T& item) {
        _elements.push_front(item);
        ++_version;
    }
    void PushBack(const T& item) {
        _elements.push_back(item);
        ++_version;
    }
    // The collection add puts the item at the front.
    void Add(const T& item) { PushFront(item); }

    const T& PeekFront() const {
        CheckNotEmpty();
        return _elements.front();
    }
    const T& PeekBack() const {
        CheckNotEmpty();
        return _elements.back();
    }

    T PopFront() {
        CheckNotEmpty();
        T item = std::move(_elements.front());
        _elements.pop_front();
        ++_version;
        return item;
    }
    T PopBack() {
        CheckNotEmpty();
        T item = std::move(_elements.back());
        _elements.pop_back();
        ++_version;
        return item;
    }

    const T& operator[](int32_t index) const { return _elements[Checked(index)]; }
    // Index set.
    void Set(int32_t index, const T& item) {
        _elements[Checked(index)] = item;
        ++_version;
    }

    int32_t IndexOf(const T& item) const {
        for (size_t i = 0; i < _elements.size(); ++i)
            if (Framework::Equals(_elements[i], item)) return static_cast<int32_t>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Insert(int32_t index, const T& item) {
        if (index < 0 || index > Count()) throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
        _elements.insert(_elements.begin() + index, item);
        ++_version;
    }
    void RemoveAt(int32_t index) {
        const size_t i = Checked(index);
        _elements.erase(_elements.begin() + static_cast<std::ptrdiff_t>(i));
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
        _elements.clear();
        ++_version;
    }

    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", engine::text::IntToText(arrayIndex));
        if (static_cast<size_t>(arrayIndex) + _elements.size() > array.size())
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        for (size_t i = 0; i < _elements.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = _elements[i];
    }
    std::vector<T> ToArray() const { return std::vector<T>(_elements.begin(), _elements.end()); }

    std::string ToString() const {
        std::string text = "Double-ended Queue (" + engine::text::IntToText(Count()) + "): ";
        for (const auto& e : _elements) {
            text += Framework::ToText(e, "");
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
            return _queue->_elements[_index];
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
            return _index >= _queue->_elements.size();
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
        if (_elements.empty()) throw engine::ArgumentOutOfRange("index", "0");
    }
    size_t Checked(int64_t index) const {
        if (index < 0 || index >= Count()) throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
        return static_cast<size_t>(index);
    }

    std::deque<T> _elements;
    uint64_t _version = 0;
};

}  // namespace Framework
