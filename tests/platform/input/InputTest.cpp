/*
 * Plays scripted events into frames run by a harness and checks what the Input queries answer
 * after each frame. The number given to At counts frames from zero, so events at 0 show after the
 * first h.Frame() call. The script is filled before the first frame, and the assertions then step
 * through the frames in order, so adding or removing a frame call shifts the checks that follow.
 * The last two tests need no frames: they cover key codes and names, and the flip between top-left
 * and bottom-left coordinates.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenSpace.h"
#include "platform/input/testing.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

// Records what the per-frame pass sees, to show every query in a frame agrees.
struct Watcher : Behaviour {
    std::vector<std::pair<bool, bool>> seen;  // (F down, F held) in each frame
    // Samples from inside the frame, while the test body samples after it; both must see the same
    // edges.
    void OnFrame() override { seen.emplace_back(Input::GetKeyDown(Key::F), Input::GetKey(Key::F)); }
};

TEST(InputTest, EdgesLastOneFrameAndAreSeenByTheWholeFrame) {
    testing::Harness h;
    testing::InputScript in;
    in.At(0).Press(Key::F);
    in.At(2).Release(Key::F);
    in.At(3).Tap(Key::Q);
    auto& w = SceneObject::Create("W").Add<Watcher>();
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::AnyKeyDown());
    h.Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    EXPECT_TRUE(Input::AnyKey());
    h.Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));
    EXPECT_FALSE(Input::AnyKey());
    h.Frame();
    // Pressed and released within one frame: both edges, not held.
    EXPECT_TRUE(Input::GetKeyDown(Key::Q));
    EXPECT_TRUE(Input::GetKeyUp(Key::Q));
    EXPECT_FALSE(Input::GetKey(Key::Q));
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
    // One pair per frame for F: pressed, held, released, idle. In the release frame held is
    // already false, and the tap on Q leaves F untouched.
    EXPECT_EQ(w.seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}, {false, false}}));
}

TEST(InputTest, MouseButtonsAxesWheelAndText) {
    testing::Harness h;
    testing::InputScript in;
    // Text from both Type calls in one frame is joined in order, and the last character takes more
    // than one byte in UTF-8.
    in.At(0).MoveMouse({100, 50}).PressButton(1).Type("ab").Type("ç");
    in.At(1).MoveMouse({110, 40}).MoveMouse({130, 45}).Scroll(-2).ReleaseButton(1);
    h.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::AnyKeyDown());  // buttons count as keys
    EXPECT_EQ(Input::InputString(), "abç");
    EXPECT_EQ(Input::MousePosition(), (Vec3{100, 50, 0}));
    h.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::InputString(), "");
    // Axes cover the whole frame, not single events: x goes from 100 through 110 to 130, giving
    // 30, and y from 50 through 40 to 45, giving -5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30.0f * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -5.0f * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetMouseButton(7));
    h.Frame();
    // With no event in this frame the motion and wheel axes fall back to zero rather than keeping
    // their last value.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputTest, TouchPhasesFingerIdsAndMouseEmulation) {
    testing::Harness h;
    testing::InputScript in;
    in.At(0).TouchBegin(501, {10, 20});
    in.At(1).TouchBegin(502, {300, 40});
    in.At(2).TouchMove(501, {15, 30}).TouchMove(501, {20, 35});
    in.At(3).TouchEnd(501);
    in.At(4).TouchBegin(503, {50, 50});
    in.At(5).TouchCancel(502);

    h.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The script's finger number 501 is mapped to a small id, starting at 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec3{10, 20, 0}));

    h.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::MousePosition(), (Vec3{10, 20, 0}));  // only the first touch drives the mouse

    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Two moves in one frame make one delta, from the frame's starting position to the last one:
    // (20, 35) - (10, 20) = (10, 15).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 15}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::MousePosition(), (Vec3{20, 35, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));

    h.Frame();
    // A finished touch stays in the list for the frame that reports its end, and leaves in the
    // next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    h.Frame();
    // The ended touch left; the new finger takes the lowest free id, and with no touch
    // driving the mouse, it takes the mouse over.
    ASSERT_EQ(Input::TouchCount(), 2);
    // List order follows arrival, not id: finger 502 moved up to index 0 with its id 1, and the
    // newcomer sits behind it with id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the cancelled finger was not driving the mouse
    // Two touches are listed, counting the cancelled one, so index 2 is the first one past the
    // end.
    EXPECT_THROW((void)Input::GetTouch(2), IndexOutOfRange);
    h.Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST(InputTest, KeyNamesRoundTripAndKeepTheStoredCodes) {
    // Pins the numeric values, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(Key::E), 101);
    EXPECT_EQ(static_cast<int>(Key::R), 114);
    EXPECT_EQ(static_cast<int>(Key::Q), 113);
    EXPECT_EQ(static_cast<int>(Key::LeftShift), 304);
    for (Key k : {Key::A, Key::F5, Key::LeftShift, Key::BackQuote, Key::Alpha3, Key::Keypad0, Key::Return})
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    // Unknown input does not throw in either direction: a code without a name gives "None", a name
    // without a code gives Key::None.
    EXPECT_EQ(KeyName(static_cast<Key>(5000)), "None");
    EXPECT_EQ(KeyFromName("Nope"), Key::None);
}

TEST(ScreenSpaceTest, TopLeftConversionsRoundTrip) {
    // Only y changes, measured from the other edge: 600 - 30 = 570. The same subtraction undoes
    // it.
    const Vec2 p = screenspace::FromTopLeft(10, 30, 600);
    EXPECT_EQ(p, (Vec2{10, 570}));
    EXPECT_EQ(screenspace::ToTopLeft(p, 600), (Vec2{10, 30}));
    // A motion has no origin, so the screen height plays no part and y only changes sign.
    EXPECT_EQ(screenspace::MotionFromTopLeft(3, 4), (Vec2{3, -4}));
    // x is 0.5 * 800 = 400, and y is (1 - 0.25) * 600 = 450.
    EXPECT_EQ(screenspace::FromNormalisedTopLeft(0.5f, 0.25f, 800, 600), (Vec2{400, 450}));
}

}  // namespace
}  // namespace engine
