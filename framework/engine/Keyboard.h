#pragma once
// Keyboard and Mouse: a named layer over the engine's per-frame input state. A press or
// release is seen by every query in the frame in which it happened. Modifiers are either key
// of a pair; a combination's "up" form fires in the frame the combination stops being held,
// whichever of its keys is let go.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/input/Key.h"
#include "platform/math/Plane.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

enum class ModifierKey : int32_t { Shift = 0, Control = 1, Alt = 2, Command = 3, ControlOrCommand = 4, Windows = 5 };
ENGINE_ENUM(ModifierKey, "Framework.ModifierKey", Shift, Control, Alt, Command, ControlOrCommand, Windows)

// The mouse operations that cast or convert through the main camera throw MissingObject when
// there is none.
class Mouse {
public:
    enum class Button : int32_t { Left = 0, Right = 1, Middle = 2 };
    ENGINE_NESTED_ENUM(Button, "Framework.Mouse.Button", Left, Right, Middle)

    // Screen pixels, bottom-left origin.
    static engine::Vec2 Position();
    static bool IsAvailable();
    static engine::Vec3 WorldPosition();
    // ("Mouse X", "Mouse Y").
    static engine::Vec2 PositionDelta();
    static float ScrollwheelDelta();
    static bool HasScrolledUp();
    static bool HasScrolledDown();

    static bool GetButton(Button button);
    static bool GetButtonDown(Button button);
    static bool GetButtonUp(Button button);

    // The main camera's mouse ray against the plane.
    static bool PlaneRaycast(const engine::Plane& plane, engine::Vec3& point);
    // The main camera's mouse ray into the scene, unbounded unless a distance is given.
    static bool Raycast(uint32_t layerMask);
    static bool Raycast(engine::RaycastHit& hit, uint32_t layerMask);
    static bool Raycast(engine::RaycastHit& hit, float maxDistance, uint32_t layerMask,
                        engine::TriggerMode triggerInteraction);
};

class Keyboard {
public:
    using Key = engine::Key;

    static bool AnyKey();
    static bool AnyKeyDown();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Some key of the list passes, tried in order; false for none.
    static bool GetKey(std::span<const Key> keys);
    static bool GetKeyDown(std::span<const Key> keys);
    static bool GetKeyUp(std::span<const Key> keys);
    static bool GetKey(std::initializer_list<Key> keys) { return GetKey(std::span<const Key>(keys.begin(), keys.size())); }
    static bool GetKeyDown(std::initializer_list<Key> keys) {
        return GetKeyDown(std::span<const Key>(keys.begin(), keys.size()));
    }
    static bool GetKeyUp(std::initializer_list<Key> keys) {
        return GetKeyUp(std::span<const Key>(keys.begin(), keys.size()));
    }

    // Throw ArgumentOutOfRange naming "modifier" for a value outside ModifierKey.
    static bool GetModifier(ModifierKey modifier);
    static bool GetModifierDown(ModifierKey modifier);
    static bool GetModifierUp(ModifierKey modifier);

    static bool GetCombination(ModifierKey modifier, Key key);
    static bool GetCombinationDown(ModifierKey modifier, Key key);
    static bool GetCombinationUp(ModifierKey modifier, Key key);
    static bool GetCombination(ModifierKey modifier, ModifierKey secondModifier, Key key);
    static bool GetCombinationDown(ModifierKey modifier, ModifierKey secondModifier, Key key);
    static bool GetCombinationUp(ModifierKey modifier, ModifierKey secondModifier, Key key);

    // Each modifier value in order, stopping at the first that passes.
    static bool GetAnyModifier();
    static bool GetAnyModifierDown();
    static bool GetAnyModifierUp();
};

}  // namespace Framework
