// The on-screen joystick follows the finger that went down on it and ignores the others.
#include <gtest/gtest.h>

#include "platform/addons/OnScreenJoystick.h"
#include "platform/scene/testing.h"
#include "tests/platform/ui/UiFixture.h"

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

// The same joystick on an overlay canvas, fed by scripted touches through the event system:
// a 200 px square hit area centred at (200, 150) and a handle image inside it.
class JoystickEventsTest : public uitest::UiTest {
protected:
    JoystickEventsTest() {
        Canvas& canvas = MakeCanvas("Ctrl");
        RectTransform& area = uitest::MakeRect(canvas.GetTransform(), "Joystick",
                                               {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchored = {200, 150},
                                                .size = {200, 200}});
        area.Owner().Add<Image>().SetColor({1, 1, 1, 0});  // invisible, still hit
        joystick = &area.Owner().Add<OnScreenJoystick>();
        RectTransform& knob = uitest::MakeRect(area, "Handle", {.size = {60, 60}});
        knob.Owner().Add<Image>();
        joystick->handle = Ref<Transform>(&knob);
        handle = &knob;
    }
    void Frames(int n = 1) { h.Run(n, {.unscaled = 1.0 / 32.0}); }
    void Expect(Vec2 value, int32_t captured) {
        ExpectValue(*joystick, value);
        EXPECT_NEAR(handle->AnchoredPosition().x, value.x * 100.0f, 1e-3f);
        EXPECT_NEAR(handle->AnchoredPosition().y, value.y * 100.0f, 1e-3f);
        EXPECT_EQ(joystick->CapturedPointer(), captured);
    }
    OnScreenJoystick* joystick = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(JoystickEventsTest, TheFingerThatPressesItSteersUntilItLifts) {
    // Pointer ids follow the fingers' order: 0, 1, 2.
    in.At(0).TouchBegin(7, {600, 400});  // off the joystick: never reaches it
    in.At(1).TouchBegin(8, {230, 190});  // presses it through the hit area
    in.At(2).TouchBegin(9, {200, 150});  // on the handle, but a second finger
    in.At(3).TouchMove(9, {300, 150}).TouchMove(7, {200, 150});
    in.At(4).TouchMove(8, {200, 0});  // dragged off the joystick, it still steers
    in.At(5).TouchEnd(8, {200, 0});
    in.At(6).TouchMove(9, {200, 250});  // still ignored: its press came while one was held
    in.At(7).TouchEnd(9).TouchEnd(7);
    in.At(8).TouchBegin(10, {150, 150});

    Frames();
    Expect({0, 0}, OnScreenJoystick::kNoPointer);
    Frames();
    Expect({0.3f, 0.4f}, 1);
    Frames(2);
    Expect({0.3f, 0.4f}, 1);
    Frames();
    Expect({0, -1}, 1);
    Frames();
    Expect({0, 0}, OnScreenJoystick::kNoPointer);
    Frames(2);
    Expect({0, 0}, OnScreenJoystick::kNoPointer);
    Frames();
    Expect({-0.5f, 0}, 0);
}

TEST_F(JoystickEventsTest, TheMouseSteersAndDisablingLetsGo) {
    in.At(0).MoveMouse({250, 150}).PressButton(0);
    in.At(1).MoveMouse({255, 150});  // under the default drag threshold
    in.At(3).MoveMouse({270, 150});
    in.At(4).ReleaseButton(0);
    Frames();
    Expect({0.5f, 0}, EventSystem::kMouseLeft);
    Frames();
    Expect({0.55f, 0}, EventSystem::kMouseLeft);
    joystick->SetEnabled(false);  // centred; the held button's drag no longer reaches it
    Frames(2);
    Expect({0, 0}, OnScreenJoystick::kNoPointer);
    joystick->SetEnabled(true);
    Frames();
    Expect({0, 0}, OnScreenJoystick::kNoPointer);
}

}  // namespace
}  // namespace engine
