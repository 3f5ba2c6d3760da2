/*
 * Turns pointer events into tints and listener calls. A button resolves its data-bound listeners
 * once, on creation, into a list of component and method pairs; a click runs that list without
 * looking up names again. Pointer handlers only record hover and press flags and then go through
 * ApplyTint, which picks one colour from those flags and from Usable. Press applies the same
 * Usable test, so a control tinted as disabled also ignores clicks.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace detail {

namespace {

// Types are matched by the identity of their descriptors, with no conversion: a listener with an
// Int argument is refused by a method taking a float, even though the number would fit.
bool Accepts(const MethodInfo& m, ListenerArgument a) {
    switch (a) {
        case ListenerArgument::None: return m.arity == 0;
        case ListenerArgument::Int: return m.arity == 1 && m.argType == &TypeOf<int32_t>();
        case ListenerArgument::Float:
        case ListenerArgument::EventValue: return m.arity == 1 && m.argType == &TypeOf<float>();
        case ListenerArgument::String: return m.arity == 1 && m.argType == &TypeOf<std::string>();
    }
    return false;
}

// The target may be a component or a scene object. A component that already has the wanted type
// wins; otherwise its owner's components are searched in order and the first match, subtypes
// included, is taken.
Component* FindComponent(Object* target, const TypeInfo& want) {
    if (auto* c = dynamic_cast<Component*>(target)) {
        const TypeInfo* t = TypeOfInstance(*c);
        if (t && t->IsSubtypeOf(want)) return c;
        target = &c->Owner();
    }
    if (auto* o = dynamic_cast<SceneObject*>(target))
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            const TypeInfo* t = TypeOfInstance(c);
            if (t && t->IsSubtypeOf(want)) return &c;
        }
    return nullptr;
}

}  // namespace

void PersistentCalls::Resolve(const std::vector<PersistentListener>& listeners, const Object* owner) {
    // Starting from an empty list lets Resolve run again without calling a listener twice.
    calls_.clear();
    for (const PersistentListener& l : listeners) {
        const std::string what = "A listener (" + l.component + "." + l.method + ")";
        Object* target = l.target.TryGet();
        if (!target) {
            Log::Warning(what + " names no target object; it is skipped", owner);
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(l.component);
        Component* component = type ? FindComponent(target, *type) : nullptr;
        if (!component) {
            Log::Warning(what + " names a component its target does not have; it is skipped", owner);
            continue;
        }
        // Methods are looked up on the component's real type, so a listener that names a base type
        // can still reach a method of the derived one.
        const TypeInfo* actual = TypeOfInstance(*component);
        const MethodInfo* method = nullptr;
        // A name can have several overloads; the first one that returns void and takes exactly the
        // listener's argument is used.
        for (const MethodInfo* m : actual->FindMethods(l.method))
            if (m->ReturnsVoid() && Accepts(*m, l.argument)) {
                method = m;
                break;
            }
        if (!method) {
            Log::Warning(what + " names a method its component does not have; it is skipped", owner);
            continue;
        }
        // The listener is copied into the call, so later edits to the source list have no effect
        // until the next Resolve.
        calls_.push_back({component, actual, method, l});
    }
}

void PersistentCalls::Invoke(const float* eventValue) const {
    for (const Call& c : calls_) {
        // The component may have been destroyed since Resolve; its call is then passed over in
        // silence.
        Component* component = c.component.TryGet();
        if (!component) continue;
        try {
            // The method expects a pointer to the type that declares it. With several bases that
            // part can sit at another address, so the pointer is adjusted rather than
            // reinterpreted.
            void* self = c.type->Upcast(c.type->FromObject(component), *c.method->owner);
            switch (c.listener.argument) {
                case ListenerArgument::None: c.method->invoke(self, nullptr, nullptr); break;
                case ListenerArgument::Int: {
                    const Value v(c.listener.intArgument);
                    c.method->invoke(self, &v, nullptr);
                    break;
                }
                case ListenerArgument::Float: {
                    const Value v(c.listener.floatArgument);
                    c.method->invoke(self, &v, nullptr);
                    break;
                }
                case ListenerArgument::EventValue: {
                    // An event without a value, such as a button's click, passes null here and the
                    // method receives 0.
                    const Value v(eventValue ? *eventValue : 0.0f);
                    c.method->invoke(self, &v, nullptr);
                    break;
                }
                case ListenerArgument::String: {
                    const Value v(c.listener.stringArgument);
                    c.method->invoke(self, &v, nullptr);
                    break;
                }
            }
        } catch (const std::exception& e) {
            // Catching inside the loop keeps one failing listener from stopping those after it.
            Log::Exception(e, component);
        } catch (...) {
            Log::Write(LogLevel::Exception, "unknown exception", component);
        }
    }
}

size_t PersistentCalls::ResolvedCount() const noexcept { return calls_.size(); }

}  // namespace detail

// ---- selectable -----------------------------------------------------------------------

Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      _interactable(other._interactable),
      _targetGraphic(other._targetGraphic),
      _transition(other._transition),
      _colors(other._colors) {}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

// Returns null when nothing is set, when the component is gone, or when neither it nor its owner
// supplies a graphic.
Graphic* Selectable::TargetGraphic() const noexcept {
    Component* c = _targetGraphic.TryGet();
    if (!c) return nullptr;
    if (auto* g = dynamic_cast<Graphic*>(c)) return g;
    return c->IsAttached() ? c->Owner().Get<Graphic>() : nullptr;  // data may name the graphic's object
}
void Selectable::SetTargetGraphic(Graphic* g) noexcept { _targetGraphic = g; }

void Selectable::SetColors(const ColourTintSet& c) {
    _colors = c;
    ApplyTint();
}

// One enabled group with interactable off, on this object or on an ancestor, is enough to disable
// the control; disabled groups don't count.
bool Selectable::Usable() const {
    if (!_interactable) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (const auto* g = t->Owner().Get<CanvasGroup>(); g && g->IsEnabled() && !g->Interactable()) return false;
    return true;
}

void Selectable::ApplyTint() {
    // This test must come before Usable, which walks up from the transform.
    if (_transition != Transition::ColorTint || !IsAttached()) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The states are ranked: disabled beats pressed, and pressed beats highlighted. A control held
    // down while hovered shows the pressed colour.
    Color c = _colors.normal;
    if (!Usable())
        c = _colors.disabled;
    else if (pressed_)
        c = _colors.pressed;
    else if (hovered_)
        c = _colors.highlighted;
    // The multiplier scales alpha along with the colour: at 0.5, an opaque tint becomes half
    // transparent.
    const float m = _colors.multiplier;
    g->SetColor({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}
void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pressed_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData& data) {
    // Matches the test in OnPointerDown, so releasing another button doesn't end a left press.
    if (data.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTint();
}

// ---- button ---------------------------------------------------------------------------

Button::Button(const Button& other) : Selectable(other), _onClick(other._onClick) {}

// Copying a button carries over only the stored list, not run-time listeners or resolved calls, so
// each button has to resolve its own here.
void Button::OnCreate() { onClick_.ResolvePersistent(_onClick, this); }

void Button::Press() {
    if (!IsEnabledInTree() || !Usable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void EngineDescribeType(TypeBuilder<ColourTintSet>& type) {
    type.Field("normal", &ColourTintSet::normal);
    type.Field("highlighted", &ColourTintSet::highlighted);
    type.Field("pressed", &ColourTintSet::pressed);
    type.Field("selected", &ColourTintSet::selected);
    type.Field("disabled", &ColourTintSet::disabled);
    type.Field("multiplier", &ColourTintSet::multiplier);
    type.Field("fadeDuration", &ColourTintSet::fadeDuration);
}

// The argument field decides which of the three value fields Invoke reads; with None or EventValue
// it reads none of them.
ENGINE_DESCRIBE(PersistentListener) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(component);
    ENGINE_FIELD(method);
    ENGINE_FIELD(argument);
    ENGINE_FIELD(intArgument);
    ENGINE_FIELD(floatArgument);
    ENGINE_FIELD(stringArgument);
}

// Hover and press flags are neither described here nor copied, so a copy starts with both off.
ENGINE_DESCRIBE(Selectable) {
    ENGINE_FIELD(_interactable).Alias("interactable");
    ENGINE_FIELD(_targetGraphic).Alias("targetGraphic");
    ENGINE_FIELD(_transition).Alias("transition");
    ENGINE_FIELD(_colors).Alias("colors");
}

ENGINE_DESCRIBE(Button) { ENGINE_FIELD(_onClick).Alias("onClick"); }

}  // namespace engine
