#pragma once
// A dense table holding one element per value of a ScriptableEnum family, indexed by the
// value's Index. Its size is fixed at construction to the family's value count; elements
// start at E's default. Out-of-range access (including a value made after construction)
// throws IndexOutOfRange.
#include <cstddef>
#include <memory>

#include "framework/engine/ScriptableEnum.h"
#include "platform/core/Error.h"

namespace Framework {

template <class K, class E>
class ScriptableEnumDictionary {
public:
    ScriptableEnumDictionary()
        : _count(ScriptableEnum::GetCount<K>()), _elements(std::make_unique<E[]>(static_cast<size_t>(_count))) {}
    ScriptableEnumDictionary(const ScriptableEnumDictionary&) = delete;
    ScriptableEnumDictionary& operator=(const ScriptableEnumDictionary&) = delete;
    ScriptableEnumDictionary(ScriptableEnumDictionary&&) noexcept = default;
    ScriptableEnumDictionary& operator=(ScriptableEnumDictionary&&) noexcept = default;

    E& operator[](const K& key) { return At(key.Index()); }
    const E& operator[](const K& key) const { return At(key.Index()); }
    E& operator[](const engine::Ref<K>& key) { return At(key->Index()); }
    const E& operator[](const engine::Ref<K>& key) const { return At(key->Index()); }
    E& operator[](int index) { return At(index); }
    const E& operator[](int index) const { return At(index); }

    int Count() const noexcept { return _count; }

    // Every element in index order.
    E* begin() noexcept { return _elements.get(); }
    E* end() noexcept { return _elements.get() + _count; }
    const E* begin() const noexcept { return _elements.get(); }
    const E* end() const noexcept { return _elements.get() + _count; }

private:
    E& At(int index) const {
        if (index < 0 || index >= _count) throw engine::IndexOutOfRange();
        return _elements[static_cast<size_t>(index)];
    }
    int _count;
    std::unique_ptr<E[]> _elements;
};

}  // namespace Framework
