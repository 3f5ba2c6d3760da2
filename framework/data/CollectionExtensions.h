/*
 * Supplies free function templates that fill, search, reorder, project and print vectors, arrays
 * and dictionaries. The public functions lean on small helpers in the detail namespace for index
 * checks, wrapping, sorted insertion, extreme scans and text joining, so a change there reaches
 * several callers. Most work is done at once, but Order and Clone return sequences that do theirs
 * when enumerated. Those sequences and ReadOnlyArray can hold a bare pointer to the caller's
 * collection, which then has to outlive them.
 */
#pragma once
// Extension operations on the framework's collections.
//
// - A list is a std::vector<T>& (changed in place where an operation says so); an array is
//   any contiguous range taken by const reference (std::span, std::array, a const vector)
//   and is never changed; results are new vectors. A dictionary is any range of key/value
//   pairs, usually Framework::Dictionary.
// - "Equal" is Framework::Equals asked of the element found in the collection, and "order"
//   is Framework::Compare, unless a comparer is passed. Operations that ask an element for
//   its equality or order raise NullReference when that element is missing.
// - Random draws go through engine::Random's integer range draw over [0, n).
// - Scene components name their world position through Framework::WorldPositionOf and
//   engine objects their name through Framework::NameOf (see the traits below).
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <queue>
#include <ranges>
#include <span>
#include <stack>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/Text.h"
#include "platform/math/Vec.h"

