#pragma once
// A list kept in order by inserting each item at its binary-searched place.
//
// The order is a comparer object, a comparison function, or the element type's own order
// (Framework::Compare). Contains and Remove look for an equal element (Framework::Equals),
// not for one the comparer calls equal. For integral, enumeration and text elements (and
// floating point in the default order) they binary-search with the list's order: equal
// values are level in any consistent order, so the first equal element among the level ones
// is the first in the list while the list is in order (as every Add leaves it; a comparison
// that changes its answers needs Resort before a search). Enumeration reads the live list and
// throws InvalidOperation at its next step after the list changed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"

namespace Framework {

template <class T>
class SortedList {
public:
    // The element type's own order.
    SortedList()
        requires DefaultOrdered<T>
    = default;
    explicit SortedList(std::shared_ptr<const IComparer<T>> comparer) : _comparer(std::move(comparer)) {
        if (!_comparer) throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "comparer");
    }
    explicit SortedList(Comparison<T> comparisonFunction) : _comparisonFunction(std::move(comparisonFunction)) {
        if (!_comparisonFunction) throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "comparisonFunction");
    }

    int Count() const { return static_cast<int>(_elements.size()); }
    bool IsReadOnly() const { return false; }

    const T& operator[](int index) const {
        CheckIndex(index);
        return _elements[static_cast<size_t>(index)];
    }

    void Add(T item) {
        const size_t index = FindInsertIndex(item);
        InsertAt(index, std::move(item));
    }
    void Insert(T item) { Add(std::move(item)); }
    void Enqueue(T item) { Add(std::move(item)); }

    // Removes and returns the smallest element.
    T Dequeue() {
        CheckIndex(0);
        T first = std::move(_elements.front());
        _elements.erase(_elements.begin());
        ++_version;
        return first;
    }

    // Sorts again after elements' sort keys changed; equal elements end in no fixed order.
    void Resort() {
        std::vector<T> copy = _elements;
        std::stable_sort(copy.begin(), copy.end(), [this](const T& a, const T& b) { return CompareItems(a, b) < 0; });
        _elements = std::move(copy);
        ++_version;
    }

    void Clear() {
        _elements.clear();
        ++_version;
    }
    bool Contains(const T& item) const {
        if constexpr (kPlainValues) {
            if (UsesDefaultOrder()) {  // a found flag, not an index: no branch on hit or miss
                const auto it = std::lower_bound(_elements.begin(), _elements.end(), item);
                return it != _elements.end() && *it == item;
            }
        }
        return IndexOfEqual(item) >= 0;
    }
    // Copies every element into `array` from arrayIndex on; too little room is an error.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", std::to_string(arrayIndex));
        if (array.size() - static_cast<size_t>(std::min<int64_t>(arrayIndex, static_cast<int64_t>(array.size()))) <
            _elements.size()) {
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        }
        std::copy(_elements.begin(), _elements.end(), array.begin() + arrayIndex);
    }
    bool Remove(const T& item) {
        const int index = IndexOfEqual(item);
        if (index < 0) return false;
        _elements.erase(_elements.begin() + index);
        ++_version;
        return true;
    }
    void RemoveAt(int index) {
        CheckIndex(index);
        _elements.erase(_elements.begin() + index);
        ++_version;
    }
    std::vector<T> ToArray() const { return _elements; }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;
        iterator() = default;
        iterator(const SortedList* owner, size_t i) : owner_(owner), i_(i), version_(owner->_version) {}
        const T& operator*() const {
            Check();
            return owner_->_elements[i_];
        }
        const T* operator->() const { return &**this; }
        iterator& operator++() {
            Check();
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a.i_ == b.i_);
        }

    private:
        void Check() const {
            if (owner_->_version != version_) throw engine::InvalidOperation();
            if (i_ >= owner_->_elements.size()) throw engine::IndexOutOfRange();
        }
        bool AtEnd() const { return owner_ == nullptr || i_ >= owner_->_elements.size(); }
        const SortedList* owner_ = nullptr;
        size_t i_ = 0;
        uint64_t version_ = 0;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(); }

