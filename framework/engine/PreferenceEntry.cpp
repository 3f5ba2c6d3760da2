/*
 * Builds preference entries and reads their values back by exact kind. Each constructor sets the
 * variant and its matching type tag together, and the getters decide by the variant's active
 * alternative, not by the tag.
 */
#include "framework/engine/PreferenceEntry.h"

#include <utility>

#include "platform/core/Error.h"

namespace Framework {

PreferenceEntry::PreferenceEntry(std::string key, int32_t value)
    : _key(std::move(key)), _value(value), _type(PreferenceValueType::Int) {}

PreferenceEntry::PreferenceEntry(std::string key, float value)
    : _key(std::move(key)), _value(value), _type(PreferenceValueType::Float) {}

PreferenceEntry::PreferenceEntry(std::string key, std::optional<std::string> value)
    : _key(std::move(key)), _value(std::move(value)), _type(PreferenceValueType::String) {}

// The null test comes first because a std::string must not be built from a null pointer.
PreferenceEntry::PreferenceEntry(std::string key, const char* value)
    : PreferenceEntry(std::move(key), value ? std::optional<std::string>(value) : std::nullopt) {}

namespace {

// A number read from an entry that holds an absent text has nothing to read.
void CheckPresent(const PreferenceEntry::ValueType& value) {
    // A number makes get_if return null and passes; a present text passes too and then fails in
    // the getter as InvalidCast.
    if (const auto* text = std::get_if<std::optional<std::string>>(&value); text && !text->has_value())
        throw engine::NullReference();
}

}  // namespace

int32_t PreferenceEntry::IntValue() const {
    CheckPresent(_value);
    if (const int32_t* v = std::get_if<int32_t>(&_value)) return *v;
    throw engine::InvalidCast();
}

float PreferenceEntry::FloatValue() const {
    CheckPresent(_value);
    if (const float* v = std::get_if<float>(&_value)) return *v;
    throw engine::InvalidCast();
}

// An absent text is returned as an empty optional, not thrown. The reference points into this
// entry and must not outlive it.
const std::optional<std::string>& PreferenceEntry::StringValue() const {
    if (const auto* v = std::get_if<std::optional<std::string>>(&_value)) return *v;
    throw engine::InvalidCast();
}

}  // namespace Framework