namespace Framework {

// Where a scene component stands in the world: its WorldPosition(), or the world position
// of its transform, asked of the element or of what it points to. Specialise for others.
template <class T>
struct WorldPositionOf {
    // The branches are tried in order, so an element's own WorldPosition() wins over its
    // transform. The last branch has no test of its own, so a type that fits none of the forms
    // fails to compile there and needs a specialisation.
    static engine::Vec3 Get(const T& element) {
        if constexpr (requires { element.WorldPosition(); }) {
            return element.WorldPosition();
        } else if constexpr (requires { element->WorldPosition(); }) {
            return element->WorldPosition();
        } else if constexpr (requires { element.GetTransform().Position(); }) {
            return element.GetTransform().Position();
        } else {
            return element->GetTransform().Position();
        }
    }
};

// The name of an engine object. The default asks the element (or what it points to) for Name().
template <class T>
struct NameOf {
    // The explicit conversion lets Name() return a view or a character pointer as well as a
    // string; the result owns its text either way.
    static std::string Get(const T& element) {
        if constexpr (requires { element.Name(); }) {
            return std::string(element.Name());
        } else {
            return std::string(element->Name());
        }
    }
};

namespace CollectionExtensions {

namespace detail {

// For element types that cannot be missing the test vanishes at compile time. Callers run it just
// before they ask an element for its equality or order.
template <class T>
void ThrowIfMissing(const T& element) {
    if constexpr (Nullable<T>) {
        if (IsMissing(element)) throw engine::NullReference();
    }
}

// Raises the list's argument-out-of-range error for `index`.
[[noreturn]] void ThrowIndexOutOfRange(int64_t index, const char* param = "index");
// Raises it unless 0 <= index < count.
inline void CheckIndex(int64_t index, int64_t count, const char* param = "index") {
    // Index and count are 64 bits wide so that callers can pass the sum of two ints without
    // overflow.
    if (index < 0 || index >= count) ThrowIndexOutOfRange(index, param);
}
// Index into a sequence of `count` items, wrapping both ways; an empty sequence is an error.
int WrapIndex(int value, int count);
// Integer wrap into the inclusive range [lower, upper]; an empty range is an error.
int Wrap(int value, int lower, int upper);

// Picks the collection's way of adding at compile time: Add first, then push_back, then insert.
// This is what lets AddRange serve lists and sets alike. The forwards inside the requires tests
// are never evaluated, so the value is moved at most once.
template <class C, class V>
void AddTo(C& collection, V&& value) {
    if constexpr (requires { collection.Add(std::forward<V>(value)); }) {
        collection.Add(std::forward<V>(value));
    } else if constexpr (requires { collection.push_back(std::forward<V>(value)); }) {
        collection.push_back(std::forward<V>(value));
    } else {
        collection.insert(std::forward<V>(value));
    }
}

template <class R>
int CountOf(const R& range) {
    if constexpr (requires { range.Count(); }) {
        return static_cast<int>(range.Count());
    } else {
        return static_cast<int>(std::ranges::distance(range));
    }
}

// Array.BinarySearch: comparisons are compare(element, item).
template <class T, class Cmp>
int BinarySearch(const std::vector<T>& list, const T& item, Cmp&& compare) {
    // The list must already be in ascending order under the same comparison. The span still to be
    // searched is lo to hi inclusive; an empty list starts with hi at -1 and skips the loop.
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    while (lo <= hi) {
        // Adding half the gap to lo avoids the overflow that lo + hi could reach.
        const int i = lo + ((hi - lo) >> 1);
        const int order = compare(list[static_cast<size_t>(i)], item);
        // Among several equal elements this returns the one the halving meets first, which need
        // not be the first in the list.
        if (order == 0) return i;
        if (order < 0) {
            lo = i + 1;
        } else {
            hi = i - 1;
        }
    }
    // The complement of the insertion index is negative, so it cannot be confused with a hit. In
    // {10, 20, 30} the item 25 ends with lo at 2 and gives -3, and ~(-3) is 2 again.
    return ~lo;
}

// Tests both ends before searching, so appending to a sorted list costs one comparison. The item
// is moved only in the last statement, because each comparison before it still needs the value.
template <class T, class Cmp>
void InsertSortedWith(std::vector<T>& list, T item, Cmp&& compare) {
    size_t index;
    // The empty test has to come first, since back() needs at least one element.
    if (list.empty() || compare(list.back(), item) <= 0) {
        index = list.size();
    } else if (compare(list.front(), item) < 0) {
        const int found = BinarySearch(list, item, compare);
        // Turns either answer of BinarySearch into a position. Putting 4 into {1, 3, 5} finds no
        // match, gets -3, and inserts at 2 to give {1, 3, 4, 5}.
        index = static_cast<size_t>(found >= 0 ? found : ~found);
    } else {
        index = 0;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

template <class T>
void ShuffleSpan(std::span<T> items) {
    int n = static_cast<int>(items.size());
    while (n > 1) {
        // The draw is made before n is lowered, so the last open slot can be chosen and an element
        // may stay where it is. After the swap, slot n is final and later draws stay below it.
        const int j = engine::Random::Range(0, n);
        --n;
        std::swap(items[static_cast<size_t>(j)], items[static_cast<size_t>(n)]);
    }
}

template <class R>
using Element = std::ranges::range_value_t<R>;

}  // namespace detail

// Contiguous storage and a known size let the array operations use data pointers and check bounds
// up front. A vector meets this too; where a function also has a std::vector<T>& overload, a
// non-const vector goes to that one and a const vector comes here.
template <class R>
concept Array = std::ranges::contiguous_range<R> && std::ranges::sized_range<R>;

// ---------------------------------------------------------------- comparers

// Orders scene components by squared distance of their world position to a point.
template <class T>
struct SortByDistanceComparer {
    engine::Vec3 _point;
    explicit SortByDistanceComparer(engine::Vec3 point) : _point(point) {}
    // Both positions are read again on every comparison and nothing is cached, so the components
    // must not move while a sort is running.
    int Compare(const T& x, const T& y) const {
        // Squared lengths order the same way as lengths and save the square root: distances 2 and
        // 3 compare as 4 and 9.
        const float dx = (WorldPositionOf<T>::Get(x) - _point).SqrLength();
        const float dy = (WorldPositionOf<T>::Get(y) - _point).SqrLength();
        return Framework::Compare(dx, dy);
    }
};

// Several comparers acting in list order as tie-breakers; descending asks them with the
// arguments swapped, which turns the whole result (a comparer may answer INT_MIN).
template <class T>
class MultiComparer final : public IComparer<T> {
public:
    MultiComparer(std::vector<std::shared_ptr<const IComparer<T>>> comparers, bool ascending)
        : _comparers(std::move(comparers)), _ascending(ascending) {}
    // Starts the private recursion at the first comparer. Swapping the arguments for descending
    // order avoids negating a result, which would overflow for INT_MIN.
    int Compare(const T& a, const T& b) const override { return _ascending ? Compare(a, b, 0) : Compare(b, a, 0); }

private:
    int Compare(const T& a, const T& b, size_t i) const {
        // Ends the search when there are no comparers at all; every pair then counts as equal.
        if (i >= _comparers.size()) return 0;
        const int r = _comparers[i]->Compare(a, b);
        // A later comparer is asked only while the earlier ones tie: answers 0, -1, 1 give -1, and
        // the third is never called.
        if (r == 0 && i + 1 < _comparers.size()) return Compare(a, b, i + 1);
        return r;
    }
    // Shared ownership keeps the comparers alive as long as this object. No entry may be null,
    // because Compare dereferences each one it reaches.
    std::vector<std::shared_ptr<const IComparer<T>>> _comparers;
    bool _ascending;
};

// The same with comparison functions.
template <class T>
class MultiComparison final : public IComparer<T> {
public:
    MultiComparison(std::vector<Comparison<T>> comparers, bool ascending)
        : _comparers(std::move(comparers)), _ascending(ascending) {}
    int Compare(const T& a, const T& b) const override { return _ascending ? Compare(a, b, 0) : Compare(b, a, 0); }

private:
    // Follows the same tie-breaking recursion as MultiComparer, calling functions instead of
    // comparer objects.
    int Compare(const T& a, const T& b, size_t i) const {
        if (i >= _comparers.size()) return 0;
        const int r = _comparers[i](a, b);
        if (r == 0 && i + 1 < _comparers.size()) return Compare(a, b, i + 1);
        return r;
    }
    std::vector<Comparison<T>> _comparers;
    bool _ascending;
};

// ---------------------------------------------------------------- adding and building

template <class T, class U>
void AddIfNotContained(std::vector<T>& list, const U& item) {
    // A linear scan that leaves the list untouched at the first match. Adding many items this way
    // costs a full pass for each new one.
    for (const T& e : list) {
        if (Framework::Equals(e, item)) return;
    }
    list.push_back(item);
}

// Returns the same list whether or not anything was added, so calls can be chained.
template <class T, class U>
std::vector<T>& AddIfNotNull(std::vector<T>& list, const U& element) {
    if (!IsMissing(element)) list.push_back(element);
    return list;
}

// The range must not be the collection itself: its size is read again on each pass and would grow
// with every addition.
template <class C, class T>
void AddRange(C& collection, const std::vector<T>& range) {
    for (size_t i = 0; i < range.size(); ++i) detail::AddTo(collection, range[i]);
}

// Each index is checked just before its element is added, so elements ahead of a bad index stay in
// the collection. With 3 elements, startIndex 1 and count 3, two are added before index 3 raises
// the error. A count of zero or less adds nothing and checks nothing.
template <class C, class T>
void AddRange(C& collection, const std::vector<T>& range, int startIndex, int count) {
    for (int i = 0; i < count; ++i) {
        // Summed in 64 bits, because startIndex plus i could pass the int range.
        const int64_t at = static_cast<int64_t>(startIndex) + i;
        detail::CheckIndex(at, static_cast<int64_t>(range.size()));
        detail::AddTo(collection, range[static_cast<size_t>(at)]);
    }
}

// Adds keys[i] with values[i]; a key already present raises the dictionary's duplicate-key
// error, and the pairs added before it stay.
template <class D, Array K, Array V>
    requires requires(D d, detail::Element<K> k, detail::Element<V> v) { d.Add(k, v); }
void AddRange(D& dictionary, const K& keys, const V& values) {
    // The keys decide the number of pairs. Surplus values are ignored, while 3 keys with 2 values
    // add two pairs and then raise the index error for 2.
    const size_t n = std::ranges::size(keys);
    for (size_t i = 0; i < n; ++i) {
        detail::CheckIndex(static_cast<int64_t>(i), static_cast<int64_t>(std::ranges::size(values)));
        dictionary.Add(std::ranges::data(keys)[i], std::ranges::data(values)[i]);
    }
}

// Changes the given list and returns that same list for chaining. A const vector cannot bind here
// and goes to the array form below, which works on a copy.
template <class T, class U>
std::vector<T>& WithAddedElement(std::vector<T>& list, U&& element) {
    list.push_back(std::forward<U>(element));
    return list;
}

// Taking the element by value lets it be moved into the new vector, while the source array is only
// read.
template <Array A>
std::vector<detail::Element<A>> WithAddedElement(const A& array, detail::Element<A> element) {
    std::vector<detail::Element<A>> result(std::ranges::begin(array), std::ranges::end(array));
    result.push_back(std::move(element));
    return result;
}

// The array is copied before the range is walked, so the range may be the array itself. Elements
// are added one at a time, since the range need not know its size.
template <Array A, std::ranges::range R>
std::vector<detail::Element<A>> WithAddedRange(const A& array, const R& range) {
    std::vector<detail::Element<A>> result(std::ranges::begin(array), std::ranges::end(array));
    for (const auto& e : range) result.push_back(e);
    return result;
}

template <Array A>
std::vector<detail::Element<A>> WithInsertedElement(const A& array, detail::Element<A> element, int index) {
    const auto n = static_cast<int64_t>(std::ranges::size(array));
    // An index equal to the size is allowed and appends the element.
    if (index < 0 || index > n) throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
    std::vector<detail::Element<A>> result;
    // Room for the final size is taken once, so none of the three steps below reallocates.
    // Inserting 9 at index 1 of {1, 2, 3} copies {1}, adds 9, then copies {2, 3}.
    result.reserve(static_cast<size_t>(n) + 1);
    result.insert(result.end(), std::ranges::begin(array), std::ranges::begin(array) + index);
    result.push_back(std::move(element));
    result.insert(result.end(), std::ranges::begin(array) + index, std::ranges::end(array));
    return result;
}

// Both arrays must have exactly the same element type; no conversion is made between different
// ones.
template <Array A, Array B>
    requires std::same_as<detail::Element<A>, detail::Element<B>>
std::vector<detail::Element<A>> Concat(const A& array, const B& extraArray) {
    std::vector<detail::Element<A>> result(std::ranges::begin(array), std::ranges::end(array));
    result.insert(result.end(), std::ranges::begin(extraArray), std::ranges::end(extraArray));
    return result;
}

// Appends each inner vector in turn behind the source, so {1} with {{2, 3}, {}, {4}} gives {1, 2,
// 3, 4}. An empty inner vector adds nothing.
template <Array A, class T = detail::Element<A>>
std::vector<T> Concat(const A& sourceArray, const std::vector<std::vector<T>>& addedArrays) {
    std::vector<T> result(std::ranges::begin(sourceArray), std::ranges::end(sourceArray));
    for (const auto& added : addedArrays) result.insert(result.end(), added.begin(), added.end());
    return result;
}

// Without extend the old contents are dropped first, even when count is zero or negative and
// nothing is added afterwards. In that case value must not refer to an element of this list,
// because clear() destroys it before it is copied.
template <class T>
void Fill(std::vector<T>& list, const T& value, int count, bool extend) {
    if (!extend) list.clear();
    for (int i = 0; i < count; ++i) list.push_back(value);
}

// Cuts the list at the end or pads it with copies of element: size 5 on a list of 3 adds two. The
// element must not refer into this list, since growing may move the storage before it is copied.
template <class T>
void Resize(std::vector<T>& list, int size, const T& element = T{}) {
    // Checked before the cast, where a negative size would turn into a huge unsigned one.
    if (size < 0) throw engine::ArgumentOutOfRange("size", engine::text::IntToText(size));
    const auto n = static_cast<size_t>(size);
    if (n < list.size()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
    } else if (n > list.size()) {
        if (list.capacity() < n) list.reserve(n);
        list.insert(list.end(), n - list.size(), element);
    }
}

// Uses whichever of Enqueue, push or push_back the queue offers, in that order. With a first-in,
// first-out queue the first item of the collection comes out first.
template <class Q, std::ranges::range R>
void EnqueInOrder(Q& queue, const R& collection) {
    for (const auto& e : collection) {
        if constexpr (requires { queue.Enqueue(e); }) {
            queue.Enqueue(e);
        } else if constexpr (requires { queue.push(e); }) {
            queue.push(e);
        } else {
            queue.push_back(e);
        }
    }
}

// The last item of the collection ends on top of the stack, so popping returns the items in
// reverse.
template <class S, std::ranges::range R>
void PushInOrder(S& queue, const R& collection) {
    for (const auto& e : collection) {
        if constexpr (requires { queue.Push(e); }) {
            queue.Push(e);
        } else {
            queue.push(e);
        }
    }
}

// ---------------------------------------------------------------- removing

// Copies the last element into the slot and removes the last slot; order is not kept.
template <class T>
void FastRemoveAt(std::vector<T>& list, int index) {
    detail::CheckIndex(index, static_cast<int64_t>(list.size()));
    const auto i = static_cast<size_t>(index);
    // The test keeps the last element from being moved onto itself. Removing index 1 from {a, b,
    // c, d} leaves {a, d, c} without shifting the rest.
    if (i + 1 != list.size()) list[i] = std::move(list.back());
    list.pop_back();
}

// Takes out at most one match for each entry of elementsToRemove: {1, 1, 2} without {1} is {1, 2},
// and listing 1 twice removes both. The two vectors must be different objects, because erasing
// changes the list while the other is being walked.
template <class T>
void Remove(std::vector<T>& list, const std::vector<T>& elementsToRemove) {
    for (const T& r : elementsToRemove) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (Framework::Equals(list[i], r)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// A new array without the first item equal to the element; false and a missing result when none is.
template <Array A, class T = detail::Element<A>>
bool Remove(const A& array, const T& element, std::optional<std::vector<T>>& result) {
    // Cleared first so that a failed search cannot leave an earlier result behind.
    result.reset();
    const T* data = std::ranges::data(array);
    const size_t n = std::ranges::size(array);
    for (size_t i = 0; i < n; ++i) {
        // Missing items are passed over without being asked for equality, so a missing element
        // cannot be removed this way.
        if (IsMissing(data[i])) continue;
        if (Framework::Equals(data[i], element)) {
            std::vector<T> out;
            // Inside the loop n is at least 1, so the subtraction cannot wrap around.
            out.reserve(n - 1);
            out.insert(out.end(), data, data + i);
            out.insert(out.end(), data + i + 1, data + n);
            result = std::move(out);
            return true;
        }
    }
    return false;
}

template <class T>
std::vector<T> RemoveDuplicates(const std::vector<T>& list) {
    // Hasher and EqualTo have to agree: elements that are equal must hash alike, or duplicates
    // would pass as distinct.
    std::unordered_set<T, Hasher, EqualTo> seen;
    std::vector<T> result;
    for (const T& e : list) {
        // The second member of insert's result is true only for an element not seen before. First
        // occurrences therefore survive in their original order, and {3, 1, 3, 2, 1} becomes {3,
        // 1, 2}.
        if (seen.insert(e).second) result.push_back(e);
    }
    return result;
}

template <class T>
T Pop(std::vector<T>& list) {
    // An empty list has no last index, so -1 is reported; back() below relies on this check.
    if (list.empty()) detail::ThrowIndexOutOfRange(-1);
    // The value is moved out before pop_back destroys its slot.
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

// ---------------------------------------------------------------- searching and comparing

// True when some present item equals the element; missing items are skipped.
template <std::ranges::input_range R, class E>
    requires(!std::predicate<const E&, const detail::Element<R>&>)
bool Contains(const R& array, const E& element) {
    for (const auto& item : array) {
        if (IsMissing(item)) continue;
        if (Framework::Equals(item, element)) return true;
    }
    return false;
}

// Chosen when the second argument can be called with an item and answers true or false; the
// overload above excludes such arguments, so the two do not compete. Missing items are handed to
// the predicate like any others.
template <std::ranges::input_range R, class P>
    requires std::predicate<const P&, const detail::Element<R>&>
bool Contains(const R& collection, const P& predicate) {
    for (const auto& item : collection) {
        if (predicate(item)) return true;
    }
    return false;
}

template <class T, class U>
bool ContainsAny(const std::vector<T>& collection, const std::vector<U>& elements) {
    for (size_t i = 0; i < collection.size(); ++i) {
        for (size_t j = 0; j < elements.size(); ++j) {
            // Sits in the inner loop, so a missing item raises the error only if there is
            // something to compare it with and no earlier pair matched.
            detail::ThrowIfMissing(collection[i]);
            if (Framework::Equals(collection[i], elements[j])) return true;
        }
    }
    return false;
}

// Serves ranges that are not both vectors. Here the entry of elements is the one asked for
// equality, and elements must be a forward range because it is walked again for every item of the
// collection.
template <std::ranges::input_range A, std::ranges::forward_range B>
bool ContainsAny(const A& collection, const B& elements) {
    for (const auto& c : collection) {
        for (const auto& e : elements) {
            if (Framework::Equals(e, c)) return true;
        }
    }
    return false;
}

template <class T, class U>
int IndexOf(const std::vector<T>& list, const U& element) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Runs before each comparison, so a missing item ahead of the match raises the error,
        // while one behind the match is never reached.
        detail::ThrowIfMissing(list[i]);
        if (Framework::Equals(list[i], element)) return static_cast<int>(i);
    }
    return -1;
}

template <class T>
bool ElementsAreEqual(const std::vector<T>& listA, const std::vector<T>* listB) {
    // A null second list counts as unequal and is no error. The size test also keeps the index
    // into listB within range in the loop below.
    if (listB == nullptr || listA.size() != listB->size()) return false;
    for (size_t i = 0; i < listA.size(); ++i) {
        detail::ThrowIfMissing(listA[i]);
        if (!Framework::Equals(listA[i], (*listB)[i])) return false;
    }
    return true;
}
template <class T>
bool ElementsAreEqual(const std::vector<T>& listA, const std::vector<T>& listB) {
    return ElementsAreEqual(listA, &listB);
}

template <std::ranges::range R>
bool IsEmpty(const R& collection) {
    // Compares the two ends and counts nothing. For an OrderedSequence, though, begin() already
    // sorts the whole sequence.
    return std::ranges::begin(collection) == std::ranges::end(collection);
}

namespace detail {
// One scan serves both maximum and minimum, chosen by the Max flag at compile time. The strict
// comparison keeps the earlier of equal elements, and an empty collection yields a
// value-initialised element.
template <std::ranges::input_range R, bool Max>
Element<R> FindExtreme(const R& collection) {
    Element<R> best{};
    bool first = true;
    for (const auto& e : collection) {
        // The first element has to be taken without comparing. If the scan started from the
        // default value, the maximum of {-5, -3} would come out as 0 and not as -3.
        if (first) {
            best = e;
            first = false;
            continue;
        }
        ThrowIfMissing(e);
        const int c = Framework::Compare(e, best);
        if (Max ? c > 0 : c < 0) best = e;
    }
    return best;
}
// Compares values computed by the selector, which is called once for each element, and returns the
// winning value. The element that produced it goes to item when the caller passes a pointer.
template <std::ranges::input_range R, class F, bool Max>
auto FindExtreme(const R& collection, const F& getValueFunction, Element<R>* item) {
    using V = std::remove_cvref_t<std::invoke_result_t<const F&, const Element<R>&>>;
    V best{};
    // Reset before the scan so that an empty collection does not leave the caller's old element in
    // place.
    if (item != nullptr) *item = Element<R>{};
    bool first = true;
    for (const auto& e : collection) {
        V value = getValueFunction(e);
        bool better = first;
        if (!first) {
            ThrowIfMissing(value);
            const int c = Framework::Compare(value, best);
            better = Max ? c > 0 : c < 0;
        }
        // Cleared only after better has taken its value, since the first element wins without a
        // comparison.
        first = false;
        if (better) {
            best = std::move(value);
            if (item != nullptr) *item = e;
        }
    }
    return best;
}
}  // namespace detail

template <std::ranges::input_range R>
detail::Element<R> FindMax(const R& collection) {
    return detail::FindExtreme<R, true>(collection);
}
template <std::ranges::input_range R>
detail::Element<R> FindMin(const R& collection) {
    return detail::FindExtreme<R, false>(collection);
}
template <std::ranges::input_range R, class F>
    requires std::invocable<const F&, const detail::Element<R>&>
auto FindMax(const R& collection, const F& getValueFunction) {
    return detail::FindExtreme<R, F, true>(collection, getValueFunction, nullptr);
}
template <std::ranges::input_range R, class F>
    requires std::invocable<const F&, const detail::Element<R>&>
auto FindMin(const R& collection, const F& getValueFunction) {
    return detail::FindExtreme<R, F, false>(collection, getValueFunction, nullptr);
}
// The out form: `maxItem` receives the element that gave the answer (the default when empty).
template <std::ranges::input_range R, class F>
auto FindMax(const R& collection, const F& getValueFunction, detail::Element<R>& maxItem) {
    return detail::FindExtreme<R, F, true>(collection, getValueFunction, &maxItem);
}
template <std::ranges::input_range R, class F>
auto FindMin(const R& collection, const F& getValueFunction, detail::Element<R>& maxItem) {
    return detail::FindExtreme<R, F, false>(collection, getValueFunction, &maxItem);
}

// The component nearest to the point; ties keep the earlier; missing when the list is empty.
template <class T>
T GetNearest(const std::vector<T>& list, engine::Vec3 point) {
    T best{};
    float bestDistance = engine::math::kInfinity;
    for (size_t i = 0; i < list.size(); ++i) {
        const float d = (WorldPositionOf<T>::Get(list[i]) - point).SqrLength();
        // A NaN distance compares false and can never be chosen. If no element passes this test,
        // the default T is returned.
        if (d < bestDistance) {
            bestDistance = d;
            best = list[i];
        }
    }
    return best;
}

// The nearest component for which the filter holds; the filter is asked only of nearer ones.
template <class T, class F>
T GetNearestWhen(const std::vector<T>& list, engine::Vec3 point, const F& filter) {
    T best{};
    float bestDistance = engine::math::kInfinity;
    for (size_t i = 0; i < list.size(); ++i) {
        const float d = (WorldPositionOf<T>::Get(list[i]) - point).SqrLength();
        // The best distance drops only when the filter accepts, so a rejected near component does
        // not hide a farther one: with squared distances 1 (rejected) and 4 (accepted), the second
        // is returned.
        if (d < bestDistance && filter(list[i])) {
            bestDistance = d;
            best = list[i];
        }
    }
    return best;
}

// ---------------------------------------------------------------- navigating and choosing

template <class T, class U>
const T& GetNextElement(const std::vector<T>& list, const U& currentElement, bool wrap = true) {
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Framework::Equals(list[i], currentElement)) {
            index = static_cast<int>(i);
            break;
        }
    }
    // An element that is not found leaves index at -1, so the next one is the first in the list.
    int next = index + 1;
    // From the last of three elements, next is 3 and wraps to 0. An empty list raises the error
    // inside WrapIndex.
    if (wrap) next = detail::WrapIndex(next, static_cast<int>(list.size()));
    // Without wrapping, this is what stops a step past the last element and any call on an empty
    // list.
    detail::CheckIndex(next, static_cast<int64_t>(list.size()));
    return list[static_cast<size_t>(next)];
}

template <class T, class U>
const T& GetPreviousElement(const std::vector<T>& list, const U& element, bool wrap = true) {
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Framework::Equals(list[i], element)) {
            index = static_cast<int>(i);
            break;
        }
    }
    int previous = index - 1;
    // From the first of three elements, previous is -1 and wraps to 2, the last one. With wrap
    // off, the check below raises the error for -1.
    if (wrap) previous = detail::WrapIndex(previous, static_cast<int>(list.size()));
    detail::CheckIndex(previous, static_cast<int64_t>(list.size()));
    return list[static_cast<size_t>(previous)];
}

template <class T>
const T& GetWrapped(const std::vector<T>& list, int index) {
    // Wrap takes inclusive bounds, hence size - 1. With three elements, index -1 gives 2 and 4
    // gives 1; an empty list makes the range 0 to -1, which Wrap rejects.
    const int i = detail::Wrap(index, 0, static_cast<int>(list.size()) - 1);
    return list[static_cast<size_t>(i)];
}

template <class T>
const T& ChooseRandom(const std::vector<T>& list) {
    const int i = engine::Random::Range(0, static_cast<int>(list.size()));
    // No index is valid for an empty list, so this raises the error whatever the draw returned.
    detail::CheckIndex(i, static_cast<int64_t>(list.size()));
    return list[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- reordering

// Fisher-Yates from the end: n - 1 draws for n elements.
template <class T>
void Shuffle(std::vector<T>& list) {
    detail::ShuffleSpan(std::span<T>(list));
}

template <class T>
std::vector<T> Shuffled(const std::vector<T>& list) {
    // Only the copy is shuffled, so the argument keeps its order.
    std::vector<T> copy(list);
    detail::ShuffleSpan(std::span<T>(copy));
    return copy;
}

template <class T>
std::vector<T>& Reverse(std::vector<T>& list) {
    const size_t n = list.size();
    // With an odd count the last pass swaps the middle element with itself: 5 elements run i = 0,
    // 1, 2. An empty list never enters the loop, so n - 1 is not evaluated for n = 0.
    for (size_t i = 0; static_cast<double>(i) < static_cast<double>(n) * 0.5; ++i) {
        std::swap(list[i], list[n - 1 - i]);
    }
    return list;
}

// Puts the element at oldIndex just before the element that stood at newIndex (or at the
// end when newIndex is the count). Both indices are checked before anything moves.
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
    const auto n = static_cast<int64_t>(list.size());
    detail::CheckIndex(oldIndex, n, "oldIndex");
    if (newIndex < 0 || newIndex > n) throw engine::ArgumentOutOfRange("newIndex", engine::text::IntToText(newIndex));
    // Taking the element out shifts everything behind it down by one, so a later target moves down
    // too. Moving index 0 to 2 in {a, b, c, d} uses target 1 and gives {b, a, c, d}, with a just
    // before c.
    const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
    // Held in a local because the erase below destroys the slot.
    T item = std::move(list[static_cast<size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + target, std::move(item));
}

template <class T, class U>
void Move(std::vector<T>& list, const U& element, int newIndex) {
    // Moves the first equal element. With a plain int as the second argument, overload resolution
    // prefers the index form above, even for a list of ints.
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Framework::Equals(list[i], element)) {
            index = static_cast<int>(i);
            break;
        }
    }
    // Passing an int selects the index form, so this does not call itself. An element that was not
    // found arrives as -1 and raises that form's oldIndex error.
    Move(list, index, newIndex);
}

// Inserts into a list kept in ascending order: after an equal last element, before an equal
// first element, before one of the equal elements in between.
template <class T>
void InsertSorted(std::vector<T>& list, T item) {
    // Only elements already in the list are checked for being missing; the new item is passed to
    // Compare as it is. The list has to be sorted by Framework::Compare beforehand, or the
    // position found is meaningless.
    detail::InsertSortedWith(list, std::move(item), [](const T& element, const T& value) {
        detail::ThrowIfMissing(element);
        return Framework::Compare(element, value);
    });
}
// The comparer must be the one whose order the list already follows. It receives the list's
// element first and the new item second, and it has to cope with missing elements itself.
template <class T>
void InsertSorted(std::vector<T>& list, T item, const IComparer<T>& comparer) {
    detail::InsertSortedWith(list, std::move(item),
                             [&comparer](const T& element, const T& value) { return comparer.Compare(element, value); });
}

template <class T>
void SortByDistance(std::vector<T>& list, engine::Vec3 point) {
    const SortByDistanceComparer<T> comparer(point);
    // Testing for below zero turns the three-way answer into the strict less-than that the
    // standard sort requires; equal elements must yield false in both directions. Being stable,
    // the sort keeps components at equal distance in their former order.
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
}

template <class T>
void SortByMultipleCriteria(std::vector<T>& list, std::vector<std::shared_ptr<const IComparer<T>>> comparers,
                            bool ascending = true) {
    // Without criteria the list is left exactly as it is.
    if (comparers.empty()) return;
    const MultiComparer<T> comparer(std::move(comparers), ascending);
    // Full ties keep their former order in descending sorts too, because swapping the arguments
    // leaves a result of 0 at 0.
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
}
template <class T>
void SortByMultipleCriteria(std::vector<T>& list, std::vector<Comparison<T>> compareFunctions, bool ascending = true) {
    if (compareFunctions.empty()) return;
    const MultiComparison<T> comparer(std::move(compareFunctions), ascending);
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
}

// A sequence ordered by keys, evaluated when it is enumerated; equal keys keep source order.
// An lvalue source is read live (it must outlive the sequence); an rvalue source is kept.
template <class Stored, bool Owning>
class OrderedSequence {
    using Holder = std::conditional_t<Owning, Stored, const Stored*>;

public:
    using T = std::ranges::range_value_t<Stored>;
    using Criterion = std::function<int(const T&, const T&)>;

