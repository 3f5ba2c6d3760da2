#pragma once
// The keyboard-and-mouse input provider: the settings' default provider. Every edge is the
// engine's went-down or went-up test of the current frame, so all queries of one frame see
// the same edges; the provider keeps no state between queries.
#include <array>

#include "game/state/IInputProvider.h"
#include "platform/input/Key.h"

namespace Game {

class KeyboardInputProvider final : public IInputProvider {
public:
    static constexpr float MIN_SENSITIVITY = 0.1f;
    static constexpr float MAX_SENSITIVITY = 4.0f;

    KeyboardInputProvider();

    bool IsShootPressed() override;
    bool IsThrowPressed() override;
    bool IsKickPressed() override;
    bool WasRespawnPressed() override;
    bool WasRevivePressed() override { return false; }
    bool WasReviveCancelled() override { return false; }
    bool WasJumpPressed() override;
    bool WasPausePressed() override;
    bool WasInteractPressed() override;
    bool WasFullHealthPressed() override { return false; }
    bool WasShootReleased() override;
    bool WasKickReleased() override;
    bool WasRightReleased() override;
    // The eight-way key vector: unit length or zero.
    engine::Vec2 GetMovementAxis() override;
    // The raw mouse axes times the sensitivity multiplier, y signed by the invert setting.
    engine::Vec2 GetLookDelta() override;

    bool IsPausePressed();
    bool WasPauseReleased();

    // The look multiplier from the sensitivity setting: 0.1 for negative settings, then
    // linear up to 4 at a setting of 1 and above.
    static float SensitivityMultiplier(float setting);

    // Makes this provider the settings' default.
    static void ConnectSlots();

private:
    std::array<engine::Key, 4> _kickKeys;
};

}  // namespace Game
