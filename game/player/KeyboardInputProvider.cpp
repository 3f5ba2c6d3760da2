/*
 * Maps mouse buttons and keys to the game's actions, and turns keys and mouse axes into movement
 * and look vectors. Queries read the input directly and store nothing, so their order does not
 * matter. Several actions have more than one binding, and any one of them is enough. The game
 * obtains the provider through a factory that ConnectSlots puts into the shared slots.
 */
#include "game/player/KeyboardInputProvider.h"

#include <cmath>
#include <memory>

#include "framework/engine/Keyboard.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "platform/input/Input.h"

namespace Game {

namespace {
using Framework::Keyboard;
using Framework::Mouse;
using engine::Key;
}  // namespace

KeyboardInputProvider::KeyboardInputProvider() : _kickKeys{Key::E, Key::R, Key::Q, Key::LeftShift} {}

bool KeyboardInputProvider::IsShootPressed() { return Mouse::GetButton(Mouse::Button::Left); }
bool KeyboardInputProvider::IsThrowPressed() { return Mouse::GetButton(Mouse::Button::Right); }
bool KeyboardInputProvider::IsKickPressed() {
    return Mouse::GetButton(Mouse::Button::Middle) || Keyboard::GetKey(std::span<const Key>(_kickKeys));
}
bool KeyboardInputProvider::WasRespawnPressed() {
    return Mouse::GetButtonDown(Mouse::Button::Left) || Keyboard::GetKeyDown(Key::Space) ||
           Keyboard::GetKeyDown(Key::Return);
}
bool KeyboardInputProvider::WasJumpPressed() {
    return Keyboard::GetKeyDown(Key::Space) || Keyboard::GetKeyDown(Key::RightControl);
}
bool KeyboardInputProvider::WasPausePressed() { return Keyboard::GetKeyDown(Key::Escape); }
bool KeyboardInputProvider::WasInteractPressed() { return Keyboard::GetKeyDown(Key::F); }
bool KeyboardInputProvider::WasShootReleased() { return Mouse::GetButtonUp(Mouse::Button::Left); }
bool KeyboardInputProvider::WasKickReleased() {
    // Reports the release of one binding, not that the kick has ended: letting go of the middle
    // button while a kick key is down makes both this and IsKickPressed true.
    return Mouse::GetButtonUp(Mouse::Button::Middle) || Keyboard::GetKeyUp(std::span<const Key>(_kickKeys));
}
bool KeyboardInputProvider::WasRightReleased() { return Mouse::GetButtonUp(Mouse::Button::Right); }
bool KeyboardInputProvider::IsPausePressed() { return Keyboard::GetKey(Key::Escape); }
bool KeyboardInputProvider::WasPauseReleased() { return Keyboard::GetKeyUp(Key::Escape); }

engine::Vec2 KeyboardInputProvider::GetMovementAxis() {
    engine::Vec2 axis{0.0f, 0.0f};
    // Either key of a pair counts once, and opposite directions cancel: W with S leaves zero.
    if (Keyboard::GetKey(Key::W) || Keyboard::GetKey(Key::UpArrow)) axis = axis + engine::Vec2{0.0f, 1.0f};
    if (Keyboard::GetKey(Key::A) || Keyboard::GetKey(Key::LeftArrow)) axis = axis + engine::Vec2{-1.0f, 0.0f};
    if (Keyboard::GetKey(Key::S) || Keyboard::GetKey(Key::DownArrow)) axis = axis + engine::Vec2{0.0f, -1.0f};
    if (Keyboard::GetKey(Key::D) || Keyboard::GetKey(Key::RightArrow)) axis = axis + engine::Vec2{1.0f, 0.0f};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    // W with D gives (1, 1) of length 1.414, scaled to about (0.707, 0.707) so that diagonals are
    // no longer than straight moves. The threshold keeps a zero vector from being divided by its
    // length.
    if (length > 0.00001f) return engine::Vec2{axis.x / length, axis.y / length};
    return engine::Vec2{0.0f, 0.0f};
}

float KeyboardInputProvider::SensitivityMultiplier(float setting) {
    if (setting < 0.0f) return MIN_SENSITIVITY;
    const float clamped = setting < 1.0f ? setting : 1.0f;
    // A setting of 0.5 gives 0.1 + 3.9 * 0.5 = 2.05.
    return MIN_SENSITIVITY + (MAX_SENSITIVITY - MIN_SENSITIVITY) * clamped;
}

engine::Vec2 KeyboardInputProvider::GetLookDelta() {
    const float m = SensitivityMultiplier(GameSettings::MouseSensitivity());
    const float s = GameSettings::InvertMouse() ? 1.0f : -1.0f;
    return engine::Vec2{engine::Input::GetAxisRaw("Mouse X") * m, engine::Input::GetAxisRaw("Mouse Y") * s * m};
}

void KeyboardInputProvider::ConnectSlots() {
    // Stores a factory, not an instance: every call makes a new provider, which the caller owns.
    GameSlots::Get().makeDefaultInputProvider = []() -> std::unique_ptr<IInputProvider> {
        return std::make_unique<KeyboardInputProvider>();
    };
}

}  // namespace Game