    // Nothing is read or sorted here; the sequence only stores its source and its criteria, with
    // the most significant criterion first.
    OrderedSequence(Holder source, std::vector<Criterion> criteria)
        : source_(std::move(source)), criteria_(std::move(criteria)) {}

    template <class F>
    static Criterion MakeCriterion(F selector, bool ascending) {
        // The selector runs for both sides of each comparison and its keys are not kept. It should
        // therefore be cheap and give the same key for the same element throughout a sort.
        return [selector = std::move(selector), ascending](const T& a, const T& b) {
            const int r = Framework::Compare(selector(a), selector(b));
            // A tie remains 0 after negation, so the next criterion is still consulted.
            return ascending ? r : -r;
        };
    }

    // The same order with one more tie-breaker.
    template <class F>
    OrderedSequence ThenBy(F selector, bool ascending) const {
        // Works on a copy of the criteria, so the sequence it is called on keeps its own order.
        // Copying source_ below copies just a pointer for a live source, but the whole collection
        // for an owned one.
        std::vector<Criterion> criteria = criteria_;
        criteria.push_back(MakeCriterion(std::move(selector), ascending));
        return OrderedSequence(source_, std::move(criteria));
    }

    // Evaluates the order now.
    std::vector<T> ToVector() const {
        // The elements are copied out first, so sorting never disturbs the source.
        std::vector<T> items;
        for (const auto& e : Source()) items.push_back(e);
        std::stable_sort(items.begin(), items.end(), [this](const T& a, const T& b) {
            for (const auto& c : criteria_) {
                const int r = c(a, b);
                // The first criterion that tells the two apart decides. With results 0 and then 5,
                // b comes before a and later criteria are not asked.
                if (r != 0) return r < 0;
            }
            return false;
        });
        return items;
    }

