#pragma once
// The text of a stored value, as container texts show it: numbers in the engine's number
// text, "True"/"False", strings as they are, a value's own ToString(), and empty text for
// a missing value (null pointer or empty optional).
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Text.h"

namespace Framework::detail {

template <class T>
std::string ValueText(const T& value);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return engine::text::BoolToText(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return engine::text::IntToText(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return engine::text::UIntToText(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::text::FloatToText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return engine::text::DoubleToText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return engine::text::IntToText(static_cast<int64_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return {};
        }
        return std::string(std::string_view(value));
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
        return value.ToString();
    } else if constexpr (IsOptional<T>::value) {
        return value ? ValueText(*value) : std::string();
    } else if constexpr (requires { value == nullptr; *value; }) {
        return value == nullptr ? std::string() : ValueText(*value);
    } else {
        static_assert(sizeof(T) == 0, "no text for this value type");
        return {};
    }
}

}  // namespace Framework::detail
