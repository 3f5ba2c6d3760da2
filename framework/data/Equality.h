#pragma once
// The one place where the framework decides whether two elements are equal, how they
// order, how they hash, and how they read as text.
//
// Equality and order honour a type's own operations first: a member `Equals(other)`,
// `CompareTo(other)`, `GetHashCode()` or `ToString()` wins over the language operators.
// Pointer-like elements (raw and smart pointers, handles with `== nullptr`) are followed
// to their object when it has its own equality or order; otherwise they are equal only
// when identical, and order by address. A missing element (null pointer, empty optional, absent handle) equals only
// another missing one, orders before every present one, hashes to 0 and reads as the
// caller's missing text.
//
// Floats order totally (NaN first, NaN equal to NaN); texts compare ordinally.
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Text.h"

namespace Framework {

namespace detail {

template <class T> struct IsOptionalValue : std::false_type {};
template <class T> struct IsOptionalValue<std::optional<T>> : std::true_type {};
template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_null_pointer_v<T>;

// A handle that tests presence with an explicit bool and compares to nullptr (engine refs,
// callables). Types that convert implicitly to bool are values, not handles.
template <class T>
concept NullableHandle = std::is_class_v<T> && !TextLike<T> && !std::is_convertible_v<T, bool> &&
                         requires(const T& t) {
                             static_cast<bool>(t);
                             { t == nullptr } -> std::convertible_to<bool>;
                         };

}  // namespace detail

// Types whose values can be missing, with a dereference to the value when present.
template <class T>
concept PointerLike = std::is_pointer_v<T> || detail::IsSmartPointer<T>::value ||
                      (detail::NullableHandle<T> && requires(const T& t) { *t; });

template <class T>
concept Nullable = PointerLike<T> || detail::IsOptionalValue<T>::value || detail::NullableHandle<T> ||
                   std::is_null_pointer_v<T>;

// True for a null pointer, an empty optional or an absent handle; false for any plain value.
template <class T>
constexpr bool IsMissing(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return true;
    } else if constexpr (detail::IsOptionalValue<T>::value) {
        return !value.has_value();
    } else if constexpr (std::is_pointer_v<T> || detail::IsSmartPointer<T>::value) {
        return value == nullptr;
    } else if constexpr (detail::NullableHandle<T>) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

namespace detail {

template <class T>
using Pointee = std::remove_cvref_t<decltype(*std::declval<const T&>())>;

template <class A, class B>
concept HasEquals = requires(const A& a, const B& b) {
    { a.Equals(b) } -> std::convertible_to<bool>;
};
template <class A, class B>
concept HasCompareTo = requires(const A& a, const B& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};
template <class A>
concept HasGetHashCode = requires(const A& a) {
    { a.GetHashCode() } -> std::convertible_to<std::size_t>;
};
template <class A>
concept HasToString = requires(const A& a) {
    { a.ToString() } -> std::convertible_to<std::string>;
};
template <class A, class B>
concept EqualityComparable = requires(const A& a, const B& b) {
    { a == b } -> std::convertible_to<bool>;
};

template <class T>
constexpr int Sign(const T& c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Conjunctions short-circuit inside concepts, so the pointee is only formed for pointers.
template <class A, class B>
concept PointeesHaveEquals = PointerLike<A> && PointerLike<B> && HasEquals<Pointee<A>, Pointee<B>>;
template <class A, class B>
concept PointeeHasEquals = PointerLike<A> && !PointerLike<B> && HasEquals<Pointee<A>, B>;
template <class A, class B>
concept PointeesHaveCompareTo = PointerLike<A> && PointerLike<B> && HasCompareTo<Pointee<A>, Pointee<B>>;
template <class A, class B>
concept PointeesOrdered = PointerLike<A> && PointerLike<B> && requires(const Pointee<A>& a, const Pointee<B>& b) {
    { a < b } -> std::convertible_to<bool>;
};
template <class A>
concept PointeeHasGetHashCode = PointerLike<A> && HasGetHashCode<Pointee<A>>;
template <class A>
concept PointeeHasOwnEquals = PointerLike<A> && HasEquals<Pointee<A>, Pointee<A>>;

}  // namespace detail

// Types with an order of their own (a CompareTo member or operator<, through pointers too).
template <class T>
concept DefaultOrdered = detail::HasCompareTo<T, T> || detail::PointeesHaveCompareTo<T, T> ||
                         requires(const T& a) { { a < a } -> std::convertible_to<bool>; };

template <class A, class B>
bool Equals(const A& a, const B& b);
template <class A, class B>
int Compare(const A& a, const B& b);
template <class T>
std::size_t Hash(const T& value);

// Equality of two elements, asked of `a` (see the file comment).
template <class A, class B>
bool Equals(const A& a, const B& b) {
    constexpr bool aNullable = Nullable<A>;
    constexpr bool bNullable = Nullable<B>;
    if constexpr (aNullable || bNullable) {
        const bool aMissing = IsMissing(a);
        const bool bMissing = IsMissing(b);
        if (aMissing || bMissing) return aMissing && bMissing;
    }
    if constexpr (detail::HasEquals<A, B>) {
        return static_cast<bool>(a.Equals(b));
    } else if constexpr (detail::IsOptionalValue<A>::value) {
        return Equals(*a, b);
    } else if constexpr (detail::IsOptionalValue<B>::value) {
        return Equals(a, *b);
    } else if constexpr (detail::PointeesHaveEquals<A, B>) {
        return static_cast<bool>((*a).Equals(*b));
    } else if constexpr (detail::PointeeHasEquals<A, B>) {
        return static_cast<bool>((*a).Equals(b));
    } else if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b;
    } else if constexpr (detail::TextLike<A> && detail::TextLike<B>) {
        return std::string_view(a) == std::string_view(b);
    } else {
        static_assert(detail::EqualityComparable<A, B>, "element type has no equality");
        return static_cast<bool>(a == b);
    }
}

// Three-way order of two elements, asked of `a`: negative, zero or positive.
template <class A, class B>
int Compare(const A& a, const B& b) {
    if constexpr (Nullable<A> || Nullable<B>) {
        const bool aMissing = IsMissing(a);
        const bool bMissing = IsMissing(b);
        if (aMissing || bMissing) return aMissing == bMissing ? 0 : (aMissing ? -1 : 1);
    }
    if constexpr (detail::HasCompareTo<A, B>) {
        return detail::Sign(static_cast<int>(a.CompareTo(b)));
    } else if constexpr (detail::IsOptionalValue<A>::value) {
        return Compare(*a, b);
    } else if constexpr (detail::IsOptionalValue<B>::value) {
        return Compare(a, *b);
    } else if constexpr (detail::PointeesHaveCompareTo<A, B>) {
        return detail::Sign(static_cast<int>((*a).CompareTo(*b)));
    } else if constexpr (detail::PointeesOrdered<A, B>) {
        return Compare(*a, *b);
    } else if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>) {
        if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
        if (std::isnan(b)) return 1;
        return a < b ? -1 : (b < a ? 1 : 0);
    } else if constexpr (detail::TextLike<A> && detail::TextLike<B>) {
        return detail::Sign(std::string_view(a).compare(std::string_view(b)));
    } else if constexpr (std::three_way_comparable_with<A, B>) {
        const auto c = a <=> b;
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

// Hash of an element, consistent with Equals.
template <class T>
std::size_t Hash(const T& value) {
    if constexpr (Nullable<T>) {
        if (IsMissing(value)) return 0;
    }
    if constexpr (detail::HasGetHashCode<T>) {
        return static_cast<std::size_t>(value.GetHashCode());
    } else if constexpr (detail::IsOptionalValue<T>::value) {
        return Hash(*value);
    } else if constexpr (detail::PointeeHasGetHashCode<T>) {
        return static_cast<std::size_t>((*value).GetHashCode());
    } else if constexpr (detail::PointeeHasOwnEquals<T>) {
        // Own equality without an own hash: every element lands in one bucket, which is
        // slow but never wrong.
        return 1;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return 0x7FC00000u;
        if (value == 0) return 0;  // -0 equals +0
        return std::hash<T>{}(value);
    } else if constexpr (detail::TextLike<T>) {
        return std::hash<std::string_view>{}(std::string_view(value));
    } else {
        return std::hash<T>{}(value);
    }
}

// The text form of an element: its own ToString(), a text as it is, numbers in the
// culture-invariant form, "True"/"False", and `missingText` for a missing element.
template <class T>
std::string ToText(const T& value, std::string_view missingText = "null") {
    if constexpr (Nullable<T>) {
        if (IsMissing(value)) return std::string(missingText);
    }
    if constexpr (detail::HasToString<T>) {
        return std::string(value.ToString());
    } else if constexpr (detail::TextLike<T>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return engine::text::BoolToText(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<T, char32_t> || std::is_same_v<T, char16_t>) {
        std::string out;
        engine::text::AppendUtf8(out, static_cast<char32_t>(value));
        return out;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return engine::text::IntToText(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return engine::text::UIntToText(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::text::FloatToText(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::text::DoubleToText(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return engine::text::IntToText(static_cast<int64_t>(value));
    } else if constexpr (detail::IsOptionalValue<T>::value || PointerLike<T>) {
        return ToText(*value, missingText);
    } else {
        static_assert(detail::HasToString<T>, "element type has no text form");
        return {};
    }
}

// Function objects over the rules above, for hash containers and sorting.
struct Hasher {
    template <class T>
    std::size_t operator()(const T& value) const {
        return Hash(value);
    }
};
struct EqualTo {
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Equals(a, b);
    }
};
struct Less {
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Compare(a, b) < 0;
    }
};

// A comparer object: Compare(a, b) is negative, zero or positive.
template <class T>
class IComparer {
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& a, const T& b) const = 0;
};

// A comparison function of T.
template <class T>
using Comparison = std::function<int(const T&, const T&)>;

// The default comparer: the element type's own order.
template <class T>
class DefaultComparer final : public IComparer<T> {
public:
    int Compare(const T& a, const T& b) const override { return Framework::Compare(a, b); }
};

}  // namespace Framework
