#pragma once
// Registration of types beside their own code.
//
// A class (engine object, component, data asset or plain record):
//
//   // Door.h
//   class Door : public engine::Behaviour {
//       ENGINE_TYPE(Door, engine::Behaviour, "Game.World.Door");
//       ...
//   private:
//       float _openAngle = 90.0f;
//   };
//
//   // Door.cpp, in Door's own namespace
//   ENGINE_DESCRIBE(Door) {
//       ENGINE_FIELD(_openAngle).Range(0, 180);
//       ENGINE_FIELD_ALIAS(_hinge, "hinge");
//       ENGINE_METHOD(Open);
//       type.Implements<IKickListener>();
//   }
//
// Engine object and component types include platform/scene/SceneTypes.h instead, which adds
// the object model's base types and handle fields (Ref<T>).
//
// A plain record has no base: ENGINE_TYPE(LevelSave, engine::NoBase, "Game.LevelSave").
// A type may declare public AfterLoad() (run after its fields were read from data: validate
// there) and PrepareForWrite() (run before they are written).
// ENGINE_TYPE_NO_MEMBERS declares a type with nothing to describe (no ENGINE_DESCRIBE);
// ENGINE_INTERFACE declares a pure interface. An enumeration (int32 underlying) is named
// after its definition, in its namespace: ENGINE_ENUM(AlertLevel, "Game.AlertLevel", Calm,
// Curious, Alerted); for an enumeration nested in a class, ENGINE_NESTED_ENUM inside the
// class.
//
// The macros only declare friends, so they do not change access. A description is built on
// the first TypeOf<T>() and registered then; ENGINE_DESCRIBE also registers its type during
// static start-up. Each library folder offers a RegisterTypes() that names its types with
// TypeOf<T>(), so that the linker cannot drop a registration the program finds by name.
#include <algorithm>
#include <concepts>
#include <functional>
#include <tuple>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/reflect/Type.h"

namespace engine {

struct NoBase {};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder;

namespace detail {

template <class T, class B>
struct TypeDecl {
    const char* fullName;
    TypeFlags flags = TypeFlags::None;
};

void SplitEnumNames(std::string_view list, std::vector<std::string>& out);
TypeInfo& NewTypeInfo(std::string fullName, TypeKind kind, std::type_index id);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
Value ToValue(const T& v) {
    if constexpr (IsRef<T>::value)
        return Value(Ref<Object>(v));
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color>)
        return Value(v);
    else if constexpr (std::is_enum_v<T>)
        return Value(static_cast<int32_t>(v));
    else
        return Value();
}

template <class T>
T FromValue(const Value& v) {
    if constexpr (IsRef<T>::value && !std::is_same_v<T, Ref<Object>>) {
        const Ref<Object>& r = v.As<Ref<Object>>();
        T typed = RefCast<typename IsRef<T>::Target>(r);
        if (r && !typed) throw InvalidCast();
        return typed;
    } else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(v.As<int32_t>());
    else
        return v.As<std::remove_cvref_t<T>>();
}

template <class T>
void FillClass(TypeInfo& info, TypeInfo::Builder& b);

template <class F>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr size_t arity = sizeof...(A);
};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

// The description of T, built once.
template <class T, class = void>
struct Describer {
    static_assert(sizeof(T) == 0,
                  "type is not registered: add ENGINE_TYPE to the class or ENGINE_ENUM beside the "
                  "enumeration (engine object types and Ref<T> fields need platform/scene/SceneTypes.h)");
};

#define ENGINE_DETAIL_PRIMITIVE(CppType, Kind, Name)                                 \
    template <>                                                                        \
    struct Describer<CppType> {                                                        \
        static TypeInfo& New() { return NewTypeInfo(Name, TypeKind::Kind, typeid(CppType)); } \
        static void Fill(TypeInfo& t) {                                                \
            TypeInfo::Builder b{t};                                                    \
            b.SetFactory([]() -> void* { return new CppType(); },                      \
                         [](void* p) { delete static_cast<CppType*>(p); });             \
        }                                                                              \
    };
