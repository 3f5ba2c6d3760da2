#pragma once
// An on-screen joystick: a finger put down on it is captured, and while it is held the value
// is the finger's offset from the joystick's centre divided by its radius, kept within length
// 1, with x to the right and y up (screen space). Other fingers are ignored until the
// captured one lifts. Lifting it, Reset() and disabling the joystick zero the value and
// centre the handle.
//
// The centre is the joystick's world position and the radius is `radius` times its world x
// scale, so on an overlay canvas (whose world units are pixels) both are in pixels. The
// handle, when set, is moved to value x radius in the joystick's own units. A radius that is
// not positive, or a position that is not finite, gives the value 0.
//
// It takes its pointers from the event system: a down, drag or up that reaches it (a graphic
// on it or under it is hit) goes to PointerDown, PointerDrag or PointerUp. Drags start at the
// press, with no threshold.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/EventSystem.h"

namespace engine {

class OnScreenJoystick;
namespace testing {
void SetJoystickValue(OnScreenJoystick& joystick, Vec2 value);
}

class OnScreenJoystick final : public Behaviour,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
    ENGINE_TYPE(OnScreenJoystick, Behaviour, "Engine.Addons.OnScreenJoystick");

public:
    static constexpr int32_t kNoPointer = EventSystem::kInvalidPointerId;

    OnScreenJoystick() = default;
    OnScreenJoystick(const OnScreenJoystick& other) : Behaviour(other), radius(other.radius), handle(other.handle) {}

    float radius = 100.0f;
    Ref<Transform> handle;

    float Horizontal() const noexcept { return value_.x; }
    float Vertical() const noexcept { return value_.y; }
    Vec2 Value() const noexcept { return value_; }
    void Reset();

    // Pointer input at screen positions (pixels, bottom-left origin). Down captures the
    // pointer when none is captured and returns whether it did.
    bool PointerDown(int32_t pointerId, Vec2 screen);
    void PointerDrag(int32_t pointerId, Vec2 screen);
    void PointerUp(int32_t pointerId);
    int32_t CapturedPointer() const noexcept { return pointer_; }

    void OnPointerDown(PointerEventData& data) override { PointerDown(data.pointerId, data.position); }
    void OnDrag(PointerEventData& data) override { PointerDrag(data.pointerId, data.position); }
    void OnPointerUp(PointerEventData& data) override { PointerUp(data.pointerId); }
    float DragThreshold() const override { return 0.0f; }

protected:
    void OnDisabled() override { Reset(); }

private:
    friend void testing::SetJoystickValue(OnScreenJoystick&, Vec2);
    void Follow(Vec2 screen);
    void PlaceHandle();

    Vec2 value_;
    int32_t pointer_ = kNoPointer;
};

}  // namespace engine
