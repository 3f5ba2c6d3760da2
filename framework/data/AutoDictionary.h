#pragma once
// A dictionary whose read access creates a missing entry: a new object for shared and
// unique pointers, the default value otherwise.
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/data/Dictionary.h"
#include "platform/core/Error.h"

namespace Framework {

template <class TKey, class TValue>
class AutoDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    AutoDictionary() = default;

    // The value of the key; an absent key is added with a new value first.
    TValue& operator[](const TKey& key) {
        if (TValue* found = _dictionary.TryGetValue(key)) return *found;
        return _dictionary.Add(key, MakeValue());
    }
    // Stores the value, replacing a present key's value or adding the key.
    void Set(const TKey& key, TValue value) { _dictionary.Set(key, std::move(value)); }

    void Add(const TKey& key, TValue value) { _dictionary.Add(key, std::move(value)); }
    void Add(const Pair& pair) { _dictionary.Add(pair.first, pair.second); }

    bool TryGetValue(const TKey& key, TValue& value) const { return _dictionary.TryGetValue(key, value); }
    TValue* TryGetValue(const TKey& key) { return _dictionary.TryGetValue(key); }
    const TValue* TryGetValue(const TKey& key) const { return _dictionary.TryGetValue(key); }
    bool ContainsKey(const TKey& key) const { return _dictionary.ContainsKey(key); }

    int Count() const { return _dictionary.Count(); }
    bool IsReadOnly() const { return false; }
    void Clear() { _dictionary.Clear(); }

    // True when the key is present and its stored value equals the pair's value.
    bool Contains(const Pair& pair) const {
        const TValue* stored = _dictionary.TryGetValue(pair.first);
        return stored != nullptr && Framework::Equals(pair.second, *stored);
    }

    // Writes the entries in order from arrayIndex on, stopping quietly when the array is full.
    void CopyTo(std::span<Pair> array, int arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", std::to_string(arrayIndex));
        size_t i = static_cast<size_t>(arrayIndex);
        for (const auto& entry : _dictionary) {
            if (i >= array.size()) break;
            array[i++] = Pair(entry.first, entry.second);
        }
    }

    bool Remove(const TKey& key) { return _dictionary.Remove(key); }
    // Looks at the pair's key only.
    bool Remove(const Pair& pair) { return _dictionary.Remove(pair.first); }

    auto Keys() const { return _dictionary.Keys(); }
    auto Values() const { return _dictionary.Values(); }

    auto begin() { return _dictionary.begin(); }
    auto end() { return _dictionary.end(); }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

private:
    template <class U> struct IsShared : std::false_type {};
    template <class U> struct IsShared<std::shared_ptr<U>> : std::true_type {};
    template <class U> struct IsUnique : std::false_type {};
    template <class U> struct IsUnique<std::unique_ptr<U>> : std::true_type {};

    static TValue MakeValue() {
        if constexpr (IsShared<TValue>::value) {
            return std::make_shared<typename TValue::element_type>();
        } else if constexpr (IsUnique<TValue>::value) {
            return std::make_unique<typename TValue::element_type>();
        } else {
            return TValue{};
        }
    }

    Dictionary<TKey, TValue> _dictionary;
};

}  // namespace Framework
