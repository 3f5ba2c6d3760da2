/*
 * Stores the given value straight into the joystick, with no input handling.
 */
#include "platform/addons/testing.h"

namespace engine::testing {

void SetJoystickValue(OnScreenJoystick& joystick, Vec2 value) { joystick.value_ = value; }

}  // namespace engine::testing
