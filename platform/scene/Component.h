#pragma once
// Components, behaviours and their hooks.
//
// A component type overrides the hooks it needs (protected or public, never private):
//
//     class Door : public engine::Behaviour {
//     protected:
//         void OnCreate() override;
//         void OnFrame() override;
//     };
//     ENGINE_EXECUTION_ORDER(Door, -100);   // optional; next to the class, in its namespace
//
// Only the hooks a type overrides are visited for it (the mask is worked out at compile
// time from the type of &T::OnFrame and so on). The execution-order key (default 0, lower
// first, the whole int range) orders the fixed, per-frame and late passes and the creation
// hooks of a scene load; ties run in creation order. The key belongs to the exact type: a
// subclass has key 0 unless it declares its own.
//
// Hook rules (the frame loop is in FrameLoop.h):
// - OnCreate: once. Synchronously inside Add (or a clone or a scene load) when the object is
//   active in the hierarchy, otherwise at its first activation. A disabled behaviour on an
//   active object is created too.
// - OnEnabled / OnDisabled: on becoming enabled on an active object, and the reverse. Add on
//   an active object runs OnCreate then OnEnabled before it returns.
// - OnFirstFrame: once, at the start of the frame after the component became enabled, before
//   that frame's fixed steps. A component added in frame N gets no fixed, per-frame or late
//   hook in frame N.
// - OnFixedStep, OnFrame, OnLateFrame, OnGuiEvent: started, enabled, active, not doomed.
// - OnBeforeCull / OnBeforeRender / OnAfterRender: raised by the renderer, only on objects
//   that carry a camera.
// - OnAppPause(paused), OnAppQuit: application pause or resume; quit.
// - OnContactBegin, OnTriggerBegin/Stay/End: raised by physics after each fixed step.
// - OnDestroyed: at the destruction, after OnDisabled, and only if OnCreate ran.
// Every hook runs inside its own try/catch; an exception is logged and the frame goes on.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/object/Object.h"
#include "platform/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;     // physics
struct Collision;  // physics

enum class Hook : uint8_t {
    Create,
    Enabled,
    Disabled,
    FirstFrame,
    FixedStep,
    Frame,
    LateFrame,
    GuiEvent,
    BeforeCull,
    BeforeRender,
    AfterRender,
    AppPause,
    AppQuit,
    ContactBegin,
    TriggerBegin,
    TriggerStay,
    TriggerEnd,
    Destroyed,
    Count
};
using HookMask = uint32_t;
constexpr HookMask HookBit(Hook h) { return HookMask{1} << static_cast<unsigned>(h); }

namespace detail {
class World;
class RootList;
struct HookAccess;
template <class T>
struct OrderTag {};
// The default key; ENGINE_EXECUTION_ORDER declares an exact-type overload found by ADL.
template <class T>
constexpr int EngineExecutionOrderOf(OrderTag<T>) {
    return 0;
}
}  // namespace detail

// Declares the execution-order key of component type T. Write it at namespace scope in T's
// namespace, right after the class.
#define ENGINE_EXECUTION_ORDER(T, key)                                                              \
    [[maybe_unused]] constexpr int EngineExecutionOrderOf(::engine::detail::OrderTag<T>) { return (key); } \
    static_assert(true, "")

class ComponentType;
class CloneMap;

class Component : public Object {
public:
    ~Component() override;

    // The scene object this component sits on.
    SceneObject& Owner() const noexcept { return *owner_; }
    // False while a component is made but not yet attached (loaders read its fields first).
    bool IsAttached() const noexcept { return owner_ != nullptr; }
    Transform& GetTransform() const noexcept;

    // A component is named after its scene object; renaming it renames the object.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    const ComponentType& Type() const noexcept { return *type_; }
    // True once OnCreate ran.
    bool IsCreated() const noexcept { return created_; }
    // True once the first-frame step ran.
    bool IsStarted() const noexcept { return started_; }

    // Lookups on the owner; see SceneObject for the rules.
    template <class T>
    T* Get() const;
    template <class T>
    T* FindInChildren() const;
    template <class T>
    T* FindInParents() const;

protected:
    Component() = default;
    // Copies carry field values only; the copy is attached afresh.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGuiEvent() {}
    virtual void OnBeforeCull() {}
    virtual void OnBeforeRender() {}
    virtual void OnAfterRender() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnContactBegin(const Collision& /*collision*/) {}
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnDestroyed() {}

