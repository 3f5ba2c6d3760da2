#pragma once
// MiscExtensions on run-time type information and plain values: member lookups up the base
// chain, attribute lookup, subtype searches, type tests and a few small conveniences.
//
// Types are the registry's. Registered fields and properties are instance members; the
// registry does not record their visibility, so any binding flags that ask for instance
// members (public or not) match them, and flags asking only for static members match none.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/engine/FieldAttributes.h"
#include "framework/math/RandomUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Guid.h"
#include "platform/math/Random.h"
#include "platform/gui/GuiContent.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"
#include "platform/object/Object.h"

namespace Framework {

enum class BindingFlags : uint32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

}  // namespace Framework

namespace Framework::MiscExtensions {

// From the type up its base chain, the field of that name declared at each level; the most
// derived declaration wins. Null when none.
const engine::FieldInfo* GetFieldIncludingParentTypes(const engine::TypeInfo& type, std::string_view fieldName,
                                                      BindingFlags bindingFlags);
const engine::PropertyInfo* GetPropertyIncludingParentTypes(const engine::TypeInfo& type, std::string_view fieldName,
                                                            BindingFlags bindingFlags);
// The fields declared at each level, most derived level first. With the flag set the walk
// stops before the engine-object base type.
std::vector<const engine::FieldInfo*> GetFieldsIncludingParentTypes(const engine::TypeInfo& type,
                                                                     BindingFlags bindingFlags,
                                                                     bool dontIncludeEngineObjectFields = true);
std::vector<const engine::PropertyInfo*> GetPropertiesIncludingParentTypes(const engine::TypeInfo& type,
                                                                           BindingFlags bindingFlags,
                                                                           bool dontIncludeEngineObjectFields = true);

// The field's first attribute that is a T (markers attached through MakeFieldAttribute are
// found by their base types too); null when it has none. Attributes are not inherited, so
// `inherit` changes nothing.
template <class T>
const T* GetAttribute(const engine::FieldInfo& field, bool inherit = false) {
    (void)inherit;
    for (const std::any& a : field.attributes) {
        if (const T* exact = std::any_cast<T>(&a)) return exact;
        if constexpr (std::is_class_v<T>) {
            if (const auto* marker = std::any_cast<std::shared_ptr<const AttributeBase>>(&a))
                if (const T* found = dynamic_cast<const T*>(marker->get())) return found;
        }
    }
    return nullptr;
}

// Every registered type of the program's own code (not the engine's) assignable to `type`,
// not `type` itself, in registration order; abstract types only when asked.
std::vector<const engine::TypeInfo*> GetAllSubtypesInProgramModules(const engine::TypeInfo& type,
                                                                    bool includeAbstractType = false);
// The same over the framework's own types, abstract ones included.
std::vector<const engine::TypeInfo*> GetAllSubtypesInCurrentAssembly(const engine::TypeInfo& type);

// True when `parentType` is assignable from `childType` (the same type, a base or an
// implemented interface).
bool IsTypeOf(const engine::TypeInfo& childType, const engine::TypeInfo& parentType);
template <class T>
bool IsTypeOf(const engine::TypeInfo& childType) {
    return engine::TypeOf<T>().IsAssignableFrom(childType);
}
// True when T is assignable from the object's run-time type.
template <class T, class U>
    requires(!std::is_pointer_v<U>)
bool IsTypeOf(const U& object) {
    if constexpr (std::is_polymorphic_v<U> && std::is_class_v<T>)
        return dynamic_cast<const T*>(&object) != nullptr;
    else
        return std::is_base_of_v<T, U> || std::is_same_v<T, U>;
}
// A null object throws NullReference.
template <class T, class U>
bool IsTypeOf(const U* object) {
    if (!object) throw engine::NullReference();
    return IsTypeOf<T>(*object);
}
// An absent object throws NullReference.
template <class T, class U>
bool IsTypeOf(const engine::Ref<U>& object) {
    return IsTypeOf<T>(object.TryGet());
}

// lower <= actual < upper.
template <class T>
bool IsBetween(const T& actual, const T& lower, const T& upper) {
    return !(actual < lower) && actual < upper;
}

// Two null arrays and one array with itself are the same; exactly one null throws
// NullReference.
bool AreBytesTheSame(const std::vector<uint8_t>* bytes, const std::vector<uint8_t>* otherBytes);
inline bool AreBytesTheSame(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& otherBytes) {
    return AreBytesTheSame(&bytes, &otherBytes);
}

// Ordinal, ignoring case by the simple per-character upper-case mapping.
bool ContainsCaseInsensitive(std::string_view s, std::string_view substring);

// 32 lower-case hexadecimal digits, no hyphens.
std::string ToStringUnformatted(const engine::Guid& guid);

// (position - min) / size per axis; a zero-sized rectangle gives infinities or NaN.
engine::Vec2 GetNormalizedPosition(const engine::Rect& rect, const engine::Vec2& position);

inline float Squared(float f) { return f * f; }

// Installs the saved generator state until the returned scope ends.
inline TemporaryRandomState UseTemporarily(const engine::RandomState& state) { return TemporaryRandomState(state); }

// Sets the content's tooltip and returns the same content.
inline engine::GuiContent& WithTooltip(engine::GuiContent& content, std::string tooltip) {
    content.tooltip = std::move(tooltip);
    return content;
}

}  // namespace Framework::MiscExtensions
