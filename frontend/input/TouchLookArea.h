#pragma once
// The screen area whose drags turn the view. It captures one pointer at a time: a touch found
// inside its rectangle each frame (also one that went down on a button lying over it) or a
// pointer that went down on it. A captured touch is followed by polling the touch list; a
// captured mouse pointer through drag events. Each movement step is scaled by the
// sensitivity, clamped to the largest step and gathered until consumed.
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/math/Vec.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

class TouchLookArea final : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
    ENGINE_TYPE(TouchLookArea, engine::Behaviour, "Game.TouchLookArea");

public:
    static constexpr int32_t InvalidPointerId = -1000;

    TouchLookArea() = default;
    TouchLookArea(const TouchLookArea& other)
        : Behaviour(other), _sensitivity(other._sensitivity), _maxDeltaPerFrame(other._maxDeltaPerFrame) {}

    bool IsDragging() const noexcept { return _activePointerId != InvalidPointerId; }
    int32_t ActivePointerId() const noexcept { return _activePointerId; }

    // Returns the press flag (set on every capture) and clears it.
    bool ConsumePressed() noexcept;
    // The drag gathered since the last call times the settings' look multiplier, y signed by
    // the invert setting; empties the gathered drag.
    engine::Vec2 ConsumeLookDelta();
    void ResetState(bool clearPressedState);
    void CapturePointer(int32_t pointerId, engine::Vec2 position, bool skipNextTouchDelta);
    // Adds one movement step in screen pixels.
    void AddDelta(engine::Vec2 delta);

    static bool TryGetTouchByFingerId(int32_t fingerId, engine::Touch& touch);
    static int GetTouchCount() noexcept { return engine::Input::TouchCount(); }
    static const engine::Touch& GetTouch(int index) { return engine::Input::GetTouch(index); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    float _sensitivity = 0.12f;
    float _maxDeltaPerFrame = 45.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override { ResetState(true); }
    void OnAppPause(bool paused) override {
        if (paused) ResetState(true);
    }

private:
    void UpdateTouchDrag();
    void TryCaptureTouchInsideArea();
    bool Contains(engine::Vec2 screen) const;

    int32_t _activePointerId = InvalidPointerId;
    engine::Vec2 _lastPointerPosition;
    engine::Vec2 _accumulatedDelta;
    bool _wasPressedThisFrame = false;
    bool _skipNextTouchDelta = false;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _eventCamera;
};

}  // namespace Frontend
