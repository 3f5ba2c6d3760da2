#pragma once
// Buttons and the UI events behind buttons and sliders.
//
// A UiEvent has run-time listeners (add, remove, remove-all) and data-bound listeners from
// scene files: a target object, a component type, a method and an optional int, float or
// string argument, resolved when the owner is created (a missing target or method is a
// warning then, and the click skips that listener). Remove-all keeps the data-bound ones.
// Adding the same (object, method) pair twice registers it once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/ColourTintSet.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Signal.h"
#include "platform/ui/EventSystem.h"

namespace engine {

class Graphic;
struct MethodInfo;

// The tint set as a record in scene data: {"normal": colour, ..., "multiplier", "fadeDuration"}.
inline detail::TypeDecl<ColourTintSet, NoBase> EngineTypeDecl(ColourTintSet*) { return {"Engine.ColourTintSet"}; }
void EngineDescribeType(TypeBuilder<ColourTintSet>& type);

enum class ListenerArgument : int32_t { None = 0, Int = 1, Float = 2, String = 3, EventValue = 4 };
ENGINE_ENUM(ListenerArgument, "Engine.ListenerArgument", None, Int, Float, String, EventValue)

// One data-bound listener. With EventValue the method gets the event's own value (a
// slider's float).
struct PersistentListener {
    ENGINE_TYPE(PersistentListener, NoBase, "Engine.PersistentListener");
    Ref<Object> target;
    std::string component;  // registered type name, e.g. "Game.MusicManager"
    std::string method;
    ListenerArgument argument = ListenerArgument::None;
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
};

namespace detail {
// Data-bound listeners after resolution; shared by the events of every widget.
class PersistentCalls {
public:
    // Finds each listener's component and method; warns (naming `owner`) for those it cannot.
    void Resolve(const std::vector<PersistentListener>& listeners, const Object* owner);
    // Calls the resolved ones in order, each inside try/catch; `eventValue` for EventValue.
    void Invoke(const float* eventValue) const;
    size_t ResolvedCount() const noexcept;

private:
    struct Call {
        Ref<Component> component;
        const TypeInfo* type = nullptr;
        const MethodInfo* method = nullptr;
        PersistentListener listener;
    };
    std::vector<Call> calls_;
};
}  // namespace detail

template <class... Args>
class UiEvent {
public:
    template <class F>
    Connection AddListener(F&& f) {
        return signal_.Connect(std::forward<F>(f));
    }
    template <class T>
    Connection AddListener(const Ref<T>& target, void (T::*method)(Args...)) {
        return signal_.Connect(target, method);
    }
    template <class T>
    void RemoveListener(const Ref<T>& target, void (T::*method)(Args...)) {
        signal_.Disconnect(target, method);
    }
    void RemoveListener(Connection& c) { c.Disconnect(); }
    // Run-time listeners only; the data-bound ones stay.
    void RemoveAllListeners() { signal_.DisconnectAll(); }
    size_t RuntimeListenerCount() const { return signal_.Count(); }

    // Takes the data-bound listeners (the owner's stored field) and resolves them.
    void ResolvePersistent(const std::vector<PersistentListener>& listeners, const Object* owner) {
        calls_.Resolve(listeners, owner);
    }
    size_t ResolvedPersistentCount() const noexcept { return calls_.ResolvedCount(); }

    // Data-bound listeners first, then the run-time ones.
    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 1) {
            const float value = (static_cast<float>(args), ...);
            calls_.Invoke(&value);
        } else {
            calls_.Invoke(nullptr);
        }
        signal_.Raise(args...);
    }

private:
    Signal<Args...> signal_;
    detail::PersistentCalls calls_;
};

// Interactable controls: a target graphic tinted from a ColourTintSet when asked for.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
    ENGINE_TYPE(Selectable, Behaviour, "Engine.Selectable");

public:
    enum class Transition : int32_t { None = 0, ColorTint = 1 };
    ENGINE_NESTED_ENUM(Transition, "Engine.Selectable.Transition", None, ColorTint)

    bool IsInteractable() const noexcept { return _interactable; }
    void SetInteractable(bool on);
    Graphic* TargetGraphic() const noexcept;
    void SetTargetGraphic(Graphic* g) noexcept;
    Transition GetTransition() const noexcept { return _transition; }
    void SetTransition(Transition t) noexcept { _transition = t; }
    const ColourTintSet& Colors() const noexcept { return _colors; }
    void SetColors(const ColourTintSet& c);

    bool IsHighlighted() const noexcept { return hovered_; }
    bool IsPressed() const noexcept { return pressed_; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    // Interactable and not under a canvas group with interactable off.
    bool Usable() const;
    void ApplyTint();

    bool _interactable = true;
    Ref<Component> _targetGraphic;  // a Graphic, or a component beside one
    Transition _transition = Transition::None;
    ColourTintSet _colors;
    bool hovered_ = false;
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable, "Engine.Button");

public:
    Button() = default;
    Button(const Button& other);

    UiEvent<>& OnClick() noexcept { return onClick_; }
    // What a click does (listeners, when interactable); for code that presses it.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    UiEvent<> onClick_;
    std::vector<PersistentListener> _onClick;  // data-bound listeners
};

}  // namespace engine
