/*
 * Keeps one number inside a range and mirrors it in the anchors of the fill rectangle. Changes to
 * the value, the range or rounding go through Set, which constrains, compares, stores, redraws and
 * then notifies; pointer presses and drags are turned into a fraction of the range and join the
 * same path. Loading goes around Set: AfterLoad repairs the fields in place, and OnCreate later
 * resolves the persistent listeners and draws the fill.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The run-time event onValueChanged_ is not copied: the copy starts with an empty one and resolves
// its own from _onValueChanged in OnCreate.
Slider::Slider(const Slider& other)
    : Selectable(other),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _wholeNumbers(other._wholeNumbers),
      _value(other._value),
      _fillRect(other._fillRect),
      _onValueChanged(other._onValueChanged) {}

namespace {
bool Finite(float v, const char* what, const Object* context) {
    if (std::isfinite(v)) return true;
    Log::Error(std::string("A slider's ") + what + " must be finite; the value is ignored", context);
    return false;
}
}  // namespace

float Slider::Constrain(float v) const {
    v = math::Clamp(v, _minValue, _maxValue);
    if (_wholeNumbers) v = std::nearbyint(v);  // the default rounding: half to even
    return v;
}

void Slider::Set(float v, bool notify) {
    const float c = Constrain(v);
    // Compared after constraining, so with whole numbers a drag from 2.9 to 3.2 gives 3 both times
    // and stays silent.
    if (c == _value) return;
    _value = c;
    // Value and fill are updated before the listeners run, so a listener that reads the slider or
    // sets it again starts from the new state.
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(_value);
}

void Slider::SetValue(float v) {
    if (Finite(v, "value", this)) Set(v, true);
}
void Slider::SetValueSilently(float v) {
    if (Finite(v, "value", this)) Set(v, false);
}
void Slider::SetMinValue(float v) {
    if (!Finite(v, "minimum", this)) return;
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (!Finite(v, "maximum", this)) return;
    _maxValue = v;
    // Pulls the value into the new range: with a value of 8, lowering the maximum from 10 to 5
    // sets it to 5 and notifies.
    Set(_value, true);
    // Set returns early when the value survives, yet its fraction has moved: 2 is 0.2 of 0..10 but
    // 0.4 of 0..5.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    return math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) {
    if (Finite(t, "value", this)) SetValue(math::Lerp(_minValue, _maxValue, t));
}

RectTransform* Slider::FillRect() const { return dynamic_cast<RectTransform*>(_fillRect.TryGet()); }
void Slider::SetFillRect(RectTransform* r) {
    _fillRect = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    RectTransform* fill = FillRect();
    if (!fill) return;
    const float t = NormalizedValue();
    // Only the x anchors move; y is written back as it was. A value of 25 in 0..100 anchors the
    // fill from 0 to 0.25 of its parent's width.
    fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
    fill->SetAnchorMax({t, fill->AnchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!Usable() || data.button != PointerButton::Left || !IsAttached()) return;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // The fill's anchors are fractions of its parent, so the pointer is measured along that parent
    // when it is a rectangle, otherwise along the slider itself.
    if (RectTransform* fill = FillRect(); fill && dynamic_cast<RectTransform*>(fill->Parent()))
        rect = static_cast<RectTransform*>(fill->Parent());
    if (!rect) return;
    Camera* camera = nullptr;
    // The nearest canvas at or above the measured rectangle decides the camera; with no canvas it
    // stays null.
    for (const Transform* t = rect; t; t = t->Parent())
        if (Canvas* c = t->Owner().Get<Canvas>()) {
            try {
                camera = c->RootCanvas().EventCamera();
            } catch (const NotImplemented&) {
                return;
            }
            break;
        }
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(*rect, data.position, camera, world)) return;
    // Local x counts from the pivot and r.x is the left edge: at width 200 and pivot 0.5, x = 50
    // gives (50 + 100) / 200 = 0.75.
    const Vec3 local = rect->WorldToLocalPoint(world);
    const engine::Rect r = rect->GetRect();
    if (r.width <= 0.0f) return;
    SetNormalizedValue(math::Saturate((local.x - r.x) / r.width));
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

void Slider::OnCreate() {
    onValueChanged_.ResolvePersistent(_onValueChanged, this);
    UpdateVisuals();
}

// The range is repaired before the value, whose fallback and clamping depend on it. No listener
// runs here.
void Slider::AfterLoad() {
    if (!std::isfinite(_minValue)) _minValue = 0.0f;
    if (!std::isfinite(_maxValue)) _maxValue = 1.0f;
    if (!std::isfinite(_value)) {
        Log::Error("A slider's value must be finite; the minimum is used", this);
        _value = _minValue;
    }
    _value = Constrain(_value);
}

ENGINE_DESCRIBE(Slider) {
    ENGINE_FIELD(_minValue).Alias("minValue");
    ENGINE_FIELD(_maxValue).Alias("maxValue");
    ENGINE_FIELD(_wholeNumbers).Alias("wholeNumbers");
    ENGINE_FIELD(_value).Alias("value");
    ENGINE_FIELD(_fillRect).Alias("fillRect");
    ENGINE_FIELD(_onValueChanged).Alias("onValueChanged");
}

}  // namespace engine
