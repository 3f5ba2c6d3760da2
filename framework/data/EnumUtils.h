#pragma once
// Counting, listing and parsing enumerations without throwing.
//
// A registered enumeration (ENGINE_ENUM) is read from its registry description. Any other
// enumeration is described by specialising EnumTable with its declared values in order:
//   template <> struct Framework::EnumTable<Mood> {
//       static constexpr std::array<EnumEntry<Mood>, 2> entries{{{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}};
//   };
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace Framework {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTable;

namespace detail {
template <class E>
concept RegisteredEnum = requires { EngineEnumDecl(static_cast<E*>(nullptr)); };
[[noreturn]] void ThrowUndeclaredEnumValue(int64_t value);
}  // namespace detail

// A run-time handle to a described enumeration type; a default handle names no type.
class EnumType {
public:
    EnumType() = default;

    template <class E>
        requires std::is_enum_v<E>
    static EnumType Of() {
        EnumType t;
        t._id = std::type_index(typeid(E));
        if constexpr (detail::RegisteredEnum<E>) {
            t._count = [] { return engine::TypeOf<E>().Enum()->Count(); };
            t._parse = [](std::string_view name) -> std::optional<int64_t> {
                const auto v = engine::TypeOf<E>().Enum()->TryParse(name);
                if (!v) return std::nullopt;
                return static_cast<int64_t>(*v);
            };
            t._values = [] {
                std::vector<int64_t> values;
                for (E e : EngineEnumDecl(static_cast<E*>(nullptr)).values) values.push_back(static_cast<int64_t>(e));
                return values;
            };
        } else {
            t._count = [] { return static_cast<int32_t>(EnumTable<E>::entries.size()); };
            t._parse = [](std::string_view name) -> std::optional<int64_t> {
                for (const auto& entry : EnumTable<E>::entries)
                    if (entry.name == name) return static_cast<int64_t>(entry.value);
                return std::nullopt;
            };
            t._values = [] {
                std::vector<int64_t> values;
                for (const auto& entry : EnumTable<E>::entries) values.push_back(static_cast<int64_t>(entry.value));
                return values;
            };
        }
        return t;
    }

    bool IsEnum() const { return _count != nullptr; }
    std::type_index Id() const { return _id; }
    // The declared values in declaration order (a value declared under two names twice).
    std::vector<int64_t> Values() const { return _values ? _values() : std::vector<int64_t>{}; }

private:
    friend class EnumUtils;
    std::type_index _id = std::type_index(typeid(void));
    int32_t (*_count)() = nullptr;
    std::optional<int64_t> (*_parse)(std::string_view) = nullptr;
    std::vector<int64_t> (*_values)() = nullptr;
};

class EnumUtils {
public:
    // The number of declared values, computed on the first query for the type and cached.
    // A handle that names no enumeration is an argument error.
    static int32_t GetCount(const EnumType& enumType);
    template <class T>
    static int32_t GetCount() {
        return GetCount(EnumType::Of<T>());
    }

    // Parses a declared name (case-sensitive) into the value's integer; nothing for an
    // undeclared name, missing text or a handle that names no enumeration. Never throws.
    static std::optional<int64_t> TryParse(const EnumType& enumType, std::optional<std::string_view> enumName) noexcept;
    template <class E>
    static std::optional<E> TryParse(std::optional<std::string_view> enumName) noexcept {
        const auto v = TryParse(EnumType::Of<E>(), enumName);
        if (!v) return std::nullopt;
        return static_cast<E>(*v);
    }

    // The value declared after (before) the first declaration of currentValue, wrapping
    // round at the ends. A value that is not declared throws ArgumentOutOfRange.
    template <class E>
    static E GetNextValueWrapped(E currentValue) {
        return static_cast<E>(Step(EnumType::Of<E>(), static_cast<int64_t>(currentValue), +1));
    }
    template <class E>
    static E GetPreviousValueWrapped(E currentValue) {
        return static_cast<E>(Step(EnumType::Of<E>(), static_cast<int64_t>(currentValue), -1));
    }
    // The number of distinct declared values (names sharing a value count once).
    template <class E>
    static int32_t CountUnique() {
        std::vector<int64_t> values = EnumType::Of<E>().Values();
        std::sort(values.begin(), values.end());
        return static_cast<int32_t>(std::unique(values.begin(), values.end()) - values.begin());
    }
    // The number of declared names whose value is above zero.
    template <class E>
    static int32_t CountPositive() {
        const std::vector<int64_t> values = EnumType::Of<E>().Values();
        return static_cast<int32_t>(std::count_if(values.begin(), values.end(), [](int64_t v) { return v > 0; }));
    }

private:
    static int64_t Step(const EnumType& enumType, int64_t currentValue, int direction);
    static std::unordered_map<std::type_index, int32_t>& _enumLengths();
};

}  // namespace Framework
