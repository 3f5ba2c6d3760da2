#pragma once
// Cached lookups of a value family's well-known values and of its whole list. A lookup is
// made on first use and again after the asset store changed; a name the family lacks raises
// the family's KeyNotFound error.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "platform/assets/Assets.h"

namespace Game {

template <class T>
class NamedValue {
public:
    explicit constexpr NamedValue(std::string_view name) noexcept : name_(name) {}

    engine::Ref<T> Get() const {
        if (!value_ || epoch_ != engine::Assets::Epoch()) {
            value_ = Framework::ScriptableEnum::GetValue<T>(name_);
            epoch_ = engine::Assets::Epoch();
        }
        return value_;
    }
    std::string_view Name() const noexcept { return name_; }

private:
    std::string_view name_;
    mutable engine::Ref<T> value_;
    mutable uint64_t epoch_ = 0;
};

// Every value of the family in index order.
template <class T>
class NamedValueList {
public:
    const std::vector<engine::Ref<T>>& Get() const {
        if (!filled_ || epoch_ != engine::Assets::Epoch()) {
            values_ = Framework::ScriptableEnum::GetValues<T>();
            epoch_ = engine::Assets::Epoch();
            filled_ = true;
        }
        return values_;
    }

private:
    mutable std::vector<engine::Ref<T>> values_;
    mutable uint64_t epoch_ = 0;
    mutable bool filled_ = false;
};

}  // namespace Game

// Defines a family's static property of a well-known value, and of the list of all values.
#define GAME_NAMED_VALUE(Family, Property, name)             \
    engine::Ref<Family> Family::Property() {                 \
        static const ::Game::NamedValue<Family> value(name); \
        return value.Get();                                  \
    }
#define GAME_ALL_VALUES(Family, Property)                        \
    const std::vector<engine::Ref<Family>>& Family::Property() { \
        static const ::Game::NamedValueList<Family> all;         \
        return all.Get();                                        \
    }