ENGINE_DETAIL_PRIMITIVE(bool, Bool, "System.Boolean")
ENGINE_DETAIL_PRIMITIVE(int32_t, Int32, "System.Int32")
ENGINE_DETAIL_PRIMITIVE(float, Float, "System.Single")
ENGINE_DETAIL_PRIMITIVE(double, Double, "System.Double")
ENGINE_DETAIL_PRIMITIVE(std::string, String, "System.String")
ENGINE_DETAIL_PRIMITIVE(Vec2, Vec2, "Engine.Vector2")
ENGINE_DETAIL_PRIMITIVE(Vec3, Vec3, "Engine.Vector3")
ENGINE_DETAIL_PRIMITIVE(Vec4, Vec4, "Engine.Vector4")
ENGINE_DETAIL_PRIMITIVE(Quat, Quat, "Engine.Quaternion")
ENGINE_DETAIL_PRIMITIVE(Color, Color, "Engine.Color")
#undef ENGINE_DETAIL_PRIMITIVE

// A keyframed curve is stored as its array of keys (see CurveType.cpp).
void FillCurveType(TypeInfo& t);
template <>
struct Describer<Curve> {
    static TypeInfo& New() { return NewTypeInfo("Engine.Curve", TypeKind::Custom, typeid(Curve)); }
    static void Fill(TypeInfo& t) { FillCurveType(t); }
};

template <class E>
struct Describer<std::vector<E>> {
    static TypeInfo& New() {
        return NewTypeInfo("List<" + TypeOf<E>().FullName() + ">", TypeKind::List, typeid(std::vector<E>));
    }
    static void Fill(TypeInfo& t) {
        TypeInfo::Builder b{t};
        b.SetElement(&TypeOf<E>());
        b.SetListOps(ListOps{
            [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); },
            [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
            [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; },
        });
        b.SetFactory([]() -> void* { return new std::vector<E>(); },
                     [](void* p) { delete static_cast<std::vector<E>*>(p); });
    }
};

template <class E>
struct EnumDecl {
    const char* fullName;
    const char* names;  // the declared names as written, comma-separated
    std::vector<E> values;
};

template <class E>
    requires std::is_enum_v<E>
struct Describer<E> {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "registered enums are int32");
    static TypeInfo& New() {
        return NewTypeInfo(EngineEnumDecl(static_cast<E*>(nullptr)).fullName, TypeKind::Enum, typeid(E));
    }
    static void Fill(TypeInfo& t) {
        const EnumDecl<E> decl = EngineEnumDecl(static_cast<E*>(nullptr));
        TypeInfo::Builder b{t};
        b.SetFlags(TypeFlags::Enum);
        EnumInfo info;
        std::vector<std::string> names;
        SplitEnumNames(decl.names, names);
        std::vector<std::pair<int32_t, std::string>> pairs;
        for (size_t i = 0; i < names.size() && i < decl.values.size(); ++i)
            pairs.emplace_back(static_cast<int32_t>(decl.values[i]), names[i]);
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& c) { return a.first < c.first; });
        for (auto& [v, n] : pairs) {
            info.values.push_back(v);
            info.names.push_back(std::move(n));
        }
        b.SetEnum(std::move(info));
        b.SetFactory([]() -> void* { return new E(); }, [](void* p) { delete static_cast<E*>(p); });
    }
};

template <class T>
    requires std::is_class_v<T> && requires(T* p) { EngineTypeDecl(p); }
