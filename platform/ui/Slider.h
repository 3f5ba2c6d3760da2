#pragma once
// Sliders: a value between min and max (whole numbers rounded half to even), a fill
// rectangle that follows it, and value-changed listeners that run on every change,
// programmatic ones too, but never when the value stays the same. SetValueSilently changes
// it without listeners. Pressing and dragging set the value from the pointer along the
// slider's rectangle (left to right). A min above max still clamps into range (min tested
// first).
#include <vector>

#include "platform/ui/Button.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
    ENGINE_TYPE(Slider, Selectable, "Engine.Slider");

public:
    Slider() = default;
    Slider(const Slider& other);

    float Value() const noexcept { return _value; }
    // Non-finite values are refused with an error line.
    void SetValue(float v);
    void SetValueSilently(float v);
    float MinValue() const noexcept { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const noexcept { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    // (value − min) / (max − min); 0 when they are equal.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* r);

    UiEvent<float>& OnValueChanged() noexcept { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    float DragThreshold() const override { return 0.0f; }

    void AfterLoad();

protected:
    void OnCreate() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Ref<Component> _fillRect;  // a RectTransform
    std::vector<PersistentListener> _onValueChanged;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