    // Walks a sorted snapshot that copies of the iterator share, so copying one does not sort
    // again.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::shared_ptr<const std::vector<T>> items, size_t i) : items_(std::move(items)), i_(i) {}
        const T& operator*() const { return (*items_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        void operator++(int) { ++i_; }
        friend bool operator==(const iterator& a, const iterator& b) {
            // The end iterator carries no items, so any two finished iterators are equal. Two
            // running ones are compared by position alone, which is meaningful only when both come
            // from the same begin() call.
            return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a.i_ == b.i_);
        }

    private:
        bool AtEnd() const { return items_ == nullptr || i_ >= items_->size(); }
        std::shared_ptr<const std::vector<T>> items_;
        size_t i_ = 0;
    };
    // Each call sorts afresh into a vector of its own. Changes to a live source thus show up in
    // the next enumeration but not in the current one, and the shared pointer keeps the snapshot
    // alive even after the sequence is gone.
    iterator begin() const { return iterator(std::make_shared<const std::vector<T>>(ToVector()), 0); }
    iterator end() const { return iterator(); }

private:
    // Hides from ToVector whether the source is held by value or through a pointer.
    const Stored& Source() const {
        if constexpr (Owning) {
            return source_;
        } else {
            return *source_;
        }
    }
    Holder source_;
    std::vector<Criterion> criteria_;
};

template <std::ranges::input_range S, class F>
auto Order(S&& source, F selector, bool ascending) {
    using Stored = std::remove_cvref_t<S>;
    // For an lvalue argument S is deduced as a reference type, which makes this false; a temporary
    // makes it true and is moved into the sequence.
    constexpr bool owning = !std::is_lvalue_reference_v<S>;
    using Seq = OrderedSequence<Stored, owning>;
    std::vector<typename Seq::Criterion> criteria{Seq::MakeCriterion(std::move(selector), ascending)};
    if constexpr (owning) {
        return Seq(std::move(source), std::move(criteria));
    } else {
        // Keeps only the address, so the sequence becomes invalid once the caller's collection is
        // destroyed.
        return Seq(&source, std::move(criteria));
    }
}

template <class S, bool O, class F>
OrderedSequence<S, O> ThenBy(const OrderedSequence<S, O>& source, F selector, bool ascending) {
    return source.ThenBy(std::move(selector), ascending);
}

// ---------------------------------------------------------------- projecting and copying

template <std::ranges::input_range R, class F>
auto SelectList(const R& enumerable, const F& selector) {
    using E = detail::Element<R>;
    // A selector that can take an element and an int gets the zero-based position as well. One
    // that accepts both forms is called with the position.
    if constexpr (std::invocable<const F&, const E&, int>) {
        std::vector<std::remove_cvref_t<std::invoke_result_t<const F&, const E&, int>>> out;
        int index = 0;
        for (const auto& e : enumerable) out.push_back(selector(e, index++));
        return out;
    } else {
        std::vector<std::remove_cvref_t<std::invoke_result_t<const F&, const E&>>> out;
        for (const auto& e : enumerable) out.push_back(selector(e));
        return out;
    }
}
template <std::ranges::input_range R, class F>
auto SelectArray(const R& enumerable, const F& selector) {
    // Lists and arrays are both returned as vectors, so the two functions share one
    // implementation.
    return SelectList(enumerable, selector);
}

// A sequence that clones each element of the live collection as it is enumerated.
template <class C>
class CloneSequence {
public:
    using E = std::ranges::range_value_t<C>;
    // Stores the address only; no element is cloned until an iterator is dereferenced.
    explicit CloneSequence(const C& collection) : collection_(&collection) {}

