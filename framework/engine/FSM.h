#pragma once
// A small state machine over the values of an enumeration T, run as a routine on its owner.
//
// Each state may have an enter action, an exit action and a per-frame update: a plain action
// called once per frame, or a routine stepped by the machine (begun afresh, one empty frame
// first, for as long as the state lasts). With automatic binding the owner's own registered
// methods are matched by name to the enumeration's member names: for a member Idle,
// IdleUpdate / Idle_Update (returning nothing or a routine; a routine wins), IdleEnter /
// Idle_Enter and IdleExit / Idle_Exit. Only methods declared by the owner's own class count:
//
//     class GrenadeAttack : public engine::Behaviour {
//         ENGINE_TYPE(GrenadeAttack, engine::Behaviour, "Game.GrenadeAttack");
//         void IdleUpdate();  void ThrowEnter();  engine::Routine ThrowUpdate();
//     };
//     ENGINE_DESCRIBE(GrenadeAttack) { ENGINE_METHOD(IdleUpdate); ENGINE_METHOD(ThrowEnter); ... }
//
//     Framework::FSM<Phase> fsm(*this, /*autoRegister*/ true, /*autoStart*/ false);
//
// T is registered with ENGINE_ENUM (its member names are read for the binding). ChangeState
// runs at once, started or not: previous = current, current = new, then the old
// state's exit and the new state's enter. The loop notices a change at its next test and
// switches in that same frame. The routine ends with the owner's object; IsStarted stays true
// then, so owners call Stop when they are left. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Error.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Framework {

using StateUpdateRoutine = std::function<engine::Routine()>;

struct StateMethods {
    using Action = std::function<void()>;
    StateMethods() = default;
    StateMethods(Action update, StateUpdateRoutine updateRoutine, Action enter, Action exit)
        : onStateEnter(std::move(enter)),
          onStateExit(std::move(exit)),
          onStateUpdate(std::move(update)),
          onStateUpdateRoutine(std::move(updateRoutine)) {}

    Action onStateEnter;
    Action onStateExit;
    Action onStateUpdate;
    StateUpdateRoutine onStateUpdateRoutine;
};

template <class T>
    requires std::is_enum_v<T>
class FSM {
public:
    using Action = std::function<void()>;

    explicit FSM(engine::Behaviour& component, bool autoRegister = true, bool autoStart = true)
        : FSM(component, T{}, autoRegister, autoStart) {}
    FSM(engine::Behaviour& component, T initialState, bool autoRegister = true, bool autoStart = true)
        : _core(std::make_shared<Core>()) {
        _core->component = engine::Ref<engine::Behaviour>(&component);
        if (autoRegister) AutoRegister();
        _core->currentState = initialState;
        if (autoStart) Start(true);
    }
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;
    FSM(FSM&&) noexcept = default;
    FSM& operator=(FSM&&) noexcept = default;

    T State() const noexcept { return _core->currentState; }
    // Assigning the state changes it (see ChangeState).
    void SetState(T state) { ChangeState(state); }
    T PreviousState() const noexcept { return _core->previousState; }
    bool IsStarted() const noexcept { return _core->started; }
    bool IsPaused() const noexcept { return _core->paused; }
    int NumRegisteredStates() const noexcept { return static_cast<int>(_core->states.size()); }

    // Registers or replaces a state. The update is a plain action or a callable returning a
    // routine (either may be empty).
    template <class U>
    void RegisterState(T state, U onUpdate, Action onStateEnterMethod = {}, Action onStateExitMethod = {}) {
        using D = std::decay_t<U>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            Store(state, StateMethods({}, {}, std::move(onStateEnterMethod), std::move(onStateExitMethod)));
        } else if constexpr (std::is_same_v<D, StateUpdateRoutine>) {
            Store(state, StateMethods({}, std::move(onUpdate), std::move(onStateEnterMethod), std::move(onStateExitMethod)));
        } else if constexpr (std::is_same_v<D, Action>) {
            Store(state, StateMethods(std::move(onUpdate), {}, std::move(onStateEnterMethod), std::move(onStateExitMethod)));
        } else if constexpr (std::is_same_v<std::invoke_result_t<D&>, engine::Routine>) {
            Store(state, StateMethods({}, StateUpdateRoutine(std::move(onUpdate)), std::move(onStateEnterMethod),
                                      std::move(onStateExitMethod)));
        } else {
            Store(state, StateMethods(Action(std::move(onUpdate)), {}, std::move(onStateEnterMethod),
                                      std::move(onStateExitMethod)));
        }
    }
    void DeregisterState(T state) { _core->states.erase(state); }
    bool IsStateRegistered(T state) const { return _core->states.count(state) != 0; }

    void ChangeState(T newState) {
        Core& c = *_core;
        if (newState == c.currentState) return;
        const T oldState = c.currentState;
        c.previousState = oldState;
        c.currentState = newState;
        if (auto it = c.states.find(oldState); it != c.states.end() && it->second.onStateExit) {
            Action exit = it->second.onStateExit;
            exit();
        }
        if (auto it = c.states.find(newState); it != c.states.end() && it->second.onStateEnter) {
            Action enter = it->second.onStateEnter;
            enter();
        }
    }

    // Runs the current state's enter action and starts the update loop on the owner; its
    // first update waits a frame when asked. Nothing when already started.
    void Start(bool waitUntilNextFrameToUpdate = true) {
        Core& c = *_core;
        if (c.started) return;
        c.started = true;
        if (auto it = c.states.find(c.currentState); it != c.states.end() && it->second.onStateEnter) {
            Action enter = it->second.onStateEnter;
            enter();
        }
        c.updateRoutine = c.component->StartRoutine(UpdateLoop(_core, waitUntilNextFrameToUpdate));
    }
    // Stops the update loop; no exit action runs.
    void Stop() {
        Core& c = *_core;
        if (!c.started) return;
        c.started = false;
        if (engine::Behaviour* owner = c.component.TryGet()) owner->StopRoutine(c.updateRoutine);
        c.updateRoutine = {};
    }
    void Pause() noexcept { _core->paused = true; }
    void UnPause() noexcept { _core->paused = false; }

