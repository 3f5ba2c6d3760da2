// The keyboard-and-mouse provider: the eight-way movement vector, the look multiplier and
// its sign, and which keys and buttons drive the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/KeyboardInputProvider.h"
#include "game/state/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/input/testing.h"
#include "platform/scene/testing.h"
#include "platform/storage/testing.h"

namespace {

using engine::Key;
using Game::KeyboardInputProvider;

// Input is scripted by frame index, and each h.Frame() moves on one index, so the provider reports
// what At(0) scripted after the first Frame() and At(1) after the second. The multiplier test
// needs no frames because it calls a static function.
TEST(KeyboardInputProviderTest, MovementAxisIsUnitOrZero) {
    struct Case {
        std::vector<Key> keys;
        float x, y;
    };
    // About 0.7071, the component of a unit diagonal: d * d + d * d = 1, so moving diagonally is
    // no faster than moving straight.
    const float d = std::sqrt(0.5f);
    // Opposite keys must cancel before the length is fixed: A, D and Up sum to (0, 1) and stay at
    // full length, while W and S leave exactly zero.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Key::W}, 0, 1},
        {{Key::W, Key::S}, 0, 0},
        {{Key::W, Key::D}, d, d},
        {{Key::LeftArrow, Key::DownArrow}, -d, -d},
        {{Key::A, Key::D, Key::UpArrow}, 0, 1},
    };
    for (const Case& c : cases) {
        // The harness and script are rebuilt for each case, because the script never releases its
        // keys.
        engine::testing::Harness h;
        engine::testing::InputScript in;
        for (Key k : c.keys) in.At(0).Press(k);
        h.Frame();
        KeyboardInputProvider provider;
        const engine::Vec2 axis = provider.GetMovementAxis();
        EXPECT_NEAR(axis.x, c.x, 1e-6f);
        EXPECT_NEAR(axis.y, c.y, 1e-6f);
    }
}

TEST(KeyboardInputProviderTest, SensitivityMultiplierRunsFromMinimumToMaximum) {
    // Linear from 0.1 to 4.0, with the setting clamped to 0..1 first: 0.5 gives 0.1 + 0.5 * 3.9 =
    // 2.05, and 3.0 counts as 1.0.
    const std::vector<std::pair<float, float>> cases = {{-1.0f, 0.1f}, {0.0f, 0.1f}, {0.5f, 2.05f},
                                                        {1.0f, 4.0f},  {3.0f, 4.0f}};
    for (const auto& [setting, m] : cases)
        EXPECT_FLOAT_EQ(KeyboardInputProvider::SensitivityMultiplier(setting), m) << setting;
}

TEST(KeyboardInputProviderTest, LookDeltaIsScaledAndAnUpwardMoveLooksUpUnlessInverted) {
    // Declared first, so it is in place before the settings are written and is destroyed last.
    engine::testing::ScopedMemoryPreferences prefs;
    engine::testing::Harness h;
    engine::testing::InputScript in;
    in.At(0).MoveMouseBy({10, 20});
    // The same move as in frame 0, so the inversion flag is what changes between the two looks.
    in.At(1).MoveMouseBy({10, 20});
    Game::GameSettings::SetMouseSensitivity(0.5f);
    Game::GameSettings::SetInvertMouse(false);
    KeyboardInputProvider provider;
    h.Frame();
    // The expected values come from the raw axes, not from 10 and 20, so the test does not depend
    // on how the engine scales mouse movement.
    const float rawX = engine::Input::GetAxisRaw("Mouse X");
    const float rawY = engine::Input::GetAxisRaw("Mouse Y");
    ASSERT_GT(rawY, 0.0f);  // an upward move
    engine::Vec2 look = provider.GetLookDelta();
    EXPECT_FLOAT_EQ(look.x, rawX * 2.05f);
    EXPECT_FLOAT_EQ(look.y, -rawY * 2.05f);  // negative pitch: looks up
    // Set after the provider was built, so the provider has to pick up a change made during its
    // lifetime.
    Game::GameSettings::SetInvertMouse(true);
    h.Frame();
    look = provider.GetLookDelta();
    EXPECT_FLOAT_EQ(look.y, engine::Input::GetAxisRaw("Mouse Y") * 2.05f);
}

TEST(KeyboardInputProviderTest, KeysAndButtonsDriveTheirQueries) {
    engine::testing::Harness h;
    engine::testing::InputScript in;
    in.At(0).Press(Key::Q).PressButton(1);
    // Space drives both jump and respawn in this frame.
    in.At(1).Release(Key::Q).Tap(Key::Space).ReleaseButton(1);
    in.At(2).Tap(Key::Return).Tap(Key::F).Tap(Key::Escape).PressButton(0);
    in.At(3).ReleaseButton(0).Tap(Key::RightControl);
    KeyboardInputProvider provider;

    h.Frame();
    EXPECT_TRUE(provider.IsKickPressed());
    EXPECT_TRUE(provider.IsThrowPressed());
    EXPECT_FALSE(provider.WasKickReleased());
    EXPECT_FALSE(provider.WasJumpPressed());
    h.Frame();
    // The kick query follows the held key and drops in the frame that reports the release.
    EXPECT_FALSE(provider.IsKickPressed());
    EXPECT_TRUE(provider.WasKickReleased());
    EXPECT_TRUE(provider.WasRightReleased());
    EXPECT_TRUE(provider.WasJumpPressed());
    EXPECT_TRUE(provider.WasRespawnPressed());  // Space
    h.Frame();
    EXPECT_TRUE(provider.WasRespawnPressed());  // Return and the left button
    EXPECT_TRUE(provider.WasInteractPressed());
    EXPECT_TRUE(provider.WasPausePressed());
    EXPECT_TRUE(provider.IsShootPressed());
    // The jump edge from Space lasts one frame.
    EXPECT_FALSE(provider.WasJumpPressed());
    h.Frame();
    EXPECT_TRUE(provider.WasShootReleased());
    EXPECT_TRUE(provider.WasJumpPressed());  // Right Control
    // Neither letting go of the left button nor tapping Right Control counts as a respawn.
    EXPECT_FALSE(provider.WasRespawnPressed());
    // The keyboard has no revive panel and no full-health key.
    EXPECT_FALSE(provider.WasRevivePressed());
    EXPECT_FALSE(provider.WasReviveCancelled());
    EXPECT_FALSE(provider.WasFullHealthPressed());
}

}  // namespace
