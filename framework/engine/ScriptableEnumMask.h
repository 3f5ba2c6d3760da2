#pragma once
// A serialisable subset of one ScriptableEnum family, which can also stand for every value of
// the family (including values added later). Each family declares its own mask:
//
//     class DamageTypeMask : public Framework::ScriptableEnumMask<DamageType> {
//         ENGINE_TYPE(DamageTypeMask, engine::NoBase, "Game.DamageTypeMask");
//     };
//     ENGINE_DESCRIBE(DamageTypeMask) { DamageTypeMask::DescribeMaskFields(type); }
//
// "Everything" is stored as the flag alone, with an empty list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "platform/core/Error.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

template <class T = void>
class ScriptableEnumMask;

// The family-independent base.
template <>
class ScriptableEnumMask<void> {
public:
    virtual ~ScriptableEnumMask() = default;

    bool IsEverything() const noexcept { return _isEverything; }
    virtual bool IsNothing() const = 0;
    virtual int Count() const = 0;
    virtual int32_t GetBitMask() const = 0;
    virtual void SetFromBitMask(int32_t mask) = 0;
    virtual std::vector<engine::Ref<ScriptableEnum>> GetRawValues() const = 0;

protected:
    ScriptableEnumMask() = default;
    ScriptableEnumMask(const ScriptableEnumMask&) = default;
    ScriptableEnumMask& operator=(const ScriptableEnumMask&) = default;
    bool _isEverything = false;
};

template <class T>
class ScriptableEnumMask : public ScriptableEnumMask<void> {
public:
    ScriptableEnumMask() = default;

    bool IsNothing() const override { return !_isEverything && _values.empty(); }
    int Count() const override {
        return _isEverything ? ScriptableEnum::GetCount<T>() : static_cast<int>(_values.size());
    }
    // When everything, the family's value at the index; otherwise the chosen value.
    engine::Ref<T> operator[](int index) const {
        if (_isEverything) return ScriptableEnum::GetValue<T>(index);
        if (index < 0 || static_cast<size_t>(index) >= _values.size()) throw engine::ArgumentOutOfRange("index");
        return _values[static_cast<size_t>(index)];
    }

    // Appends the value unless the list holds it already (also while everything is set).
    void Add(const engine::Ref<T>& value) {
        if (std::find(_values.begin(), _values.end(), value) == _values.end()) _values.push_back(value);
    }
    // Removes the first occurrence.
    void Remove(const engine::Ref<T>& value) {
        auto it = std::find(_values.begin(), _values.end(), value);
        if (it != _values.end()) _values.erase(it);
    }
    bool Contains(const engine::Ref<T>& value) const {
        return _isEverything || std::find(_values.begin(), _values.end(), value) != _values.end();
    }
    void SetAsEverything() {
        _values.clear();
        _isEverything = true;
    }

    // Bit (i mod 32) for each chosen value at family index i.
    int32_t GetBitMask() const override {
        uint32_t bits = 0;
        std::vector<engine::Ref<T>> all = ScriptableEnum::GetValues<T>();
        for (size_t i = 0; i < all.size(); ++i)
            if (_isEverything || std::find(_values.begin(), _values.end(), all[i]) != _values.end())
                bits |= uint32_t{1} << (i % 32);
        return static_cast<int32_t>(bits);
    }
    void SetFromBitMask(int32_t mask) override {
        _values.clear();
        const uint32_t bits = static_cast<uint32_t>(mask);
        std::vector<engine::Ref<T>> all = ScriptableEnum::GetValues<T>();
        for (size_t i = 0; i < all.size(); ++i)
            if (bits & (uint32_t{1} << (i % 32))) _values.push_back(all[i]);
        if (_values.size() == all.size()) {
            _isEverything = true;
            _values.clear();
        } else {
            _isEverything = false;
        }
    }
    std::vector<engine::Ref<ScriptableEnum>> GetRawValues() const override {
        std::vector<engine::Ref<ScriptableEnum>> out;
        if (_isEverything) return ScriptableEnum::GetValues(&engine::TypeOf<T>());
        for (const engine::Ref<T>& v : _values) out.emplace_back(v);
        return out;
    }

    // Registers the two stored fields on a family's mask type.
    template <class D>
    static void DescribeMaskFields(engine::TypeBuilder<D>& type) {
        type.Field("_isEverything", &D::_isEverything);
        type.Field("_values", &D::_values);
    }

protected:
    std::vector<engine::Ref<T>> _values;
};

}  // namespace Framework