struct Describer<T> {
    using Decl = decltype(EngineTypeDecl(static_cast<T*>(nullptr)));
    static TypeInfo& New() {
        const auto decl = EngineTypeDecl(static_cast<T*>(nullptr));
        return NewFrom(decl);
    }
    template <class Declared, class B>
    static TypeInfo& NewFrom(const TypeDecl<Declared, B>& decl) {
        static_assert(std::is_same_v<Declared, T>,
                      "type is not registered itself (only a base is): add ENGINE_TYPE to the class");
        const bool isObject = std::is_base_of_v<Object, T>;
        const bool isInterface = (decl.flags & TypeFlags::Interface) != TypeFlags::None;
        return NewTypeInfo(decl.fullName,
                           isInterface ? TypeKind::Interface
                           : isObject  ? TypeKind::Class
                                       : TypeKind::Record,
                           typeid(T));
    }
    static void Fill(TypeInfo& t) { FillFrom(t, EngineTypeDecl(static_cast<T*>(nullptr))); }
    template <class B>
    static void FillFrom(TypeInfo& t, const TypeDecl<T, B>& decl) {
        TypeInfo::Builder b{t};
        b.SetFlags(decl.flags);
        if constexpr (std::is_abstract_v<T>) b.SetFlags(TypeFlags::Abstract);
        if constexpr (!std::is_same_v<B, NoBase>) {
            static_assert(std::is_base_of_v<B, T>, "the declared base is not a base of the type");
            b.SetBase(&TypeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        }
        FillClass<T>(t, b);
        TypeBuilder<T> builder(t);
        EngineDescribeType(builder);
        if constexpr (requires(T* p, TypeInfo::Builder& tb) { EngineExtendType(p, tb); })
            EngineExtendType(static_cast<T*>(nullptr), b);
    }
};

template <class T>
void FillClass(TypeInfo&, TypeInfo::Builder& b) {
    void (*afterLoad)(void*) = nullptr;
    void (*prepareForWrite)(void*) = nullptr;
    if constexpr (requires(T& x) { x.AfterLoad(); }) afterLoad = [](void* p) { static_cast<T*>(p)->AfterLoad(); };
    if constexpr (requires(T& x) { x.PrepareForWrite(); })
        prepareForWrite = [](void* p) { static_cast<T*>(p)->PrepareForWrite(); };
    b.SetDataHooks(afterLoad, prepareForWrite);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        b.SetFactory([]() -> void* { return new T(); }, [](void* p) { delete static_cast<T*>(p); });
    if constexpr (std::is_base_of_v<Object, T>) {
        b.SetObjectCasts([](Object* o) -> void* { return static_cast<T*>(o); },
                         [](void* p) -> Object* { return static_cast<T*>(p); });
    }
}

}  // namespace detail

// A curve key as a record: {"t": time, "v": value, "in": in tangent, "out": out tangent}.
inline detail::TypeDecl<Keyframe, NoBase> EngineTypeDecl(Keyframe*) { return {"Engine.Keyframe"}; }
void EngineDescribeType(TypeBuilder<Keyframe>& type);

// The description of T (registered on first use). A type being described is already
// reachable, so that its fields may refer to it (Ref<Self>, lists of Ref<Self>). Main thread.
template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cv_t<T>;
    static TypeInfo* info = nullptr;
    if (info) return *info;
    TypeInfo& t = detail::Describer<U>::New();
    info = &t;
    TypeRegistry::Register(t);
    detail::Describer<U>::Fill(t);
    return t;
}

// Adds one field's settings; returned by TypeBuilder::Field.
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& f) : f_(f) {}
    FieldBuilder& Alias(std::string oldName) {
        f_.aliases.push_back(std::move(oldName));
        return *this;
    }
    FieldBuilder& Range(float min, float max) { return Attribute(RangeAttribute{min, max}); }
    template <class A>
    FieldBuilder& Attribute(A attribute) {
        f_.attributes.emplace_back(std::move(attribute));
        return *this;
    }

private:
    FieldInfo& f_;
};

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& t) : t_(t), b_{t} {}

    // A serialised field. The member may be declared by a base class of T.
    template <class C, class M>
    FieldBuilder Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.owner = &t_;
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        return FieldBuilder(b_.AddField(std::move(f)));
    }

    // A read-only property, or one with a setter.
    template <class G>
    TypeBuilder& Property(std::string name, G getter) {
        b_.AddProperty(MakeProperty(std::move(name), getter));
        return *this;
    }
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        PropertyInfo p = MakeProperty(std::move(name), getter);
        using A = std::remove_cvref_t<std::tuple_element_t<0, typename detail::MemberFn<S>::Args>>;
        p.set = [setter](void* self, const Value& v) {
            std::invoke(setter, static_cast<T*>(self), detail::FromValue<A>(v));
        };
        b_.AddProperty(std::move(p));
        return *this;
    }

    // A method callable by name: no argument or one argument of a plain kind, any result
    // (callers read it through MethodInfo::resultType). It may be declared by a base of T.
    template <class F>
    TypeBuilder& Method(std::string name, F method) {
        using Fn = detail::MemberFn<F>;
        using R = typename Fn::Result;
        static_assert(std::is_base_of_v<typename Fn::Class, T> || std::is_same_v<typename Fn::Class, T>);
        static_assert(Fn::arity <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &t_;
        m.resultType = typeid(R);
        m.arity = static_cast<int>(Fn::arity);
        if constexpr (Fn::arity == 0) {
            m.invoke = [method](void* self, const Value*, void* result) {
                if constexpr (std::is_void_v<R>)
                    std::invoke(method, static_cast<T*>(self));
                else
                    *static_cast<R*>(result) = std::invoke(method, static_cast<T*>(self));
            };
        } else {
            using V = std::remove_cvref_t<std::tuple_element_t<0, typename Fn::Args>>;
            m.argType = &TypeOf<V>();
            m.invoke = [method](void* self, const Value* arg, void* result) {
                if (!arg) throw InvalidCast();
                if constexpr (std::is_void_v<R>)
                    std::invoke(method, static_cast<T*>(self), detail::FromValue<V>(*arg));
                else
                    *static_cast<R*>(result) = std::invoke(method, static_cast<T*>(self), detail::FromValue<V>(*arg));
            };
        }
        b_.AddMethod(std::move(m));
        return *this;
    }

    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>, "the type does not implement that interface");
        b_.AddInterface(&TypeOf<I>());
        return *this;
    }
    TypeBuilder& ExecutionOrder(int32_t key) {
        b_.SetExecutionOrder(key);
        return *this;
    }
    TypeBuilder& Flags(TypeFlags f) {
        b_.SetFlags(f);
        return *this;
    }
    TypeInfo& Info() { return t_; }