    // For Behaviour.
    bool EnabledFlag() const noexcept { return enabled_; }
    void SetEnabledFlag(bool enabled);

private:
    friend class detail::World;
    friend struct detail::HookAccess;
    friend class Behaviour;

    // Started, enabled on an active object and not doomed: the state the passes visit.
    bool Runnable() const noexcept { return runnable_; }
    void RefreshRunnable() noexcept { runnable_ = started_ && live_ && !IsDoomed(); }

    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;       // OnCreate ran
    bool live_ = false;          // OnEnabled ran and OnDisabled has not since
    bool started_ = false;       // first-frame step ran
    bool pendingStart_ = false;  // queued for the first-frame step
    bool pendingBatch_ = false;  // waiting for its creation batch to close
    bool dying_ = false;         // inside the destruction phase
};

// A component with an enabled flag.
class Behaviour : public Component {
public:
    bool IsEnabled() const noexcept { return EnabledFlag(); }
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
    // Enabled, on an object active in the hierarchy.
    bool IsEnabledInTree() const noexcept;

    // Starts a routine hosted here; its first step runs inside this call. Refused with an
    // error line (and an empty handle) when the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // The same, under a name that StopRoutines(name) finds.
    RoutineHandle StartRoutine(std::string name, Routine routine);
    // Stops a routine hosted here; an ended, foreign or empty handle does nothing. A routine
    // may stop itself (it ends when its current step yields) or its siblings.
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

namespace detail {

struct HookAccess {
    static void ContactBegin(Component& c, const Collision& x) { c.OnContactBegin(x); }
    static void TriggerBegin(Component& c, Collider& x) { c.OnTriggerBegin(x); }
    static void TriggerStay(Component& c, Collider& x) { c.OnTriggerStay(x); }
    static void TriggerEnd(Component& c, Collider& x) { c.OnTriggerEnd(x); }
    static void BeforeCull(Component& c) { c.OnBeforeCull(); }
    static void BeforeRender(Component& c) { c.OnBeforeRender(); }
    static void AfterRender(Component& c) { c.OnAfterRender(); }
    using C = Component;
    // &T::OnFrame names the nearest class that declares OnFrame. Its type is Component's
    // when nothing overrides it; an override declared protected or private is not
    // accessible from here, which also means it exists.
#define ENGINE_HOOK_OVERRIDDEN(name, signature)                                         \
    template <class T>                                                                  \
    static constexpr bool Overrides_##name() {                                          \
        if constexpr (requires { &T::name; })                                           \
            return !std::is_same_v<decltype(&T::name), signature>;                       \
        else                                                                            \
            return true;                                                                \
    }
    ENGINE_HOOK_OVERRIDDEN(OnCreate, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnEnabled, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnDisabled, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnFirstFrame, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnFixedStep, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnFrame, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnLateFrame, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnGuiEvent, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnBeforeCull, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnBeforeRender, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnAfterRender, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnAppPause, void (C::*)(bool))
    ENGINE_HOOK_OVERRIDDEN(OnAppQuit, void (C::*)())
    ENGINE_HOOK_OVERRIDDEN(OnContactBegin, void (C::*)(const Collision&))
    ENGINE_HOOK_OVERRIDDEN(OnTriggerBegin, void (C::*)(Collider&))
    ENGINE_HOOK_OVERRIDDEN(OnTriggerStay, void (C::*)(Collider&))
    ENGINE_HOOK_OVERRIDDEN(OnTriggerEnd, void (C::*)(Collider&))
    ENGINE_HOOK_OVERRIDDEN(OnDestroyed, void (C::*)())
#undef ENGINE_HOOK_OVERRIDDEN

