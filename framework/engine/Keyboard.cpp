#include "framework/engine/Keyboard.h"

#include "framework/data/EnumUtils.h"
#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/SceneReference.h"
#include "framework/math/PlaneExtensions.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"

namespace Framework {

using engine::Input;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::Camera& MainCameraOrThrow() { return engine::Ref<engine::Camera>(SceneUtils::MainCamera()).Get(); }

}  // namespace

Vec2 Mouse::Position() {
    const Vec3 p = Input::MousePosition();
    return {p.x, p.y};
}
bool Mouse::IsAvailable() { return Input::MousePresent(); }
Vec3 Mouse::WorldPosition() { return MainCameraOrThrow().ScreenToWorldPoint(Input::MousePosition()); }
Vec2 Mouse::PositionDelta() { return {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")}; }
float Mouse::ScrollwheelDelta() { return Input::GetAxis("Mouse ScrollWheel"); }
bool Mouse::HasScrolledUp() { return ScrollwheelDelta() > 0.0f; }
bool Mouse::HasScrolledDown() { return ScrollwheelDelta() < 0.0f; }
bool Mouse::GetButton(Button button) { return Input::GetMouseButton(static_cast<int>(button)); }
bool Mouse::GetButtonDown(Button button) { return Input::GetMouseButtonDown(static_cast<int>(button)); }
bool Mouse::GetButtonUp(Button button) { return Input::GetMouseButtonUp(static_cast<int>(button)); }

bool Mouse::PlaneRaycast(const engine::Plane& plane, Vec3& point) {
    return MiscExtensions::Raycast(plane, MiscExtensions::GetMouseRay(MainCameraOrThrow()), point);
}

bool Mouse::Raycast(uint32_t layerMask) {
    const engine::Ray ray = MiscExtensions::GetMouseRay(MainCameraOrThrow());
    return engine::Physics::Raycast(ray.origin, ray.direction, engine::math::kInfinity, layerMask);
}

bool Mouse::Raycast(engine::RaycastHit& hit, uint32_t layerMask) {
    return Raycast(hit, engine::math::kInfinity, layerMask, engine::TriggerMode::UseGlobal);
}

bool Mouse::Raycast(engine::RaycastHit& hit, float maxDistance, uint32_t layerMask,
                    engine::TriggerMode triggerInteraction) {
    const engine::Ray ray = MiscExtensions::GetMouseRay(MainCameraOrThrow());
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggerInteraction);
}

bool Keyboard::AnyKey() { return Input::AnyKey(); }
bool Keyboard::AnyKeyDown() { return Input::AnyKeyDown(); }
bool Keyboard::GetKey(Key key) { return Input::GetKey(key); }
bool Keyboard::GetKeyDown(Key key) { return Input::GetKeyDown(key); }
bool Keyboard::GetKeyUp(Key key) { return Input::GetKeyUp(key); }

namespace {

template <class Test>
bool AnyOf(std::span<const Key> keys, Test test) {
    for (Key key : keys)
        if (test(key)) return true;
    return false;
}

// The keys behind a modifier, tested in this order.
std::span<const Key> KeysOf(ModifierKey modifier) {
    static constexpr Key kShift[] = {Key::LeftShift, Key::RightShift};
    static constexpr Key kControl[] = {Key::LeftControl, Key::RightControl};
    static constexpr Key kAlt[] = {Key::LeftAlt, Key::RightAlt};
    static constexpr Key kCommand[] = {Key::LeftCommand, Key::RightCommand};
    static constexpr Key kControlOrCommand[] = {Key::LeftControl, Key::RightControl, Key::LeftCommand,
                                                Key::RightCommand};
    static constexpr Key kWindows[] = {Key::LeftWindows, Key::RightWindows};
    switch (modifier) {
        case ModifierKey::Shift: return kShift;
        case ModifierKey::Control: return kControl;
        case ModifierKey::Alt: return kAlt;
        case ModifierKey::Command: return kCommand;
        case ModifierKey::ControlOrCommand: return kControlOrCommand;
        case ModifierKey::Windows: return kWindows;
    }
    throw engine::ArgumentOutOfRange("modifier", engine::text::IntToText(static_cast<int32_t>(modifier)));
}

}  // namespace

bool Keyboard::GetKey(std::span<const Key> keys) { return AnyOf(keys, Input::GetKey); }
bool Keyboard::GetKeyDown(std::span<const Key> keys) { return AnyOf(keys, Input::GetKeyDown); }
bool Keyboard::GetKeyUp(std::span<const Key> keys) { return AnyOf(keys, Input::GetKeyUp); }

bool Keyboard::GetModifier(ModifierKey modifier) { return GetKey(KeysOf(modifier)); }
bool Keyboard::GetModifierDown(ModifierKey modifier) { return GetKeyDown(KeysOf(modifier)); }
bool Keyboard::GetModifierUp(ModifierKey modifier) { return GetKeyUp(KeysOf(modifier)); }

bool Keyboard::GetCombination(ModifierKey modifier, Key key) { return GetModifier(modifier) && GetKey(key); }
bool Keyboard::GetCombinationDown(ModifierKey modifier, Key key) { return GetModifier(modifier) && GetKeyDown(key); }
bool Keyboard::GetCombinationUp(ModifierKey modifier, Key key) {
    return (GetModifier(modifier) && GetKeyUp(key)) || (GetModifierUp(modifier) && GetKey(key));
}

bool Keyboard::GetCombination(ModifierKey modifier, ModifierKey secondModifier, Key key) {
    return GetModifier(modifier) && GetModifier(secondModifier) && GetKey(key);
}
bool Keyboard::GetCombinationDown(ModifierKey modifier, ModifierKey secondModifier, Key key) {
    return GetModifier(modifier) && GetModifier(secondModifier) && GetKeyDown(key);
}
bool Keyboard::GetCombinationUp(ModifierKey modifier, ModifierKey secondModifier, Key key) {
    return (GetModifier(modifier) && GetModifier(secondModifier) && GetKeyUp(key)) ||
           (GetModifierUp(modifier) && GetModifier(secondModifier) && GetKey(key)) ||
           (GetModifier(modifier) && GetModifierUp(secondModifier) && GetKey(key));
}

namespace {
template <bool (*Test)(ModifierKey)>
bool AnyModifier() {
    const int32_t count = EnumUtils::GetCount<ModifierKey>();
    for (int32_t i = 0; i < count; ++i)
        if (Test(static_cast<ModifierKey>(i))) return true;
    return false;
}
}  // namespace

bool Keyboard::GetAnyModifier() { return AnyModifier<&Keyboard::GetModifier>(); }
bool Keyboard::GetAnyModifierDown() { return AnyModifier<&Keyboard::GetModifierDown>(); }
bool Keyboard::GetAnyModifierUp() { return AnyModifier<&Keyboard::GetModifierUp>(); }

}  // namespace Framework
