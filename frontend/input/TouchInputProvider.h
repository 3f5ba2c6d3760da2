#pragma once
// The input provider of the on-screen controls: a movement joystick, a look area and eleven
// action buttons, any of which may be absent (queries on an absent control answer false or
// zero). Edges are the buttons' latched flags, cleared by the query that reports them, so an
// edge is reported once, at the first query after it.
#include "frontend/input/TouchActionButton.h"
#include "frontend/input/TouchLookArea.h"
#include "game/state/IInputProvider.h"
#include "platform/addons/OnScreenJoystick.h"

namespace Frontend {

class TouchInputProvider final : public Game::IInputProvider {
public:
    static constexpr float MovementScale = 0.7f;

    TouchInputProvider(engine::OnScreenJoystick* movementJoystick, TouchLookArea* lookArea,
                       TouchActionButton* shootButton, TouchActionButton* shootButtonSecondary,
                       TouchActionButton* kickButton, TouchActionButton* RightButton, TouchActionButton* jumpButton,
                       TouchActionButton* interactButton, TouchActionButton* FullHealth,
                       TouchActionButton* throwButton, TouchActionButton* pauseButton,
                       TouchActionButton* reviveButton, TouchActionButton* reviveCancelButton);

    bool IsShootPressed() override;
    bool IsThrowPressed() override;
    bool IsKickPressed() override;
    // The first set press flag in a fixed order; clears every flag up to and including it.
    bool WasRespawnPressed() override;
    bool WasRevivePressed() override;
    bool WasReviveCancelled() override;
    bool WasJumpPressed() override;
    bool WasPausePressed() override;
    bool WasInteractPressed() override;
    bool WasFullHealthPressed() override;
    bool WasShootReleased() override;
    bool WasKickReleased() override;
    bool WasRightReleased() override;
    // The joystick kept within length 1, times MovementScale.
    engine::Vec2 GetMovementAxis() override;
    // The look area's drag since the previous call, times the look multiplier.
    engine::Vec2 GetLookDelta() override;

    bool IsRightPressed();
    bool WasrightReleased() { return WasRightReleased(); }

    static bool IsButtonPressed(const TouchActionButton* button) { return button && button->IsPressed(); }
    static bool ConsumeButtonPressed(TouchActionButton* button) { return button && button->ConsumePressed(); }
    static bool ConsumeButtonReleased(TouchActionButton* button) { return button && button->ConsumeReleased(); }

private:
    using ButtonRef = engine::Ref<TouchActionButton>;

    engine::Ref<engine::OnScreenJoystick> _movementJoystick;
    engine::Ref<TouchLookArea> _lookArea;
    ButtonRef _shootButton;
    ButtonRef _shootButtonSecondary;
    ButtonRef _kickButton;
    ButtonRef _rightButton;
    ButtonRef _jumpButton;
    ButtonRef _interactButton;
    ButtonRef _FullHealth;
    ButtonRef _throwButton;
    ButtonRef _pauseButton;
    ButtonRef _reviveButton;
    ButtonRef _reviveCancelButton;
};

}  // namespace Frontend
