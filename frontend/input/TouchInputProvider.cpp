/*
 * Answers the game's input queries by resolving a stored reference to an on-screen control at the
 * time of the call and asking that control. Queries for a held button leave its state alone, while
 * press and release queries go through the Consume helpers and clear the flag they report.
 * WasRespawnPressed draws on the same flags as the single-button press queries, so the order in
 * which a caller asks decides which query sees a press.
 */
#include "frontend/input/TouchInputProvider.h"

#include <cmath>

namespace Frontend {

TouchInputProvider::TouchInputProvider(engine::OnScreenJoystick* movementJoystick, TouchLookArea* lookArea,
                                       TouchActionButton* shootButton, TouchActionButton* shootButtonSecondary,
                                       TouchActionButton* kickButton, TouchActionButton* RightButton,
                                       TouchActionButton* jumpButton, TouchActionButton* interactButton,
                                       TouchActionButton* FullHealth, TouchActionButton* throwButton,
                                       TouchActionButton* pauseButton, TouchActionButton* reviveButton,
                                       TouchActionButton* reviveCancelButton)
    : _movementJoystick(movementJoystick),
      _lookArea(lookArea),
      _shootButton(shootButton),
      _shootButtonSecondary(shootButtonSecondary),
      _kickButton(kickButton),
      _rightButton(RightButton),
      _jumpButton(jumpButton),
      _interactButton(interactButton),
      _FullHealth(FullHealth),
      _throwButton(throwButton),
      _pauseButton(pauseButton),
      _reviveButton(reviveButton),
      _reviveCancelButton(reviveCancelButton) {}

bool TouchInputProvider::IsShootPressed() {
    return IsButtonPressed(_shootButton.TryGet()) || IsButtonPressed(_shootButtonSecondary.TryGet());
}
bool TouchInputProvider::IsThrowPressed() { return IsButtonPressed(_throwButton.TryGet()); }
bool TouchInputProvider::IsKickPressed() { return IsButtonPressed(_kickButton.TryGet()); }
bool TouchInputProvider::IsRightPressed() { return IsButtonPressed(_rightButton.TryGet()); }

bool TouchInputProvider::WasRespawnPressed() {
    // A hit here returns before any button is asked, so the button flags survive: if jump was
    // pressed too, a later WasJumpPressed still answers true.
    if (TouchLookArea* area = _lookArea.TryGet(); area && area->ConsumePressed()) return true;
    // The revive and revive-cancel buttons are left out, so their presses never count as a respawn
    // and stay set for their own queries.
    const ButtonRef* order[] = {&_shootButton,    &_shootButtonSecondary, &_jumpButton, &_interactButton,
                                &_FullHealth,     &_kickButton,           &_rightButton, &_throwButton,
                                &_pauseButton};
    for (const ButtonRef* button : order)
        if (ConsumeButtonPressed(button->TryGet())) return true;
    return false;
}

bool TouchInputProvider::WasRevivePressed() { return ConsumeButtonPressed(_reviveButton.TryGet()); }
bool TouchInputProvider::WasReviveCancelled() { return ConsumeButtonPressed(_reviveCancelButton.TryGet()); }
bool TouchInputProvider::WasJumpPressed() { return ConsumeButtonPressed(_jumpButton.TryGet()); }
bool TouchInputProvider::WasPausePressed() { return ConsumeButtonPressed(_pauseButton.TryGet()); }
bool TouchInputProvider::WasInteractPressed() { return ConsumeButtonPressed(_interactButton.TryGet()); }
bool TouchInputProvider::WasFullHealthPressed() { return ConsumeButtonPressed(_FullHealth.TryGet()); }

bool TouchInputProvider::WasShootReleased() {
    // The second button is asked only if the first has no release flag; when both were released,
    // the second release is left for the next call.
    return ConsumeButtonReleased(_shootButton.TryGet()) || ConsumeButtonReleased(_shootButtonSecondary.TryGet());
}
bool TouchInputProvider::WasKickReleased() { return ConsumeButtonReleased(_kickButton.TryGet()); }
bool TouchInputProvider::WasRightReleased() { return ConsumeButtonReleased(_rightButton.TryGet()); }

engine::Vec2 TouchInputProvider::GetMovementAxis() {
    const engine::OnScreenJoystick* joystick = _movementJoystick.TryGet();
    if (!joystick) return {0.0f, 0.0f};
    float h = joystick->Horizontal();
    float v = joystick->Vertical();
    // A NaN would pass the length test below, since comparing it with 1 is false, and would reach
    // the caller.
    if (!std::isfinite(h) || !std::isfinite(v)) return {0.0f, 0.0f};
    const float sq = h * h + v * v;
    // Only longer vectors are shortened, so partial tilt keeps its strength: (1, 1) has length
    // 1.414 and becomes (0.707, 0.707), then about (0.495, 0.495) after scaling, while (0.5, 0)
    // simply becomes (0.35, 0).
    if (sq > 1.0f) {
        const float length = std::sqrt(sq);
        h /= length;
        v /= length;
    }
    return {h * MovementScale, v * MovementScale};
}

engine::Vec2 TouchInputProvider::GetLookDelta() {
    TouchLookArea* area = _lookArea.TryGet();
    return area ? area->ConsumeLookDelta() : engine::Vec2{0.0f, 0.0f};
}

}  // namespace Frontend
