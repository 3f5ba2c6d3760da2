#pragma once
// Markers on serialised fields that tell the development editor how to draw and check them.
// In the game they only carry data; the logic below is all they do.
//
// Attach a marker to a registered field through MakeFieldAttribute, so that lookups by a
// base marker type find it (MiscExtensions::GetAttribute<ClampAttribute> finds a
// MinValueAttribute):
//
//     ENGINE_FIELD(_volume).Attribute(Framework::MakeFieldAttribute<Framework::ClampAttribute>(0.0f, 1.0f));
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect/Type.h"
#include "platform/reflect/Value.h"

namespace engine {
class Object;
}

namespace Framework {

// The plain attribute base.
class AttributeBase {
public:
    virtual ~AttributeBase() = default;
};

// The base the editor looks for on fields.
class FieldAttribute : public AttributeBase {};

template <class A, class... Args>
std::shared_ptr<const AttributeBase> MakeFieldAttribute(Args&&... args) {
    return std::make_shared<const A>(std::forward<Args>(args)...);
}

// A number range; the integer forms round half to even and saturate.
class ClampAttribute : public FieldAttribute {
public:
    ClampAttribute() = default;
    ClampAttribute(float min, float max) : _min(min), _max(max) {}

    float MinFloat() const noexcept { return _min; }
    float MaxFloat() const noexcept { return _max; }
    int MinInt() const noexcept { return GetInt(_min); }
    int MaxInt() const noexcept { return GetInt(_max); }

private:
    static int GetInt(float value) noexcept;
    float _min = 0.0f;
    float _max = 1.0f;
};

// A lower bound only: the upper bound is positive infinity.
class MinValueAttribute : public ClampAttribute {
public:
    explicit MinValueAttribute(float value);
};

class NotEditableAttribute : public FieldAttribute {
public:
    explicit NotEditableAttribute(bool onlyShowInPlayMode = false) : OnlyShowInPlayMode(onlyShowInPlayMode) {}
    bool OnlyShowInPlayMode;
};

// A drop-down of stored templates, optionally filtered by a component type and search paths.
// A type that is not a component type throws ArgumentError("Type is not a component type: ").
class TemplateDropdownAttribute : public FieldAttribute {
public:
    // One path; an absent or empty path gives no paths.
    TemplateDropdownAttribute(std::string_view path, bool allowNull = true);
    TemplateDropdownAttribute(const char* path, bool allowNull = true);
    TemplateDropdownAttribute(bool allowNull, std::vector<std::string> paths);
    TemplateDropdownAttribute(const engine::TypeInfo* type, std::string_view path, bool allowNull = true);
    TemplateDropdownAttribute(const engine::TypeInfo* type, const char* path, bool allowNull = true);
    TemplateDropdownAttribute(const engine::TypeInfo* type, bool allowNull, std::vector<std::string> paths);
    TemplateDropdownAttribute(const engine::TypeInfo* type, bool allowNull = true);
    // The single path "Assets/Templates".
    explicit TemplateDropdownAttribute(bool allowNull = true);

    const engine::TypeInfo* Type() const noexcept { return _type; }
    const std::optional<std::vector<std::string>>& Paths() const noexcept { return _paths; }
    bool AllowNull() const noexcept { return _allowNull; }

private:
    void SetType(const engine::TypeInfo* type);
    const engine::TypeInfo* _type = nullptr;
    std::optional<std::vector<std::string>> _paths;
    bool _allowNull = true;
};

class SubtypeAttribute : public FieldAttribute {
public:
    explicit SubtypeAttribute(const engine::TypeInfo* type) : Type(type) {}
    const engine::TypeInfo* Type;
};

class EnumIndexedAttribute : public FieldAttribute {
public:
    explicit EnumIndexedAttribute(const engine::TypeInfo* type) : _type(type) {}
    const engine::TypeInfo* Type() const noexcept { return _type; }

private:
    const engine::TypeInfo* _type;
};

class EnumMaskAttribute : public FieldAttribute {
public:
    explicit EnumMaskAttribute(const engine::TypeInfo* type) : _type(type) {}
    const engine::TypeInfo* Type() const noexcept { return _type; }

private:
    const engine::TypeInfo* _type;
};

// Shows the field while the named field or property of the object equals the value (by
// default, while the named bool is true).
class ExposeIfAttribute : public FieldAttribute {
public:
    ExposeIfAttribute(std::string fieldName, engine::Value value)
        : _fieldName(std::move(fieldName)), _value(std::move(value)) {}
    explicit ExposeIfAttribute(std::string fieldName) : ExposeIfAttribute(std::move(fieldName), engine::Value(true)) {}

    // `instance` is an object of exactly `type`. True when no field or property has the name.
    bool EvaluateCondition(const engine::TypeInfo& type, const void* instance) const;
    // For a registered engine object (true when its type is not registered).
    bool EvaluateCondition(const engine::Object& obj) const;

private:
    std::string _fieldName;
    engine::Value _value;
};

class HideFieldAttribute : public FieldAttribute {};

// A field of a record drawn inline, with an optional label and width.
class InlineDataFieldAttribute : public FieldAttribute {
public:
    InlineDataFieldAttribute(std::string label, float width) : Label(std::move(label)), Width(width) {}
    explicit InlineDataFieldAttribute(float width) : Width(width) {}
    explicit InlineDataFieldAttribute(std::string label) : Label(std::move(label)) {}

    std::optional<std::string> Label;
    float Width = -1.0f;
};

class EditorPreferencesHeaderAttribute : public AttributeBase {
public:
    explicit EditorPreferencesHeaderAttribute(std::string header) : Header(std::move(header)) {}
    std::string Header;
};

// The base of the small records the editor draws inline.
class InlineDataType {
protected:
    InlineDataType() = default;
};

// A registered field's value as a boxed value, for the plain kinds, enums (as int32) and
// handles; empty for records and lists. `instance` is an object of the field's owner type.
engine::Value ReadFieldValue(const engine::FieldInfo& field, const void* instance);

}  // namespace Framework
