#pragma once
// Test support for the add-ons.
#include "platform/addons/OnScreenJoystick.h"

namespace engine::testing {

// Sets a joystick's value exactly as given (unclamped), for tests of what reads it.
void SetJoystickValue(OnScreenJoystick& joystick, Vec2 value);

}  // namespace engine::testing
