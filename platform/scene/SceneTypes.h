#pragma once
// Reflection for the object model: the registry's view of Object, Component, Behaviour,
// Transform and SceneObject, handle fields (Ref<T>), and the link from a registered
// component type to the object model's ComponentType (hooks, execution key, factory).
//
// Include this (instead of platform/reflect/Reflect.h) wherever a component or another
// engine object type is registered:
//
//     class Door : public engine::Behaviour {
//         ENGINE_TYPE(Door, engine::Behaviour, "Game.World.Door");
//         ...
//     };
#include <concepts>
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Clone.h"
#include "platform/scene/Component.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Registers the object model's own types (Engine.Object, .Component, .Behaviour, .Transform,
// .SceneObject), so that lookups by name find them before any subtype was used.
void RegisterSceneTypes();

// The object model's description of a registered component type, or null.
const ComponentType* ComponentTypeOf(const TypeInfo& type) noexcept;

namespace detail {

template <class T>
struct Describer<Ref<T>> {
    static_assert(std::is_base_of_v<Object, T>, "handles point at engine objects");
    static TypeInfo& New() { return NewTypeInfo("Ref<" + TypeOf<T>().FullName() + ">", TypeKind::Ref, typeid(Ref<T>)); }
    static void Fill(TypeInfo& t) {
        TypeInfo::Builder b{t};
        b.SetElement(&TypeOf<T>());
        b.SetRefOps(RefOps{
            [](const void* r) -> Object* {
                T* p = static_cast<const Ref<T>*>(r)->TryGet();
                return p ? static_cast<Object*>(p) : nullptr;
            },
            [](void* r, Object* o) -> bool {
                auto& ref = *static_cast<Ref<T>*>(r);
                if (!o) {
                    ref.Reset();
                    return true;
                }
                T* typed = dynamic_cast<T*>(o);
                if (!typed) return false;
                ref = Ref<T>(typed);
                return true;
            },
        });
        b.SetFactory([]() -> void* { return new Ref<T>(); }, [](void* p) { delete static_cast<Ref<T>*>(p); });
    }
};

void SetComponentType(TypeInfo::Builder& b, const ComponentType& type);
// Points every handle in the instance's registered fields (nested records and lists too)
// that leads into a cloned tree at the copy.
void RemapHandles(const TypeInfo& type, void* instance, const CloneMap& map);

}  // namespace detail

// Engine object types that the object model declares without the registration macros.
inline detail::TypeDecl<Object, NoBase> EngineTypeDecl(Object*) { return {"Engine.Object"}; }
inline void EngineDescribeType(TypeBuilder<Object>&) {}
inline detail::TypeDecl<Component, Object> EngineTypeDecl(Component*) { return {"Engine.Component"}; }
inline void EngineDescribeType(TypeBuilder<Component>&) {}
inline detail::TypeDecl<Behaviour, Component> EngineTypeDecl(Behaviour*) { return {"Engine.Behaviour"}; }
inline void EngineDescribeType(TypeBuilder<Behaviour>&) {}
inline detail::TypeDecl<Transform, Component> EngineTypeDecl(Transform*) {
    return {"Engine.Transform", TypeFlags::Transform | TypeFlags::BuiltIn};
}
inline void EngineDescribeType(TypeBuilder<Transform>&) {}
inline detail::TypeDecl<SceneObject, Object> EngineTypeDecl(SceneObject*) { return {"Engine.SceneObject"}; }
inline void EngineDescribeType(TypeBuilder<SceneObject>&) {}

// Called by the registry for every registered component type.
template <class T>
    requires std::derived_from<T, Component>
void EngineExtendType(T*, TypeInfo::Builder& b) {
    b.SetFlags(TypeFlags::Component);
    const ComponentType& type = ComponentType::Of<T>();
    b.SetHookMask(type.Hooks());
    if (type.ExecutionOrder() != 0) b.SetExecutionOrder(type.ExecutionOrder());
    if (type.IsBuiltIn()) b.SetFlags(TypeFlags::BuiltIn);
    detail::SetComponentType(b, type);
    type.SetCloneRemapper([](Component& copy, const CloneMap& map) {
        const TypeInfo& info = TypeOf<T>();
        detail::RemapHandles(info, info.FromObject(&copy), map);
    });
}

}  // namespace engine
