/*
 * Holds the logic behind the field markers: rounding range limits to integers, building the
 * drop-down's path list and type filter, and deciding whether a conditional field is shown. The
 * last of these resolves a member name through reflection, boxes the member's current value and
 * compares it with the value stored in the marker. The markers keep plain TypeInfo pointers, which
 * they do not own.
 */
#include "framework/engine/FieldAttributes.h"

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/Error.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace Framework {

int ClampAttribute::GetInt(float value) noexcept {
    if (value == std::numeric_limits<float>::infinity()) return INT_MAX;
    if (value == -std::numeric_limits<float>::infinity()) return INT_MIN;
    return engine::math::FloatToIntSaturating(std::nearbyint(value));
}

MinValueAttribute::MinValueAttribute(float value) : ClampAttribute(value, std::numeric_limits<float>::infinity()) {}

namespace {
// Keeps "no paths" (nullopt) distinct from a list, so an empty string never becomes a search path.
std::optional<std::vector<std::string>> OnePath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    return std::vector<std::string>{std::string(path)};
}
}  // namespace

TemplateDropdownAttribute::TemplateDropdownAttribute(std::string_view path, bool allowNull)
    : _paths(OnePath(path)), _allowNull(allowNull) {}
// A string literal would otherwise convert to bool in preference to string_view and select the
// allowNull constructor. Null is turned into an empty view first, because a string_view cannot be
// built from a null pointer.
TemplateDropdownAttribute::TemplateDropdownAttribute(const char* path, bool allowNull)
    : TemplateDropdownAttribute(path ? std::string_view(path) : std::string_view(), allowNull) {}
TemplateDropdownAttribute::TemplateDropdownAttribute(bool allowNull, std::vector<std::string> paths)
    : _paths(std::move(paths)), _allowNull(allowNull) {}
// The type is checked after the delegated constructor has finished; if SetType throws, the members
// are destroyed and no marker exists.
TemplateDropdownAttribute::TemplateDropdownAttribute(const engine::TypeInfo* type, std::string_view path, bool allowNull)
    : TemplateDropdownAttribute(path, allowNull) {
    SetType(type);
}
TemplateDropdownAttribute::TemplateDropdownAttribute(const engine::TypeInfo* type, const char* path, bool allowNull)
    : TemplateDropdownAttribute(path, allowNull) {
    SetType(type);
}
TemplateDropdownAttribute::TemplateDropdownAttribute(const engine::TypeInfo* type, bool allowNull,
                                                     std::vector<std::string> paths)
    : TemplateDropdownAttribute(allowNull, std::move(paths)) {
    SetType(type);
}
// Leaves the paths unset, unlike the constructor that takes allowNull alone, which fills in a
// default folder.
TemplateDropdownAttribute::TemplateDropdownAttribute(const engine::TypeInfo* type, bool allowNull)
    : _allowNull(allowNull) {
    SetType(type);
}
TemplateDropdownAttribute::TemplateDropdownAttribute(bool allowNull)
    : _paths(std::vector<std::string>{"Assets/Templates"}), _allowNull(allowNull) {}

// Null is rejected like a wrong type, with nothing after the colon in the message, so Type() is
// null only for markers built without a type argument.
void TemplateDropdownAttribute::SetType(const engine::TypeInfo* type) {
    if (!type || !engine::TypeOf<engine::Component>().IsAssignableFrom(*type))
        throw engine::ArgumentError("Type is not a component type: " + (type ? type->Name() : std::string()));
    _type = type;
}

engine::Value ReadFieldValue(const engine::FieldInfo& field, const void* instance) {
    const void* p = field.Address(instance);
    switch (field.type->Kind()) {
        case engine::TypeKind::Bool: return engine::Value(*static_cast<const bool*>(p));
        case engine::TypeKind::Int32: return engine::Value(*static_cast<const int32_t*>(p));
        // Enums are read through an int32 pointer, so a registered enum must be stored in 32 bits.
        case engine::TypeKind::Enum: return engine::Value(*static_cast<const int32_t*>(p));
        case engine::TypeKind::Float: return engine::Value(*static_cast<const float*>(p));
        case engine::TypeKind::Double: return engine::Value(*static_cast<const double*>(p));
        case engine::TypeKind::String: return engine::Value(*static_cast<const std::string*>(p));
        case engine::TypeKind::Vec2: return engine::Value(*static_cast<const engine::Vec2*>(p));
        case engine::TypeKind::Vec3: return engine::Value(*static_cast<const engine::Vec3*>(p));
        case engine::TypeKind::Vec4: return engine::Value(*static_cast<const engine::Vec4*>(p));
        case engine::TypeKind::Quat: return engine::Value(*static_cast<const engine::Quat*>(p));
        case engine::TypeKind::Color: return engine::Value(*static_cast<const engine::Color*>(p));
        case engine::TypeKind::Ref:
            // A handle type without a getter yields an empty value, as the unsupported kinds do.
            if (field.type->Ref().get) return engine::Value(engine::Ref<engine::Object>(field.type->Ref().get(p)));
            return engine::Value();
        default: return engine::Value();
    }
}

// A field takes precedence over a property of the same name. With a bool field and the default
// value, true shows the marked field and false hides it.
bool ExposeIfAttribute::EvaluateCondition(const engine::TypeInfo& type, const void* instance) const {
    if (const engine::FieldInfo* field = type.FindField(_fieldName)) {
        // The member may be declared by a base class, and its address is relative to that class,
        // so the instance is converted first. A failed conversion gives false, whereas an unknown
        // name gives true.
        const void* owner = type.Upcast(instance, *field->owner);
        return owner && ReadFieldValue(*field, owner) == _value;
    }
    if (const engine::PropertyInfo* property = type.FindProperty(_fieldName)) {
        const void* owner = type.Upcast(instance, *property->owner);
        return owner && property->get(owner) == _value;
    }
    return true;
}

bool ExposeIfAttribute::EvaluateCondition(const engine::Object& obj) const {
    const engine::TypeInfo* type = engine::TypeOfInstance(obj);
    if (!type) return true;
    // FromObject supplies the pointer to the exact type that the other overload requires. The
    // const_cast only satisfies its parameter; the result is passed on as const.
    return EvaluateCondition(*type, type->FromObject(const_cast<engine::Object*>(&obj)));
}

}  // namespace Framework
