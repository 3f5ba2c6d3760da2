#pragma once
// A multimap from a key to a list of values. A key is present while its list holds a
// value; GetList hands out the live list, so callers can read and change it in place.
#include <vector>

#include "framework/data/CollectionExtensions.h"
#include "framework/data/Dictionary.h"
#include "platform/core/Error.h"

namespace Framework {

template <class TKey, class TValue>
class ListDictionary {
public:
    ListDictionary() = default;

    int Count() const { return _dictionary.Count(); }

    void Add(const TKey& key, TValue value) {
        std::vector<TValue>* list = _dictionary.TryGetValue(key);
        if (list == nullptr) list = &_dictionary.Add(key, {});
        list->push_back(std::move(value));
    }

    // Removes the first equal value; the key goes with its last value.
    bool Remove(const TKey& key, const TValue& value) {
        std::vector<TValue>* list = _dictionary.TryGetValue(key);
        if (list == nullptr) return false;
        for (size_t i = 0; i < list->size(); ++i) {
            if (Framework::Equals((*list)[i], value)) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                if (list->empty()) _dictionary.Remove(key);
                return true;
            }
        }
        return false;
    }

    int GetCount(const TKey& key) const {
        const std::vector<TValue>* list = _dictionary.TryGetValue(key);
        return list == nullptr ? 0 : static_cast<int>(list->size());
    }

    std::vector<TKey> GetKeys() const { return CollectionExtensions::GetKeys(_dictionary); }

    const TValue& GetValue(const TKey& key, int index) const {
        const std::vector<TValue>& list = _dictionary.Get(key);
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            throw engine::ArgumentOutOfRange("index", std::to_string(index),
                                             "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return list[static_cast<size_t>(index)];
    }

    std::vector<TValue> GetValues(const TKey& key) const { return _dictionary.Get(key); }

    // The key's own list, or null when the key is absent.
    std::vector<TValue>* GetList(const TKey& key) { return _dictionary.TryGetValue(key); }
    const std::vector<TValue>* GetList(const TKey& key) const { return _dictionary.TryGetValue(key); }

    void Clear() { _dictionary.Clear(); }

private:
    Dictionary<TKey, std::vector<TValue>> _dictionary;
};

}  // namespace Framework
