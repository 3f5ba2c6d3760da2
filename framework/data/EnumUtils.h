#pragma once
// Counting and parsing enumerations without throwing.
//
// An enumeration is described by specialising EnumTable with its declared values in order:
//   template <> struct Framework::EnumTable<Mood> {
//       static constexpr std::array<EnumEntry<Mood>, 2> entries{{{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}};
//   };
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Framework {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTable;

// A run-time handle to a described enumeration type; a default handle names no type.
class EnumType {
public:
    EnumType() = default;

    template <class E>
        requires std::is_enum_v<E>
    static EnumType Of() {
        EnumType t;
        t._id = std::type_index(typeid(E));
        t._count = [] { return static_cast<int32_t>(EnumTable<E>::entries.size()); };
        t._parse = [](std::string_view name) -> std::optional<int64_t> {
            for (const auto& entry : EnumTable<E>::entries)
                if (entry.name == name) return static_cast<int64_t>(entry.value);
            return std::nullopt;
        };
        return t;
    }

    bool IsEnum() const { return _count != nullptr; }
    std::type_index Id() const { return _id; }

private:
    friend class EnumUtils;
    std::type_index _id = std::type_index(typeid(void));
    int32_t (*_count)() = nullptr;
    std::optional<int64_t> (*_parse)(std::string_view) = nullptr;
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

private:
    static std::unordered_map<std::type_index, int32_t>& _enumLengths();
};

}  // namespace Framework
