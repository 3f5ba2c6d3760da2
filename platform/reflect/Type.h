#pragma once
// Run-time type information: the registry's descriptions of types, their fields,
// properties, methods and enum names. Descriptions are built by the registration macros
// in platform/reflect/Reflect.h and live for the program. Type names come from here, never
// from typeid().name().
//
// An instance is handled as a void* that points to an object of exactly the described
// type (for a field's owner: the declaring type). Use TypeInfo::Upcast to move from a
// derived type to a type further up its base chain.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/Value.h"

namespace engine {

class Object;
class TypeInfo;
class ComponentType;

enum class TypeKind : uint8_t {
    Void,
    Bool,
    Int32,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,       // int32 underlying; out-of-range values are kept
    Record,     // a plain value type with fields, embedded by value
    Class,      // an engine object type (derives from Object); referenced, never embedded
    Interface,  // a pure interface implemented by classes
    List,       // std::vector of an element type
    Ref,        // a handle to an engine object of a target type
    Custom,     // a value with a data form of its own (curves, clips, mixer groups), read and
                // written by the codec its registration installs in the data layer
};

enum class TypeFlags : uint32_t {
    None = 0,
    Abstract = 1u << 0,
    Enum = 1u << 1,
    Component = 1u << 2,
    BuiltIn = 1u << 3,
    Transform = 1u << 4,
    Interface = 1u << 5,
    DataAsset = 1u << 6,
};
constexpr TypeFlags operator|(TypeFlags a, TypeFlags b) {
    return static_cast<TypeFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr TypeFlags operator&(TypeFlags a, TypeFlags b) {
    return static_cast<TypeFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

// Field attributes the engine itself understands. Any other attribute type may be attached
// too and found with FieldInfo::GetAttribute<A>().
struct RangeAttribute {
    float min = 0;
    float max = 0;
};

struct FieldInfo {
    std::string name;
    std::vector<std::string> aliases;  // earlier names still accepted in data
    const TypeInfo* type = nullptr;
    const TypeInfo* owner = nullptr;
    // The field's address inside an instance of `owner`.
    std::function<void*(void*)> address;
    std::vector<std::any> attributes;

    bool Matches(std::string_view n) const;
    template <class A>
    const A* GetAttribute() const {
        for (const auto& a : attributes)
            if (const A* p = std::any_cast<A>(&a)) return p;
        return nullptr;
    }
    const void* Address(const void* instance) const { return address(const_cast<void*>(instance)); }
    void* Address(void* instance) const { return address(instance); }
    // The field's value in a freshly made owner, for the plain kinds; empty otherwise.
    Value Default() const;
};

struct PropertyInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    const TypeInfo* owner = nullptr;
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&)> set;  // empty for read-only properties
};

struct MethodInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    int arity = 0;                       // 0 or 1
    const TypeInfo* argType = nullptr;   // for arity 1
    std::type_index resultType = typeid(void);
    // Calls the method on `self` (an owner instance). `arg` must be set for arity 1 and hold
    // exactly the argument's kind (else InvalidCast). For a non-void result, `result` points
    // to a default-constructed object of resultType that receives the result.
    std::function<void(void* self, const Value* arg, void* result)> invoke;

    bool ReturnsVoid() const noexcept { return resultType == typeid(void); }
    template <class R>
    bool Returns() const noexcept {
        return resultType == typeid(R);
    }
};

// Names and values of an enumeration in value order (a stable sort, so duplicates of one
// value keep their declaration order).
struct EnumInfo {
    std::vector<std::string> names;
    std::vector<int32_t> values;

    int32_t Count() const noexcept { return static_cast<int32_t>(names.size()); }
    // Declared names only, case-sensitive.
    std::optional<int32_t> TryParse(std::string_view name) const;
    // The first name of `value`, or empty when no name has it.
    std::string_view NameOf(int32_t value) const;
    int32_t ZeroValue() const noexcept { return 0; }
};

// What a list type can do with one of its instances.
struct ListOps {
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void* (*element)(void* list, size_t i) = nullptr;
};

// What a handle type can do with one of its instances. The engine-object side lives with
// the object model; the registry only carries the functions.
struct RefOps {
    Object* (*get)(const void* ref) = nullptr;
    // Points the handle at `object`; false (and the handle unchanged) when it is not of the
    // target type. A null object clears the handle.
    bool (*set)(void* ref, Object* object) = nullptr;
};

class TypeInfo {
public:
    TypeInfo(std::string fullName, TypeKind kind, std::type_index id);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& FullName() const noexcept { return fullName_; }
    // The part after the last '.'.
    const std::string& Name() const noexcept { return shortName_; }
    TypeKind Kind() const noexcept { return kind_; }
    TypeFlags Flags() const noexcept { return flags_; }
    bool Has(TypeFlags f) const noexcept { return (flags_ & f) != TypeFlags::None; }
    bool IsAbstract() const noexcept { return Has(TypeFlags::Abstract); }
    std::type_index Id() const noexcept { return id_; }

    const TypeInfo* Base() const noexcept { return base_; }
    // Interfaces this very type declares.
    std::span<const TypeInfo* const> Interfaces() const noexcept { return interfaces_; }
    // True when `other` is this type, derives from it, or implements it (as an interface).
    bool IsAssignableFrom(const TypeInfo& other) const noexcept;
    bool IsSubtypeOf(const TypeInfo& base) const noexcept { return base.IsAssignableFrom(*this); }