private:
    struct Core {
        std::map<T, StateMethods> states;
        engine::Ref<engine::Behaviour> component;
        bool started = false;
        bool paused = false;
        T currentState{};
        T previousState{};
        engine::RoutineHandle updateRoutine;
    };

    void Store(T state, StateMethods methods) { _core->states[state] = std::move(methods); }

    static bool NameIs(const std::string& method, const std::string& member, const char* suffix) {
        return method == member + suffix || method == member + "_" + suffix;
    }

    // Binds the owner's own methods by name (see the file comment).
    void AutoRegister() {
        engine::Behaviour& owner = _core->component.Get();
        const engine::TypeInfo* type = engine::TypeOfInstance(owner);
        if (!type) throw engine::ArgumentError("The owner's type is not registered, so its states cannot be bound by name",
                                               "component");
        const engine::EnumInfo* info = engine::TypeOf<T>().Enum();
        for (size_t n = 0; n < info->names.size(); ++n) {
            const std::string& member = info->names[n];
            const engine::MethodInfo* routine = nullptr;
            const engine::MethodInfo* update = nullptr;
            const engine::MethodInfo* enter = nullptr;
            const engine::MethodInfo* exit = nullptr;
            for (const engine::MethodInfo& m : type->Methods()) {
                const bool isRoutine = m.template Returns<engine::Routine>();
                const bool isVoid = m.ReturnsVoid();
                const engine::MethodInfo** slot = nullptr;
                if (!routine && isRoutine && NameIs(m.name, member, "Update"))
                    slot = &routine;
                else if (!update && isVoid && NameIs(m.name, member, "Update"))
                    slot = &update;
                else if (!enter && isVoid && NameIs(m.name, member, "Enter"))
                    slot = &enter;
                else if (!exit && isVoid && NameIs(m.name, member, "Exit"))
                    slot = &exit;
                if (!slot) continue;
                if (m.arity != 0)
                    throw engine::ArgumentError("Method " + type->FullName() + "." + m.name +
                                                    " takes parameters and cannot be bound to a state",
                                                "method");
                *slot = &m;
            }
            const T value = static_cast<T>(info->values[n]);
            if (routine)
                Store(value, StateMethods({}, BindRoutine(type, routine), BindAction(type, enter), BindAction(type, exit)));
            else
                Store(value, StateMethods(BindAction(type, update), {}, BindAction(type, enter), BindAction(type, exit)));
        }
    }

    Action BindAction(const engine::TypeInfo* type, const engine::MethodInfo* method) const {
        if (!method) return {};
        engine::Ref<engine::Behaviour> owner = _core->component;
        return [owner, type, method] {
            engine::Behaviour& o = owner.Get();
            method->invoke(type->FromObject(&o), nullptr, nullptr);
        };
    }
    StateUpdateRoutine BindRoutine(const engine::TypeInfo* type, const engine::MethodInfo* method) const {
        engine::Ref<engine::Behaviour> owner = _core->component;
        return [owner, type, method] {
            engine::Behaviour& o = owner.Get();
            engine::Routine result;
            method->invoke(type->FromObject(&o), nullptr, &result);
            return result;
        };
    }

    static engine::Routine UpdateLoop(std::shared_ptr<Core> core, bool waitUntilNextFrameToUpdate) {
        if (waitUntilNextFrameToUpdate) co_yield engine::NextFrame{};
        while (core->started) {
            auto it = core->states.find(core->currentState);
            if (it == core->states.end()) {
                co_yield engine::NextFrame{};
                continue;
            }
            const T updating = core->currentState;
            const StateMethods methods = it->second;
            if (methods.onStateUpdateRoutine) {
                engine::Routine sequence = methods.onStateUpdateRoutine();
                while (core->currentState == updating) {
                    while (core->paused) co_yield engine::NextFrame{};
                    co_yield sequence.Current();
                    if (!sequence.MoveNext()) break;
                }
            } else if (methods.onStateUpdate) {
                while (core->currentState == updating) {
                    while (core->paused) co_yield engine::NextFrame{};
                    methods.onStateUpdate();
                    co_yield engine::NextFrame{};
                }
            } else {
                co_yield engine::NextFrame{};
            }
        }
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Framework
