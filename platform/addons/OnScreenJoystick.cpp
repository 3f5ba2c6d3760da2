/*
 * Turns one captured finger into a joystick value and a handle position. Down and drag both go
 * through Follow, which computes the value and then places the handle; lifting the finger goes
 * through Reset, which frees the pointer for the next one.
 */
#include "platform/addons/OnScreenJoystick.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

void OnScreenJoystick::Reset() {
    pointer_ = kNoPointer;
    value_ = {};
    PlaceHandle();
}

bool OnScreenJoystick::PointerDown(int32_t pointerId, Vec2 screen) {
    if (pointer_ != kNoPointer || pointerId == kNoPointer) return false;
    pointer_ = pointerId;
    Follow(screen);
    return true;
}

void OnScreenJoystick::PointerDrag(int32_t pointerId, Vec2 screen) {
    // The second test matters when no finger is held: an event carrying kNoPointer would otherwise
    // match the free state.
    if (pointerId == pointer_ && pointer_ != kNoPointer) Follow(screen);
}

void OnScreenJoystick::PointerUp(int32_t pointerId) {
    if (pointerId == pointer_ && pointer_ != kNoPointer) Reset();
}

void OnScreenJoystick::Follow(Vec2 screen) {
    const Transform& t = GetTransform();
    const Vec3 centre = t.Position();
    // With radius 100 and world scale 2 the reach is 200, so a finger 100 pixels to the right
    // gives 0.5 and the handle sits at local x 50. The absolute value keeps a mirrored joystick
    // working.
    const float reach = radius * std::fabs(t.WorldScale().x);
    const Vec2 offset{screen.x - centre.x, screen.y - centre.y};
    value_ = {};
    if (reach > 0.0f && std::isfinite(reach) && std::isfinite(offset.x) && std::isfinite(offset.y)) {
        value_ = {offset.x / reach, offset.y / reach};
        // Only longer offsets are shortened, so a partial push keeps its strength.
        if (value_.SqrLength() > 1.0f) value_ = value_.Normalized();
    }
    PlaceHandle();
}

void OnScreenJoystick::PlaceHandle() {
    Transform* h = handle.TryGet();
    if (!h) return;
    const Vec3 p = h->LocalPosition();
    // The handle's own z is kept, so its depth does not change.
    h->SetLocalPosition({value_.x * radius, value_.y * radius, p.z});
}

// The value and the captured pointer are left out, as they are in the copy constructor.
ENGINE_DESCRIBE(OnScreenJoystick) {
    ENGINE_FIELD(radius);
    ENGINE_FIELD(handle);
}

}  // namespace engine