private:
    template <class G>
    PropertyInfo MakeProperty(std::string name, G getter) {
        using V = std::remove_cvref_t<typename detail::MemberFn<G>::Result>;
        PropertyInfo p;
        p.name = std::move(name);
        p.type = &TypeOf<V>();
        p.owner = &t_;
        p.get = [getter](const void* self) {
            return detail::ToValue<V>(std::invoke(getter, static_cast<const T*>(self)));
        };
        return p;
    }
    TypeInfo& t_;
    TypeInfo::Builder b_;
};

// Invokes a method found by name on an instance of `type` (which may derive from the
// method's owner). Returns false when the type has no such method.
bool InvokeByName(const TypeInfo& type, void* instance, std::string_view method, const Value* arg = nullptr);

}  // namespace engine

#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)

// Inside the class body.
#define ENGINE_TYPE(T, BaseT, FullName)                                                   \
    friend ::engine::detail::TypeDecl<T, BaseT> EngineTypeDecl(T*) { return {FullName}; } \
    friend void EngineDescribeType(::engine::TypeBuilder<T>& type)

#define ENGINE_TYPE_NO_MEMBERS(T, BaseT, FullName)                                        \
    friend ::engine::detail::TypeDecl<T, BaseT> EngineTypeDecl(T*) { return {FullName}; } \
    friend void EngineDescribeType(::engine::TypeBuilder<T>&) {}

#define ENGINE_INTERFACE(T, FullName)                                                   \
    friend ::engine::detail::TypeDecl<T, ::engine::NoBase> EngineTypeDecl(T*) {          \
        return {FullName, ::engine::TypeFlags::Interface | ::engine::TypeFlags::Abstract}; \
    }                                                                                   \
    friend void EngineDescribeType(::engine::TypeBuilder<T>&) {}

// In a source file, in the type's namespace; the body follows in braces and names the
// builder `type`.
#define ENGINE_DESCRIBE(T)                                                                      \
    [[maybe_unused]] static const bool ENGINE_DETAIL_CAT(engineTypeRegistered_, __LINE__) =      \
        (static_cast<void>(::engine::TypeOf<T>()), true);                                       \
    void EngineDescribeType(::engine::TypeBuilder<T>& type)

// Inside an ENGINE_DESCRIBE body.
#define ENGINE_FIELD(member) \
    type.Field(#member, &std::remove_reference_t<decltype(type)>::Type::member)
#define ENGINE_FIELD_ALIAS(member, oldName) ENGINE_FIELD(member).Alias(oldName)
#define ENGINE_METHOD(method) \
    type.Method(#method, &std::remove_reference_t<decltype(type)>::Type::method)

// Beside an enumeration, in its namespace: ENGINE_ENUM(E, "Full.Name", A, B, C).
#define ENGINE_ENUM(E, FullName, ...)                                          \
    inline ::engine::detail::EnumDecl<E> EngineEnumDecl(E*) {                  \
        using enum E;                                                          \
        return {FullName, #__VA_ARGS__, std::vector<E>{__VA_ARGS__}};          \
    }
// Inside the class that declares the enumeration.
#define ENGINE_NESTED_ENUM(E, FullName, ...)                                   \
    friend ::engine::detail::EnumDecl<E> EngineEnumDecl(E*) {                  \
        using enum E;                                                          \
        return {FullName, #__VA_ARGS__, std::vector<E>{__VA_ARGS__}};          \
    }