    template <class T>
    static constexpr HookMask MaskOf() {
        HookMask m = 0;
        if (Overrides_OnCreate<T>()) m |= HookBit(Hook::Create);
        if (Overrides_OnEnabled<T>()) m |= HookBit(Hook::Enabled);
        if (Overrides_OnDisabled<T>()) m |= HookBit(Hook::Disabled);
        if (Overrides_OnFirstFrame<T>()) m |= HookBit(Hook::FirstFrame);
        if (Overrides_OnFixedStep<T>()) m |= HookBit(Hook::FixedStep);
        if (Overrides_OnFrame<T>()) m |= HookBit(Hook::Frame);
        if (Overrides_OnLateFrame<T>()) m |= HookBit(Hook::LateFrame);
        if (Overrides_OnGuiEvent<T>()) m |= HookBit(Hook::GuiEvent);
        if (Overrides_OnBeforeCull<T>()) m |= HookBit(Hook::BeforeCull);
        if (Overrides_OnBeforeRender<T>()) m |= HookBit(Hook::BeforeRender);
        if (Overrides_OnAfterRender<T>()) m |= HookBit(Hook::AfterRender);
        if (Overrides_OnAppPause<T>()) m |= HookBit(Hook::AppPause);
        if (Overrides_OnAppQuit<T>()) m |= HookBit(Hook::AppQuit);
        if (Overrides_OnContactBegin<T>()) m |= HookBit(Hook::ContactBegin);
        if (Overrides_OnTriggerBegin<T>()) m |= HookBit(Hook::TriggerBegin);
        if (Overrides_OnTriggerStay<T>()) m |= HookBit(Hook::TriggerStay);
        if (Overrides_OnTriggerEnd<T>()) m |= HookBit(Hook::TriggerEnd);
        if (Overrides_OnDestroyed<T>()) m |= HookBit(Hook::Destroyed);
        return m;
    }
};

}  // namespace detail

// What the engine knows about a component type: its hooks, its key and how to make one.
class ComponentType {
public:
    template <class T>
    static const ComponentType& Of();

    std::type_index Index() const noexcept { return index_; }
    int ExecutionOrder() const noexcept { return order_; }
    HookMask Hooks() const noexcept { return hooks_; }
    bool Implements(Hook h) const noexcept { return (hooks_ & HookBit(h)) != 0; }
    // True for the engine's own component types (transform, colliders, renderers...).
    bool IsBuiltIn() const noexcept { return builtIn_; }
    void MarkBuiltIn() const noexcept { builtIn_ = true; }

    bool CanCreate() const noexcept { return create_ != nullptr; }
    // A new, unattached component; throws NotSupported when the type cannot be made so.
    std::unique_ptr<Component> Create() const;
    bool CanCopy() const noexcept { return copy_ != nullptr; }
    // A field-for-field copy, unattached; throws NotSupported when the type cannot be copied.
    std::unique_ptr<Component> Copy(const Component& source) const;
    // Lets the reflection registry supply a copier for types that are not copy-constructible.
    void SetCopier(std::unique_ptr<Component> (*copy)(const Component&)) const noexcept { copy_ = copy; }
    // Rewrites the handles of a fresh copy that point into the cloned tree (see Clone.h).
    // The reflection registry installs one per type from the type's fields.
    void SetCloneRemapper(void (*remap)(Component& copy, const CloneMap& map)) const noexcept { remap_ = remap; }
    void RemapClone(Component& copy, const CloneMap& map) const {
        if (remap_) remap_(copy, map);
    }

private:
    ComponentType(std::type_index index, int order, HookMask hooks, std::unique_ptr<Component> (*create)(),
                  std::unique_ptr<Component> (*copy)(const Component&))
        : index_(index), order_(order), hooks_(hooks), create_(create), copy_(copy) {}

    std::type_index index_;
    int order_;
    HookMask hooks_;
    std::unique_ptr<Component> (*create_)();
    mutable std::unique_ptr<Component> (*copy_)(const Component&);
    mutable void (*remap_)(Component&, const CloneMap&) = nullptr;
    mutable bool builtIn_ = false;
};

template <class T>
const ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
    static const ComponentType type = [] {
        std::unique_ptr<Component> (*create)() = nullptr;
        std::unique_ptr<Component> (*copy)(const Component&) = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
            copy = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        using detail::EngineExecutionOrderOf;
        return ComponentType(std::type_index(typeid(T)), EngineExecutionOrderOf(detail::OrderTag<T>{}),
                             detail::HookAccess::MaskOf<T>(), create, copy);
    }();
    return type;
}

// Raised by physics after each fixed step. Each call checks that the component implements
// the hook and is running, and contains any exception.
void RaiseContactBegin(Component& component, const Collision& collision);
void RaiseTriggerBegin(Component& component, Collider& other);
void RaiseTriggerStay(Component& component, Collider& other);
void RaiseTriggerEnd(Component& component, Collider& other);
// Raised by the renderer on the components of a camera's object: BeforeCull, BeforeRender
// or AfterRender.
void RaiseCameraHook(SceneObject& cameraObject, Hook hook);

}  // namespace engine