    static auto CloneOf(const E& e) {
        if constexpr (PointerLike<E>) {
            using R = decltype(e->Clone());
            // A missing pointer gives a missing clone, so the result keeps one entry for each
            // element. The test must precede the call through e.
            if (IsMissing(e)) return R{};
            return e->Clone();
        } else {
            return e.Clone();
        }
    }
    using value_type = decltype(CloneOf(std::declval<const E&>()));

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CloneSequence::value_type;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const C* c, size_t i) : c_(c), i_(i) {}
        // Each dereference makes a new clone, so reading the same position twice gives two
        // objects. The position is counted from the start every time, which is quick for a vector
        // but makes walking a linked container quadratic.
        value_type operator*() const { return CloneOf(*std::next(std::ranges::begin(*c_), static_cast<std::ptrdiff_t>(i_))); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        void operator++(int) { ++i_; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a.i_ == b.i_); }

    private:
        // Asks the live collection for its length at each comparison, so elements added or removed
        // during enumeration are taken into account.
        bool AtEnd() const { return c_ == nullptr || i_ >= static_cast<size_t>(std::ranges::distance(*c_)); }
        const C* c_ = nullptr;
        // A position rather than a stored iterator, so it stays usable when a vector reallocates
        // between steps.
        size_t i_ = 0;
    };
    iterator begin() const { return iterator(collection_, 0); }
    iterator end() const { return iterator(); }