private:
    // Value types whose default equality is value identity and that the list cannot change:
    // equal elements are the same value, so any consistent order puts them side by side among
    // those it calls equal to the item, and a binary search finds the first of them.
    // Floating point keeps to the default order, where NaN has its place.
    static constexpr bool kSearchableByAnyOrder = std::is_integral_v<T> || std::is_enum_v<T> ||
                                                  std::is_same_v<T, std::string> ||
                                                  std::is_same_v<T, std::string_view>;
    // Plain values: the default order and equality are < and ==.
    static constexpr bool kPlainValues = std::is_integral_v<T> || std::is_enum_v<T>;
    static constexpr bool kSearchableByDefaultOrder = kSearchableByAnyOrder || std::is_floating_point_v<T>;

    bool UsesDefaultOrder() const { return !_comparer && !_comparisonFunction; }

    int CompareItems(const T& a, const T& b) const {
        if (_comparer) return _comparer->Compare(a, b);
        if (_comparisonFunction) return _comparisonFunction(a, b);
        if constexpr (DefaultOrdered<T>) {
            return Framework::Compare(a, b);
        } else {
            return 0;  // unreachable: only orderable types get the default constructor
        }
    }

    size_t FindInsertIndex(const T& item) const {
        if constexpr (DefaultOrdered<T>) {
            if (UsesDefaultOrder()) return SearchInsert(item, [](const T& a, const T& b) { return Framework::Compare(a, b); });
        }
        return SearchInsert(item, [this](const T& a, const T& b) { return CompareItems(a, b); });
    }

    template <class Cmp>
    size_t SearchInsert(const T& item, const Cmp& compare) const {
        int64_t lo = 0;
        int64_t hi = static_cast<int64_t>(_elements.size()) - 1;
        while (hi >= lo) {
            const int64_t mid = lo + (hi - lo) / 2;
            const int c = compare(item, _elements[static_cast<size_t>(mid)]);
            if (c == 0) return static_cast<size_t>(mid);
            if (c < 0) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return static_cast<size_t>(lo);
    }

    void InsertAt(size_t index, T item) {
        _elements.insert(_elements.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        ++_version;
    }

    int IndexOfEqual(const T& item) const {
        if constexpr (kSearchableByDefaultOrder && DefaultOrdered<T>) {
            if (UsesDefaultOrder()) {
                if constexpr (kPlainValues) {
                    const auto it = std::lower_bound(_elements.begin(), _elements.end(), item);
                    return it != _elements.end() && *it == item ? static_cast<int>(it - _elements.begin()) : -1;
                }
                // In the type's own order level means equal: the first level element decides.
                auto it = std::lower_bound(_elements.begin(), _elements.end(), item,
                                           [](const T& a, const T& b) { return Framework::Compare(a, b) < 0; });
                if (it != _elements.end() && Framework::Equals(*it, item)) return static_cast<int>(it - _elements.begin());
                return -1;
            }
        }
        if constexpr (kSearchableByAnyOrder) {
            if (!UsesDefaultOrder()) return SearchEqual(item, [this](const T& a, const T& b) { return CompareItems(a, b); });
        }
        for (size_t i = 0; i < _elements.size(); ++i) {
            if (Framework::Equals(_elements[i], item)) return static_cast<int>(i);
        }
        return -1;
    }

    // The first equal element among those the order puts level with the item.
    template <class Cmp>
    int SearchEqual(const T& item, const Cmp& compare) const {
        auto it = std::lower_bound(_elements.begin(), _elements.end(), item,
                                   [&compare](const T& a, const T& b) { return compare(a, b) < 0; });
        for (; it != _elements.end() && compare(item, *it) == 0; ++it)
            if (Framework::Equals(*it, item)) return static_cast<int>(it - _elements.begin());
        return -1;
    }

    void CheckIndex(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= _elements.size()) {
            throw engine::ArgumentOutOfRange("index", std::to_string(index),
                                             "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }

    std::vector<T> _elements;
    std::shared_ptr<const IComparer<T>> _comparer;
    Comparison<T> _comparisonFunction;
    uint64_t _version = 0;
};

}  // namespace Framework
