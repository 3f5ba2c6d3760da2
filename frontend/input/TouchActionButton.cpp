/*
 * Turns pointer events into a held state and two latches, so a tap that starts and ends between
 * two polls is still seen.
 */
#include "frontend/input/TouchActionButton.h"

namespace Frontend {

bool TouchActionButton::ConsumePressed() noexcept {
    const bool was = _wasPressedThisFrame;
    _wasPressedThisFrame = false;
    return was;
}

bool TouchActionButton::ConsumeReleased() noexcept {
    const bool was = _wasReleasedThisFrame;
    _wasReleasedThisFrame = false;
    return was;
}

void TouchActionButton::ResetState() noexcept {
    _isPressed = false;
    _wasPressedThisFrame = false;
    _wasReleasedThisFrame = false;
}

void TouchActionButton::OnPointerDown(engine::PointerEventData&) {
    // A repeated pointer down during a hold latches no second press.
    if (_isPressed) return;
    _isPressed = true;
    _wasPressedThisFrame = true;
}

void TouchActionButton::OnPointerUp(engine::PointerEventData&) {
    // After a reset in mid-hold, the late pointer up latches no release.
    if (!_isPressed) return;
    _isPressed = false;
    _wasReleasedThisFrame = true;
}

ENGINE_DESCRIBE(TouchActionButton) { (void)type; }

}  // namespace Frontend