private:
    const C* collection_;
};

template <std::ranges::forward_range C>
CloneSequence<C> Clone(const C& collection) {
    // Since the sequence refers to the argument, it should be given a named collection that
    // outlives it.
    return CloneSequence<C>(collection);
}

template <Array A>
std::vector<detail::Element<A>> SubArray(const A& array, int startIndex, int length) {
    const auto n = static_cast<int64_t>(std::ranges::size(array));
    if (startIndex < 0) throw engine::ArgumentOutOfRange("startIndex", engine::text::IntToText(startIndex));
    if (length < 0) throw engine::ArgumentOutOfRange("length", engine::text::IntToText(length));
    // The sum is formed in 64 bits and may equal the size, so a startIndex at the very end with
    // length 0 gives an empty result. From {1, 2, 3, 4}, start 1 and length 2 give {2, 3}.
    if (static_cast<int64_t>(startIndex) + length > n) throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "length");
    const auto* data = std::ranges::data(array);
    return std::vector<detail::Element<A>>(data + startIndex, data + startIndex + length);
}

// A read-only view of an array; later changes to the array show through.
template <class T>
class ReadOnlyArray {
public:
    // A view without an array tests false, counts 0 and enumerates nothing.
    ReadOnlyArray() = default;
    explicit ReadOnlyArray(const std::vector<T>* array) : array_(array) {}
    explicit operator bool() const { return array_ != nullptr; }
    bool operator==(std::nullptr_t) const { return array_ == nullptr; }
    int Count() const { return array_ ? static_cast<int>(array_->size()) : 0; }
    const T& operator[](int index) const {
        // Also guards the dereference below: without an array Count() is 0, so every index is
        // rejected.
        detail::CheckIndex(index, Count());
        return (*array_)[static_cast<size_t>(index)];
    }
    typename std::vector<T>::const_iterator begin() const { return array_ ? array_->begin() : Empty().begin(); }
    typename std::vector<T>::const_iterator end() const { return array_ ? array_->end() : Empty().end(); }

private:
    // Gives begin() and end() the same empty vector when there is no array, because iterators may
    // be compared only if they belong to one container.
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
    const std::vector<T>* array_ = nullptr;
};
template <class T>
ReadOnlyArray<T> AsReadOnly(const std::vector<T>* array) {
    // A null pointer is accepted and gives a view that tests false.
    return ReadOnlyArray<T>(array);
}
template <class T>
ReadOnlyArray<T> AsReadOnly(const std::vector<T>& array) {
    return ReadOnlyArray<T>(&array);
}