    // Declared by this very type, in declaration order.
    std::span<const FieldInfo> Fields() const noexcept { return fields_; }
    std::span<const PropertyInfo> Properties() const noexcept { return properties_; }
    std::span<const MethodInfo> Methods() const noexcept { return methods_; }
    // Every field up the base chain, the base's first (the order of stored data).
    std::vector<const FieldInfo*> AllFields() const;
    // By name or alias, from this type up the base chain; the most derived declaration wins.
    const FieldInfo* FindField(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    // The first method of that name from this type up the base chain.
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every method of that name, this type's first, then up the base chain.
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;

    const EnumInfo* Enum() const noexcept { return enum_ ? &*enum_ : nullptr; }
    // List element type or handle target type.
    const TypeInfo* Element() const noexcept { return element_; }
    const ListOps& List() const noexcept { return listOps_; }
    const RefOps& Ref() const noexcept { return refOps_; }

    // Instances. Create() gives a new instance (owned by the caller; free it with Destroy)
    // or null when the type has no factory (abstract, interface, no default constructor).
    bool CanCreate() const noexcept { return static_cast<bool>(create_); }
    void* Create() const { return create_ ? create_() : nullptr; }
    void Destroy(void* instance) const {
        if (instance && destroy_) destroy_(instance);
    }
    // For engine object types: a new instance as an Object (owned by the caller).
    Object* CreateObject() const;
    // Converts an instance of this type to an instance of `target` up the base chain;
    // null when `target` is not on the chain.
    void* Upcast(void* instance, const TypeInfo& target) const;
    const void* Upcast(const void* instance, const TypeInfo& target) const {
        return Upcast(const_cast<void*>(instance), target);
    }
    // Engine object types: between Object* and an instance pointer of this type.
    void* FromObject(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }
    Object* ToObject(void* instance) const { return toObject_ ? toObject_(instance) : nullptr; }

    // The type's own AfterLoad() (after its fields were read from data) and PrepareForWrite()
    // (before they are written), when it declares them; these do nothing otherwise.
    void AfterLoad(void* instance) const {
        if (afterLoad_) afterLoad_(instance);
    }
    void PrepareForWrite(void* instance) const {
        if (prepareForWrite_) prepareForWrite_(instance);
    }

    // Filled by the object model for component types.
    int32_t ExecutionOrder() const noexcept { return executionOrder_; }
    uint32_t HookMask() const noexcept { return hookMask_; }
    const ComponentType* GetComponentType() const noexcept { return componentType_; }

    // Building (registration macros only).
    struct Builder;

private:
    friend struct Builder;
    std::string fullName_;
    std::string shortName_;
    TypeKind kind_;
    TypeFlags flags_ = TypeFlags::None;
    std::type_index id_;
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    std::vector<const TypeInfo*> interfaces_;
    std::vector<FieldInfo> fields_;
    std::vector<PropertyInfo> properties_;
    std::vector<MethodInfo> methods_;
    std::optional<EnumInfo> enum_;
    const TypeInfo* element_ = nullptr;
    ListOps listOps_;
    RefOps refOps_;
    std::function<void*()> create_;
    void (*destroy_)(void*) = nullptr;
    void* (*fromObject_)(Object*) = nullptr;
    Object* (*toObject_)(void*) = nullptr;
    int32_t executionOrder_ = 0;
    uint32_t hookMask_ = 0;
    const ComponentType* componentType_ = nullptr;
    void (*afterLoad_)(void*) = nullptr;
    void (*prepareForWrite_)(void*) = nullptr;
};

// Mutable access used while a description is being built.
struct TypeInfo::Builder {
    TypeInfo& t;
    void SetFlags(TypeFlags f) { t.flags_ = t.flags_ | f; }
    void SetBase(const TypeInfo* base, void* (*toBase)(void*)) {
        t.base_ = base;
        t.toBase_ = toBase;
    }
    void AddInterface(const TypeInfo* i) { t.interfaces_.push_back(i); }
    FieldInfo& AddField(FieldInfo f);
    void AddProperty(PropertyInfo p) { t.properties_.push_back(std::move(p)); }
    void AddMethod(MethodInfo m) { t.methods_.push_back(std::move(m)); }
    void SetEnum(EnumInfo e) { t.enum_ = std::move(e); }
    void SetElement(const TypeInfo* e) { t.element_ = e; }
    void SetListOps(ListOps ops) { t.listOps_ = ops; }
    void SetRefOps(RefOps ops) { t.refOps_ = ops; }
    void SetFactory(std::function<void*()> create, void (*destroy)(void*)) {
        t.create_ = std::move(create);
        t.destroy_ = destroy;
    }
    void SetObjectCasts(void* (*from)(Object*), Object* (*to)(void*)) {
        t.fromObject_ = from;
        t.toObject_ = to;
    }
    void SetExecutionOrder(int32_t k) { t.executionOrder_ = k; }
    void SetHookMask(uint32_t m) { t.hookMask_ = m; }
    void SetComponentType(const ComponentType* c) { t.componentType_ = c; }
    void SetDataHooks(void (*afterLoad)(void*), void (*prepareForWrite)(void*)) {
        t.afterLoad_ = afterLoad;
        t.prepareForWrite_ = prepareForWrite;
    }
};

// Every registered type. Main thread (registration also runs during static start-up).
class TypeRegistry {
public:
    // By full name first, then by short name (the first registered of that short name).
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* FindExact(std::string_view fullName);
    static const TypeInfo* Find(std::type_index id);
    // In registration order.
    static std::vector<const TypeInfo*> All();
    // Every registered type assignable to `base`, not `base` itself, in registration order;
    // abstract types and interfaces only when asked.
    static std::vector<const TypeInfo*> Subtypes(const TypeInfo& base, bool includeAbstract = false);

    static void Register(const TypeInfo& type);
};

// The registered description of an object's dynamic type (null when not registered).
template <class T>
const TypeInfo* TypeOfInstance(const T& object) {
    return TypeRegistry::Find(std::type_index(typeid(object)));
}

}  // namespace engine
