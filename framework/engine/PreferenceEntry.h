#pragma once
// A record of one preference-store entry: its key and a value of one of the store's three
// kinds. Reading the value as another kind is an invalid cast (there is no conversion), and
// reading a number from an entry holding an absent text is a null reference.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/reflect/Reflect.h"

namespace Framework {

enum class PreferenceValueType : int32_t { String = 0, Int = 1, Float = 2 };
ENGINE_ENUM(PreferenceValueType, "Framework.PreferenceValueType", String, Int, Float)

class PreferenceEntry {
public:
    using ValueType = std::variant<int32_t, float, std::optional<std::string>>;

    PreferenceEntry(std::string key, int32_t value);
    PreferenceEntry(std::string key, float value);
    // A text value, which may be absent.
    PreferenceEntry(std::string key, std::optional<std::string> value);
    // A null pointer is an absent text.
    PreferenceEntry(std::string key, const char* value);
    PreferenceEntry(std::string key, double value) = delete;
    PreferenceEntry(std::string key, bool value) = delete;

    const std::string& Key() const { return _key; }
    const ValueType& Value() const { return _value; }
    PreferenceValueType Type() const { return _type; }

    int32_t IntValue() const;
    float FloatValue() const;
    const std::optional<std::string>& StringValue() const;

private:
    std::string _key;
    ValueType _value;
    PreferenceValueType _type;
};

}  // namespace Framework