template <class T>
void SetValues(std::vector<T>& list, const T& value) {
    for (auto& slot : list) slot = value;
}
template <class T>
void SetValues(std::vector<T>& list, const std::vector<T>& values) {
    // Slots are overwritten one by one, so a shortage is noticed late: three slots with two values
    // change the first two and then raise the error for index 2. Surplus values are ignored.
    for (size_t i = 0; i < list.size(); ++i) {
        detail::CheckIndex(static_cast<int64_t>(i), static_cast<int64_t>(values.size()));
        list[i] = values[i];
    }
}
// Copies the first array-length elements of values; too few values is an error and copies nothing.
template <class T, Array V>
void SetValues(std::span<T> array, const V& values) {
    // Only an actual span reaches this form, since template deduction does not convert a vector
    // into one.
    if (std::ranges::size(values) < array.size()) throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "values");
    std::copy_n(std::ranges::data(values), array.size(), array.data());
}

template <std::ranges::input_range C>
std::vector<detail::Element<C>> GetCollectionElements(const C& collection) {
    std::vector<detail::Element<C>> out;
    // Reserves only when the size is known without walking the collection, because a single-pass
    // input cannot be walked twice.
    if constexpr (std::ranges::sized_range<C>) out.reserve(std::ranges::size(collection));
    for (const auto& e : collection) out.push_back(e);
    return out;
}

