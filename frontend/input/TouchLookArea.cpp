/*
 * Turns pointer movement into a gathered look delta, with _activePointerId as the state that
 * selects the path. InvalidPointerId means idle, and OnFrame then searches for a touch to capture;
 * zero or above is a finger id that OnFrame polls; other negative ids move only through OnDrag.
 * Both paths measure from _lastPointerPosition and feed AddDelta, and the sum waits for
 * ConsumeLookDelta.
 */
#include "frontend/input/TouchLookArea.h"

#include <cmath>

#include "game/player/KeyboardInputProvider.h"
#include "game/state/GameSettings.h"

namespace Frontend {

namespace {
bool IsLive(const engine::Touch& t) {
    return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Cancelled;
}
}  // namespace

void TouchLookArea::OnCreate() {
    _rect = Get<engine::RectTransform>();
    engine::Canvas* canvas = FindInParents<engine::Canvas>();
    _canvas = canvas;
    // An overlay canvas is tested without a camera; for other render modes Contains needs the
    // canvas's world camera to map the screen point.
    _eventCamera = nullptr;
    if (canvas && canvas->RenderMode() != engine::Canvas::kOverlay) _eventCamera = canvas->WorldCamera();
}

bool TouchLookArea::ConsumePressed() noexcept {
    const bool was = _wasPressedThisFrame;
    _wasPressedThisFrame = false;
    return was;
}

engine::Vec2 TouchLookArea::ConsumeLookDelta() {
    const float m = Game::KeyboardInputProvider::SensitivityMultiplier(Game::GameSettings::MouseSensitivity());
    const float s = Game::GameSettings::InvertMouse() ? 1.0f : -1.0f;
    // Only y takes the invert sign: with a multiplier of 2, a gathered (10, 4) gives (20, -8)
    // normally and (20, 8) inverted.
    const engine::Vec2 delta{_accumulatedDelta.x * m, _accumulatedDelta.y * s * m};
    _accumulatedDelta = {};
    return delta;
}

void TouchLookArea::ResetState(bool clearPressedState) {
    _activePointerId = InvalidPointerId;
    _lastPointerPosition = {};
    _accumulatedDelta = {};
    _skipNextTouchDelta = false;
    // The press flag can outlive the capture, so a tap that ends before anyone asks is still
    // reported by ConsumePressed.
    if (clearPressedState) _wasPressedThisFrame = false;
}

void TouchLookArea::CapturePointer(int32_t pointerId, engine::Vec2 position, bool skipNextTouchDelta) {
    _activePointerId = pointerId;
    _lastPointerPosition = position;
    _wasPressedThisFrame = true;
    _skipNextTouchDelta = skipNextTouchDelta;
    // Drag left over from an earlier pointer must not be added to the new one.
    _accumulatedDelta = {};
}

void TouchLookArea::AddDelta(engine::Vec2 delta) {
    engine::Vec2 step{delta.x * _sensitivity, delta.y * _sensitivity};
    // One non-finite step would otherwise spoil the sum until it is next emptied.
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) return;
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    // The limit applies to each step, not to the sum. With the default values a move of (300, 400)
    // scales to (36, 48), length 60, so k is 0.75 and the step becomes (27, 36). A limit of zero
    // or below yields no movement instead of a reversed one.
    if (length > _maxDeltaPerFrame) {
        const float k = _maxDeltaPerFrame > 0.0f ? _maxDeltaPerFrame / length : 0.0f;
        step = {step.x * k, step.y * k};
    }
    _accumulatedDelta = _accumulatedDelta + step;
}

bool TouchLookArea::TryGetTouchByFingerId(int32_t fingerId, engine::Touch& touch) {
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.fingerId == fingerId) {
            touch = t;
            return true;
        }
    }
    return false;
}

bool TouchLookArea::Contains(engine::Vec2 screen) const {
    const engine::RectTransform* rect = _rect.TryGet();
    return rect && engine::ContainsScreenPoint(*rect, screen, _eventCamera.TryGet());
}

void TouchLookArea::OnFrame() {
    if (_activePointerId >= 0)
        UpdateTouchDrag();
    else if (_activePointerId == InvalidPointerId)
        TryCaptureTouchInsideArea();
}

void TouchLookArea::TryCaptureTouchInsideArea() {
    for (const engine::Touch& t : engine::Input::Touches()) {
        // Moved and Stationary count as well as Began, so a finger that slides in from outside the
        // area is also captured.
        const bool polled = t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved ||
                            t.phase == engine::TouchPhase::Stationary;
        if (polled && Contains(t.position)) {
            CapturePointer(t.fingerId, t.position, true);
            return;
        }
    }
}

void TouchLookArea::UpdateTouchDrag() {
    engine::Touch touch;
    if (!TryGetTouchByFingerId(_activePointerId, touch) || !IsLive(touch)) {
        // Ending the capture drops any drag not yet consumed but keeps the press flag.
        ResetState(false);
        return;
    }
    // The first poll after a capture only sets the starting point, so the gap between the captured
    // and the polled position does not turn the view.
    if (_skipNextTouchDelta) {
        _lastPointerPosition = touch.position;
        _skipNextTouchDelta = false;
        return;
    }
    if (touch.phase == engine::TouchPhase::Moved) AddDelta(touch.position - _lastPointerPosition);
    _lastPointerPosition = touch.position;
}

void TouchLookArea::OnPointerDown(engine::PointerEventData& data) {
    if (IsDragging()) return;
    if (data.pointerId >= 0) {
        // The finger is found by position and its own fingerId is stored, because UpdateTouchDrag
        // looks the touch up by that id.
        const engine::Touch* nearest = nullptr;
        float best = 0.0f;
        for (const engine::Touch& t : engine::Input::Touches()) {
            if (!IsLive(t)) continue;
            const engine::Vec2 d = t.position - data.position;
            const float sq = d.x * d.x + d.y * d.y;
            if (!nearest || sq < best) {
                nearest = &t;
                best = sq;
            }
        }
        if (nearest) {
            CapturePointer(nearest->fingerId, nearest->position, true);
            return;
        }
    }
    // Reached by negative pointer ids, and by a touch event when no live touch is listed.
    CapturePointer(data.pointerId, data.position, false);
}

void TouchLookArea::OnDrag(engine::PointerEventData& data) {
    // Touch movement is already added by polling, so taking it here too would count it twice. The
    // InvalidPointerId test keeps an event with that id from matching the idle state.
    if (data.pointerId >= 0 || data.pointerId == InvalidPointerId || data.pointerId != _activePointerId) return;
    AddDelta(data.position - _lastPointerPosition);
    _lastPointerPosition = data.position;
}

void TouchLookArea::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == _activePointerId && IsDragging()) ResetState(false);
}

ENGINE_DESCRIBE(TouchLookArea) {
    ENGINE_FIELD(_sensitivity);
    ENGINE_FIELD(_maxDeltaPerFrame);
}

}  // namespace Frontend
