// The touch provider over the on-screen controls: latched edges reported once, the respawn
// order, the scaled joystick and the look area's capture, clamp and consumption.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/input/InputTypes.h"
#include "frontend/input/TouchActionButton.h"
#include "frontend/input/TouchInputProvider.h"
#include "frontend/input/TouchLookArea.h"
#include "game/state/GameSettings.h"
#include "platform/addons/OnScreenJoystick.h"
#include "platform/addons/testing.h"
#include "platform/storage/testing.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using Frontend::TouchActionButton;
using Frontend::TouchInputProvider;
using Frontend::TouchLookArea;

// Exercises the touch provider without the layer's root: tests feed pointer events or joystick
// values to the controls and read the answers from the provider. A button keeps a held state,
// which the Is queries read, and latched press and release flags, which the Was queries clear as
// they read them. Asking twice therefore changes the answer, and the order of the expectations is
// part of each test. Frames matter only for the look area, which polls a captured finger.
void Down(TouchActionButton& b) {
    engine::PointerEventData data;
    b.OnPointerDown(data);
}
void Up(TouchActionButton& b) {
    engine::PointerEventData data;
    b.OnPointerUp(data);
}

// An 800 x 600 overlay canvas with a joystick, the look area over its right 55 % and the
// eleven buttons.
class TouchProviderTest : public engine::uitest::UiTest {
protected:
    TouchProviderTest() {
        Frontend::RegisterInputTypes();
        // The multiplier reappears in the expected values of the look tests, so changing this
        // sensitivity means changing them.
        Game::GameSettings::SetMouseSensitivity(0.5f);  // multiplier 2.05
        Game::GameSettings::SetInvertMouse(false);
        engine::Canvas& canvas = MakeCanvas("Ctrl");
        engine::Transform& root = canvas.GetTransform();
        joystick = &engine::SceneObject::Create("Joystick").Add<engine::OnScreenJoystick>();
        // On the 800 wide canvas the area covers x from 360 to 800, which decides which pointer
        // positions below count as inside.
        engine::RectTransform& areaRect = engine::uitest::MakeRect(
            root, "Area", {.anchorMin = {0.45f, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        area = &areaRect.Owner().Add<TouchLookArea>();
        // The order is a contract: the constructor call below passes the buttons by position and
        // the tests use the same indices, such as 5 for interact, 7 for throw and 10 for
        // cancelling a revive.
        for (const char* name : {"ShootButton", "ShootButton (1)", "KickButton", "RightButton", "JumpButton",
                                 "InteractButton", "FullHealth", "ThrowButton", "PauseButton", "Revive",
                                 "ReviveCancel"})
            buttons.push_back(&engine::uitest::MakeRect(root, name).Owner().Add<TouchActionButton>());
        provider = std::make_unique<TouchInputProvider>(joystick, area, buttons[0], buttons[1], buttons[2],
                                                        buttons[3], buttons[4], buttons[5], buttons[6],
                                                        buttons[7], buttons[8], buttons[9], buttons[10]);
    }

    TouchActionButton& shoot() { return *buttons[0]; }
    TouchActionButton& shoot2() { return *buttons[1]; }
    TouchActionButton& kick() { return *buttons[2]; }
    TouchActionButton& right() { return *buttons[3]; }
    TouchActionButton& jump() { return *buttons[4]; }

    // As a member it is constructed before the constructor body runs, so it is in place when the
    // mouse settings are written.
    engine::testing::ScopedMemoryPreferences prefs;
    engine::OnScreenJoystick* joystick = nullptr;
    TouchLookArea* area = nullptr;
    // Plain pointers to components that belong to their scene objects; destroying an object leaves
    // its entry dangling.
    std::vector<TouchActionButton*> buttons;
    std::unique_ptr<TouchInputProvider> provider;
};

TEST_F(TouchProviderTest, EdgesAreLatchedAndReportedOnce) {
    // Pressed and released between two queries: the press is reported once, the held state
    // is already gone.
    Down(jump());
    Down(jump());  // a second down while held sets nothing new
    Up(jump());
    // The release ended the hold but did not take back the latched press, which is what lets a
    // quick tap between two polls still count.
    EXPECT_FALSE(jump().IsPressed());
    EXPECT_TRUE(provider->WasJumpPressed());
    EXPECT_FALSE(provider->WasJumpPressed());

    // Each edge query reads its own button's flag.
    struct Case {
        int button;
        std::function<bool(TouchInputProvider&)> query;
    };
    const std::vector<Case> presses = {
        {5, &TouchInputProvider::WasInteractPressed}, {6, &TouchInputProvider::WasFullHealthPressed},
        {8, &TouchInputProvider::WasPausePressed},    {9, &TouchInputProvider::WasRevivePressed},
        {10, &TouchInputProvider::WasReviveCancelled},
    };
    // The second query must fail while the button is still held: it reports the press, not the
    // hold.
    for (const Case& c : presses) {
        Down(*buttons[c.button]);
        EXPECT_TRUE(c.query(*provider)) << c.button;
        EXPECT_FALSE(c.query(*provider)) << c.button;
        Up(*buttons[c.button]);
    }

    // Releases: shoot from either button, kick, right; throw only feeds the held query.
    Down(shoot2());
    // Only the second shoot button is down, so either one is enough for the held query.
    EXPECT_TRUE(provider->IsShootPressed());
    Up(shoot2());
    EXPECT_TRUE(provider->WasShootReleased());
    EXPECT_FALSE(provider->WasShootReleased());
    Down(right());
    EXPECT_TRUE(provider->IsRightPressed());
    EXPECT_FALSE(provider->IsThrowPressed());
    Up(right());
    EXPECT_TRUE(provider->WasrightReleased());
    EXPECT_FALSE(provider->WasRightReleased());
    // Index 7 is the throw button; its held state is the only thing checked here.
    Down(*buttons[7]);
    EXPECT_TRUE(provider->IsThrowPressed());
    Down(kick());
    EXPECT_TRUE(provider->IsKickPressed());
    Up(kick());
    EXPECT_TRUE(provider->WasKickReleased());

    // Reset and disabling clear all three.
    Down(shoot());
    shoot().ResetState();
    EXPECT_FALSE(shoot().IsPressed());
    EXPECT_FALSE(shoot().ConsumePressed());
    // The reset also ended the hold, so this down counts as a new press although no up came in
    // between.
    Down(shoot());
    shoot().SetEnabled(false);
    EXPECT_FALSE(shoot().IsPressed());
    EXPECT_FALSE(shoot().ConsumePressed());
}

TEST_F(TouchProviderTest, RespawnTakesTheFirstSetFlagAndClearsUpToIt) {
    // Capturing a pointer latches the area's press flag just as a button's down does, and this
    // flag is the first one the respawn query looks at.
    area->CapturePointer(-1, {600, 300}, false);  // the look area's press flag
    Down(shoot());
    Down(jump());
    Down(kick());
    // Each call spends a single flag, so three flags give three true answers in a fixed order.
    EXPECT_TRUE(provider->WasRespawnPressed());  // the look area
    EXPECT_TRUE(provider->WasRespawnPressed());  // shoot
    EXPECT_TRUE(provider->WasRespawnPressed());  // jump
    EXPECT_FALSE(provider->WasJumpPressed());
    EXPECT_TRUE(kick().ConsumePressed());  // left set, read by no other query
    // The look area, shoot and jump flags have all been spent by now.
    EXPECT_FALSE(provider->WasRespawnPressed());

    // Both buttons are still held from above, and a down while held latches nothing, so they are
    // released first.
    Up(jump());
    Up(kick());
    Down(jump());
    Down(kick());
    EXPECT_TRUE(provider->WasRespawnPressed());
    // With no look or shoot press waiting, the respawn query used up the jump press, while the
    // kick's flag is untouched.
    EXPECT_FALSE(jump().ConsumePressed());
    EXPECT_TRUE(kick().ConsumePressed());
}

TEST_F(TouchProviderTest, MovementIsTheClampedJoystickTimesTheScale) {
    struct Case {
        engine::Vec2 value, expected;
    };
    // The stick is limited to length 1 and then multiplied by 0.7. (1, 1) becomes (0.7071, 0.7071)
    // and then 0.4950 on each axis, while (0.3, 0.4) has length 0.5 and is only scaled, to (0.21,
    // 0.28).
    const std::vector<Case> cases = {
        {{1, 1}, {0.4950f, 0.4950f}}, {{0.3f, 0.4f}, {0.21f, 0.28f}}, {{0, 0}, {0, 0}}, {{-1, 0}, {-0.7f, 0}}};
    for (const Case& c : cases) {
        engine::testing::SetJoystickValue(*joystick, c.value);
        const engine::Vec2 axis = provider->GetMovementAxis();
        EXPECT_NEAR(axis.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(axis.y, c.expected.y, 1e-4f);
    }
}

TEST_F(TouchProviderTest, AbsentControlsAnswerFalseAndZero) {
    // Thirteen nulls: the joystick, the look area and the eleven buttons.
    TouchInputProvider none(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr);
    const std::vector<std::function<bool(TouchInputProvider&)>> queries = {
        &TouchInputProvider::IsShootPressed,     &TouchInputProvider::IsThrowPressed,
        &TouchInputProvider::IsKickPressed,      &TouchInputProvider::WasRespawnPressed,
        &TouchInputProvider::WasRevivePressed,   &TouchInputProvider::WasReviveCancelled,
        &TouchInputProvider::WasJumpPressed,     &TouchInputProvider::WasPausePressed,
        &TouchInputProvider::WasInteractPressed, &TouchInputProvider::WasFullHealthPressed,
        &TouchInputProvider::WasShootReleased,   &TouchInputProvider::WasKickReleased,
        &TouchInputProvider::WasRightReleased,   &TouchInputProvider::IsRightPressed};
    for (const auto& q : queries) EXPECT_FALSE(q(none));
    EXPECT_EQ(none.GetMovementAxis().x, 0.0f);
    EXPECT_EQ(none.GetLookDelta().y, 0.0f);

    // A control destroyed after binding counts as absent.
    Down(jump());
    engine::DestroyNow(engine::Ref<engine::Object>(&jump().Owner()));
    EXPECT_FALSE(provider->WasJumpPressed());
}

TEST_F(TouchProviderTest, LookDeltaIsClampedScaledAndConsumedOnce) {
    // The clamp comes before the multiplier: 1000 * 0.12 = 120 is cut to 45, and 45 * 2.05 = 92.25
    // is returned, well above the limit itself.
    area->AddDelta({1000, 0});  // 120 after the sensitivity, clamped to 45
    area->AddDelta({0, 10});    // 1.2 up
    engine::Vec2 look = provider->GetLookDelta();
    EXPECT_NEAR(look.x, 45.0f * 2.05f, 1e-3f);
    EXPECT_NEAR(look.y, -1.2f * 2.05f, 1e-4f);  // upward looks up: negative pitch
    // The first read emptied the accumulated movement, so without new input the camera stops.
    look = provider->GetLookDelta();
    EXPECT_EQ(look.x, 0.0f);
    EXPECT_EQ(look.y, 0.0f);

    Game::GameSettings::SetInvertMouse(true);
    // A negative sensitivity ends at the small positive multiplier 0.1, so it cannot reverse the
    // view. The sign below comes from the inversion alone: 10 * 0.12 * 0.1 = +0.12.
    Game::GameSettings::SetMouseSensitivity(-2.0f);
    area->AddDelta({0, 10});
    EXPECT_NEAR(provider->GetLookDelta().y, 1.2f * 0.1f, 1e-5f);
}

TEST_F(TouchProviderTest, AFingerSlidingIntoTheAreaIsCapturedAndFirstRebases) {
    // The steps are scripted by frame number, and each h.Frame() below plays the next one, so the
    // checks have to stay in step with the script.
    in.At(0).TouchBegin(7, {100, 300});  // on the left, outside the area
    in.At(1).TouchMove(7, {500, 300});   // inside: captured
    in.At(2).TouchMove(7, {505, 310});   // the first polled position only re-bases
    in.At(3).TouchMove(7, {515, 330});
    in.At(4).TouchEnd(7);
    h.Frame();
    EXPECT_FALSE(area->IsDragging());
    h.Frame();
    EXPECT_TRUE(area->IsDragging());
    // The area reports pointer id 0, not the finger id 7 used in the script.
    EXPECT_EQ(area->ActivePointerId(), 0);
    h.Frame();
    // The move from (500, 300) to (505, 310) is dropped, so a capture does not make the view jump.
    EXPECT_EQ(area->ConsumeLookDelta().x, 0.0f);
    h.Frame();
    const engine::Vec2 raw = area->ConsumeLookDelta();
    // Counted from the re-based point (505, 310): 10 across gives 2.46 and 20 up gives -4.92. The
    // area has already applied both factors, so the provider must not multiply again.
    EXPECT_NEAR(raw.x, 10 * 0.12f * 2.05f, 1e-4f);
    EXPECT_NEAR(raw.y, -20 * 0.12f * 2.05f, 1e-4f);
    h.Frame();
    EXPECT_FALSE(area->IsDragging());
    EXPECT_TRUE(area->ConsumePressed());  // released, press flag kept
    EXPECT_FALSE(area->ConsumePressed());
}

TEST_F(TouchProviderTest, AMousePointerIsFollowedThroughDragEvents) {
    engine::PointerEventData data;
    data.pointerId = -1;
    data.position = {600, 300};
    area->OnPointerDown(data);
    EXPECT_TRUE(area->IsDragging());
    engine::PointerEventData other = data;
    other.pointerId = -2;
    area->OnPointerDown(other);  // ignored while captured
    EXPECT_EQ(area->ActivePointerId(), -1);
    other.position = {700, 400};
    area->OnDrag(other);  // not the captured pointer
    data.position = {610, 300};
    // Drag events count from the press position without re-basing: 600 to 610 to 620 adds up to
    // 20, or 4.92 after both factors. Had the other pointer's move to 700 been accepted, the sum
    // would differ.
    area->OnDrag(data);
    data.position = {620, 305};
    area->OnDrag(data);
    h.Frame();  // polling leaves a mouse pointer alone
    EXPECT_NEAR(area->ConsumeLookDelta().x, 20 * 0.12f * 2.05f, 1e-4f);
    // Ends the capture only; the press latched by the first down is still there to be consumed
    // once.
    area->OnPointerUp(data);
    EXPECT_FALSE(area->IsDragging());
    EXPECT_TRUE(area->ConsumePressed());
}

}  // namespace