// Copies every byte of `bytes` into `byteArray` from startIndex on; checked before writing.
void SetBytes(std::span<uint8_t> byteArray, int startIndex, std::span<const uint8_t> bytes);

// ---------------------------------------------------------------- dictionaries

template <class D>
auto GetKeys(const D& dictionary) {
    // Copies the keys in enumeration order. While the dictionary is unchanged, entry i here
    // belongs to entry i of GetValues.
    std::vector<std::remove_cvref_t<decltype(std::ranges::begin(dictionary)->first)>> out;
    for (const auto& pair : dictionary) out.push_back(pair.first);
    return out;
}
template <class D>
auto GetValues(const D& dictionary) {
    std::vector<std::remove_cvref_t<decltype(std::ranges::begin(dictionary)->second)>> out;
    for (const auto& pair : dictionary) out.push_back(pair.second);
    return out;
}
template <class D>
const auto& GetKeyAt(const D& dictionary, int index) {
    // The index is a position in enumeration order, found by walking from the start, so the cost
    // grows with it. A negative index matches nothing and ends in the error, as does one past the
    // last entry.
    int i = 0;
    for (const auto& pair : dictionary) {
        if (i++ == index) return pair.first;
    }
    throw engine::EngineError("Dictionary does not contain a key at index " + engine::text::IntToText(index));
}
template <class D>
const auto& GetValueAt(const D& dictionary, int index) {
    // Counts entries as GetKeyAt does, so equal indices name the key and value of one pair while
    // the dictionary is unchanged. The result refers into the dictionary and is valid only as long
    // as that entry stays.
    int i = 0;
    for (const auto& pair : dictionary) {
        if (i++ == index) return pair.second;
    }
    throw engine::EngineError("Dictionary does not contain a value at index " + engine::text::IntToText(index));
}
template <class D, class K>
auto GetValueOrNull(const D& dictionary, const K& key) {
    using V = std::remove_cvref_t<decltype(std::ranges::begin(dictionary)->second)>;
    // Prefers TryGetValue, which answers with a pointer, and falls back to find for standard maps.
    if constexpr (requires { dictionary.TryGetValue(key); }) {
        const auto* found = dictionary.TryGetValue(key);
        // Returns a copy of the value, or a value-initialised one when the key is absent. For a
        // number that is 0, which the caller cannot tell from a stored 0.
        return found ? V(*found) : V{};
    } else {
        auto found = dictionary.find(key);
        return found != dictionary.end() ? V(found->second) : V{};
    }
}

// ---------------------------------------------------------------- text

namespace detail {
template <class R, class F>
std::string JoinTexts(const R& collection, bool oneLine, const F& textOf) {
    const std::string_view separator = oneLine ? ", " : "\n";
    std::string out;
    bool wrote = false;
    for (const auto& e : collection) {
        if (IsMissing(e)) continue;
        out += textOf(e);
        // A separator follows each written text, and the last one is cut off at the end: a, a
        // missing item and b build "a, b, " and return "a, b".
        out += separator;
        wrote = true;
    }
    // Has to come before the erase, because with nothing written the size minus the separator
    // length would wrap around.
    if (!wrote) return "NO ELEMENTS";
    out.erase(out.size() - separator.size());  // erase: gcc -O3 warns on a shrinking resize
    return out;
}
}  // namespace detail

// The objects' names joined by ", " (or line feeds); "NO ELEMENTS" when nothing was written.
template <std::ranges::input_range R>
std::string GetElementNamesAsString(const R& collection, bool oneLine = true) {
    // Asks NameOf for the name, so specialising that trait for an element type changes what is
    // written here.
    return detail::JoinTexts(collection, oneLine, [](const auto& e) { return NameOf<detail::Element<R>>::Get(e); });
}

// The elements' texts joined the same way; a missing element adds nothing.
template <std::ranges::input_range R>
std::string GetElementsAsString(const R& collection, bool oneLine = true) {
    return detail::JoinTexts(collection, oneLine, [](const auto& e) { return Framework::ToText(e); });
}

}  // namespace CollectionExtensions
}  // namespace Framework
