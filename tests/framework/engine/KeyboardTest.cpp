#include "framework/engine/Keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/engine/SceneReference.h"
#include "platform/input/testing.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"

namespace {

using engine::Key;
using Framework::Keyboard;
using Framework::ModifierKey;
using Framework::Mouse;

class KeyboardTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::InputScript in;
};

TEST_F(KeyboardTest, ModifiersTestEitherKeyOfTheirRow) {
    struct Case {
        Key held;
        ModifierKey modifier;
        bool expected;
    };
    const Case cases[] = {
        {Key::RightShift, ModifierKey::Shift, true},
        {Key::LeftShift, ModifierKey::Control, false},
        {Key::RightControl, ModifierKey::Control, true},
        {Key::LeftAlt, ModifierKey::Alt, true},
        {Key::RightCommand, ModifierKey::Command, true},
        {Key::LeftCommand, ModifierKey::ControlOrCommand, true},
        {Key::RightControl, ModifierKey::ControlOrCommand, true},
        {Key::LeftControl, ModifierKey::Command, false},
        {Key::RightWindows, ModifierKey::Windows, true},
    };
    int frame = 0;
    for (const Case& c : cases) {
        in.At(frame).Press(c.held);
        in.At(frame + 1).Release(c.held);
        h.Frame();
        EXPECT_EQ(Keyboard::GetModifier(c.modifier), c.expected) << static_cast<int>(c.held);
        EXPECT_EQ(Keyboard::GetModifierDown(c.modifier), c.expected);
        EXPECT_TRUE(Keyboard::GetAnyModifier());
        h.Frame();
        EXPECT_EQ(Keyboard::GetModifierUp(c.modifier), c.expected);
        EXPECT_TRUE(Keyboard::GetAnyModifierUp());
        EXPECT_FALSE(Keyboard::GetAnyModifier());
        frame += 2;
    }
}

TEST_F(KeyboardTest, CombinationsFireOnTheFrameTheyStartAndStop) {
    // Shift held, F pressed: down. F pressed first, shift later: never down.
    in.At(0).Press(Key::LeftShift);
    in.At(1).Press(Key::F);
    in.At(2).Release(Key::LeftShift);
    in.At(3).Release(Key::F);
    in.At(4).Press(Key::F);
    in.At(5).Press(Key::RightShift);
    in.At(6).Release(Key::F);
    struct Expect {
        bool held, down, up;
    };
    const Expect frames[] = {
        {false, false, false}, {true, true, false},  {false, false, true}, {false, false, false},
        {false, false, false}, {true, false, false}, {false, false, true},
    };
    for (const Expect& e : frames) {
        h.Frame();
        EXPECT_EQ(Keyboard::GetCombination(ModifierKey::Shift, Key::F), e.held);
        EXPECT_EQ(Keyboard::GetCombinationDown(ModifierKey::Shift, Key::F), e.down);
        EXPECT_EQ(Keyboard::GetCombinationUp(ModifierKey::Shift, Key::F), e.up);
    }
}

TEST_F(KeyboardTest, TwoModifierCombinationEndsWhicheverKeyIsLetGo) {
    in.At(0).Press(Key::LeftControl).Press(Key::LeftShift).Press(Key::S);
    in.At(1).Release(Key::LeftShift);
    in.At(2).Press(Key::LeftShift);
    in.At(3).Release(Key::LeftControl);
    h.Frame();
    EXPECT_TRUE(Keyboard::GetCombinationDown(ModifierKey::Control, ModifierKey::Shift, Key::S));
    h.Frame();
    EXPECT_TRUE(Keyboard::GetCombinationUp(ModifierKey::Control, ModifierKey::Shift, Key::S));
    h.Frame();
    EXPECT_TRUE(Keyboard::GetCombination(ModifierKey::Control, ModifierKey::Shift, Key::S));
    EXPECT_FALSE(Keyboard::GetCombinationDown(ModifierKey::Control, ModifierKey::Shift, Key::S));
    h.Frame();
    EXPECT_TRUE(Keyboard::GetCombinationUp(ModifierKey::Control, ModifierKey::Shift, Key::S));
}

TEST_F(KeyboardTest, KeyListsAndBadModifiers) {
    in.At(0).Press(Key::B);
    h.Frame();
    EXPECT_FALSE(Keyboard::GetKey(std::vector<Key>{}));
    EXPECT_TRUE(Keyboard::GetKey({Key::A, Key::B}));
    EXPECT_TRUE(Keyboard::GetKeyDown({Key::B}));
    EXPECT_FALSE(Keyboard::GetKeyUp({Key::A, Key::B}));
    EXPECT_TRUE(Keyboard::AnyKey());
    try {
        Keyboard::GetModifier(static_cast<ModifierKey>(6));
        FAIL();
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "modifier");
        EXPECT_EQ(e.ActualValue(), "6");
    }
    EXPECT_THROW(Keyboard::GetCombinationUp(static_cast<ModifierKey>(-1), Key::B), engine::ArgumentOutOfRange);
}

TEST_F(KeyboardTest, MouseButtonsAndWheel) {
    in.At(0).PressButton(1).Scroll(1);
    in.At(1).ReleaseButton(1);
    h.Frame();
    EXPECT_TRUE(Mouse::GetButtonDown(Mouse::Button::Right));
    EXPECT_TRUE(Mouse::GetButton(Mouse::Button::Right));
    EXPECT_FALSE(Mouse::GetButton(Mouse::Button::Left));
    EXPECT_TRUE(Mouse::HasScrolledUp());
    h.Frame();
    EXPECT_TRUE(Mouse::GetButtonUp(Mouse::Button::Right));
    EXPECT_EQ(Mouse::ScrollwheelDelta(), 0.0f);
    EXPECT_FALSE(Mouse::HasScrolledUp());
    EXPECT_FALSE(Mouse::HasScrolledDown());
}

TEST_F(KeyboardTest, MouseRaysNeedAMainCameraAndHonourTheMask) {
    in.At(0).MoveMouse({400, 300});
    h.Frame();
    EXPECT_THROW(Mouse::Raycast(engine::kAllLayers), engine::MissingObject);

    engine::SceneObject& eye = engine::SceneObject::Create("Eye");
    eye.Add<engine::Camera>().SetMainFlag(true);
    // A wall far out along the mouse ray, on layer 8.
    const engine::Ray ray = Framework::SceneUtils::MainCamera()->ScreenPointToRay({400, 300, 0});
    engine::SceneObject& far = engine::SceneObject::Create("Far");
    far.Add<engine::BoxCollider>().SetSize({100, 100, 1});
    far.GetTransform().SetPosition(ray.origin + ray.direction * 5000.0f);
    far.SetLayer(8);
    EXPECT_TRUE(Mouse::Raycast(1u << 8));
    EXPECT_FALSE(Mouse::Raycast(1u << 9));
    engine::RaycastHit hit;
    EXPECT_TRUE(Mouse::Raycast(hit, engine::kAllLayers));
    EXPECT_EQ(hit.collider, far.Get<engine::Collider>());
}

}  // namespace
