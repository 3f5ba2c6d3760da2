// The on-screen joystick follows the finger that went down on it and ignores the others.
#include <gtest/gtest.h>

#include "platform/addons/OnScreenJoystick.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

// A joystick centred at (200, 150) pixels with a 100 px radius, and its handle.
struct Stick {
    Stick() {
        SceneObject& o = SceneObject::Create("Joystick");
        o.GetTransform().SetPosition({200, 150, 0});
        joystick = &o.Add<OnScreenJoystick>();
        SceneObject& knob = SceneObject::Create("Handle");
        knob.GetTransform().SetParent(&o.GetTransform(), KeepWorld::No);
        joystick->handle = Ref<Transform>(&knob.GetTransform());
        handle = &knob.GetTransform();
    }
    OnScreenJoystick* joystick;
    Transform* handle;
};

void ExpectValue(const OnScreenJoystick& j, Vec2 v) {
    EXPECT_NEAR(j.Horizontal(), v.x, 1e-5f);
    EXPECT_NEAR(j.Vertical(), v.y, 1e-5f);
}

TEST(OnScreenJoystick, TwoFingersOnlyTheCapturedOneSteers) {
    testing::Harness h;
    Stick s;
    OnScreenJoystick& j = *s.joystick;
    EXPECT_TRUE(j.PointerDown(0, {230, 190}));  // (30, 40) from the centre
    ExpectValue(j, {0.3f, 0.4f});
    EXPECT_NEAR(s.handle->LocalPosition().x, 30.0f, 1e-4f);
    EXPECT_NEAR(s.handle->LocalPosition().y, 40.0f, 1e-4f);

    EXPECT_FALSE(j.PointerDown(1, {100, 150}));  // a second finger is ignored
    j.PointerDrag(1, {100, 150});
    j.PointerUp(1);
    ExpectValue(j, {0.3f, 0.4f});
    EXPECT_EQ(j.CapturedPointer(), 0);

    j.PointerDrag(0, {200, 0});  // beyond the radius, straight down: length 1, y up
    ExpectValue(j, {0.0f, -1.0f});
    j.PointerDrag(0, {500, 550});
    ExpectValue(j, {0.6f, 0.8f});
    EXPECT_NEAR(s.handle->LocalPosition().y, 80.0f, 1e-4f);

    j.PointerUp(0);  // centred, and the other finger may now take it
    ExpectValue(j, {0, 0});
    EXPECT_EQ(s.handle->LocalPosition().x, 0.0f);
    EXPECT_TRUE(j.PointerDown(1, {150, 150}));
    ExpectValue(j, {-0.5f, 0});
}

TEST(OnScreenJoystick, ResetDisablingScaleAndBadInput) {
    testing::Harness h;
    Stick s;
    OnScreenJoystick& j = *s.joystick;
    j.PointerDown(0, {250, 150});
    j.Reset();
    ExpectValue(j, {0, 0});
    EXPECT_TRUE(j.PointerDown(1, {250, 150}));  // nothing captured after a reset
    j.SetEnabled(false);
    ExpectValue(j, {0, 0});
    EXPECT_EQ(j.CapturedPointer(), OnScreenJoystick::kNoPointer);
    j.SetEnabled(true);

    // A canvas scale of 2 doubles the radius on screen.
    s.joystick->GetTransform().SetLocalScale({2, 2, 2});
    j.PointerDown(0, {300, 150});
    ExpectValue(j, {0.5f, 0});
    j.PointerUp(0);

    j.radius = 0.0f;
    j.PointerDown(0, {300, 150});
    ExpectValue(j, {0, 0});
    j.radius = 100.0f;
    j.PointerDrag(0, {std::nanf(""), 150});
    ExpectValue(j, {0, 0});
}

}  // namespace
}  // namespace engine
