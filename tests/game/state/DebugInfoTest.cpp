// The debug overlay: lines within and across frames, the frame rate and Shift+F; the editor
// switches read as their defaults in the game.
#include <gtest/gtest.h>

#include "game/state/DebugInfo.h"
#include "game/state/GameConfig.h"
#include "game/state/SceneViewCameraMode.h"
#include "platform/assets/testing.h"
#include "platform/input/testing.h"
#include "platform/scene/testing.h"

namespace {

using Game::DebugInfo;

TEST(DebugInfoTest, LinesBelongToOneFrameAndTheRateCountsRealTime) {
    engine::testing::Harness h;
    // The config is in the asset store before start-up runs, so a lookup made from then on finds
    // it.
    engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
    h.RunStartup();
    h.Frame({.unscaled = 0.125});
    DebugInfo::Display("Sugar: 0.5");
    DebugInfo::Display("Hidden");
    EXPECT_EQ(DebugInfo::Info(), "Sugar: 0.5\nHidden\n");
    h.Frame({.unscaled = 0.125});
    // The rate is still 0 because only two frames, 0.25 seconds, have passed and no full second
    // has been measured yet.
    EXPECT_EQ(DebugInfo::OverlayText(), "FPS: 0\n");  // last frame's lines are gone
    DebugInfo::Display("Next");
    EXPECT_EQ(DebugInfo::Info(), "Next\n");
    // With the two frames above this makes 8 frames of 0.125 seconds, exactly one second, so the
    // rate becomes 8. These frames also drop the line "Next".
    h.Run(6, {.unscaled = 0.125});  // a full second of frames
    EXPECT_FLOAT_EQ(DebugInfo::Fps(), 8.0f);
    EXPECT_EQ(DebugInfo::OverlayText(), "FPS: 8\n");

    EXPECT_FALSE(DebugInfo::IsShown());
    engine::testing::InputScript input;
    // Both keys go down in the same scripted step, and the frame that follows must already turn
    // the overlay on.
    input.At(0).Press(engine::Key::LeftShift).Press(engine::Key::F);
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(DebugInfo::IsShown());
}

TEST(DebugInfoTest, EditorPreferencesReadAsDefaultsInTheGame) {
    using Game::EditorPreferences;
    // No preference is set beforehand, so each value here is the built-in default. Some defaults
    // are true, so a blanket false would not pass.
    EXPECT_FALSE(EditorPreferences::LogGameEventsInEditor());
    EXPECT_FALSE(EditorPreferences::LogTriggerEventsInEditor());
    EXPECT_EQ(EditorPreferences::TriggerGizmoVisibility(), Game::TriggerGizmoVisibility::ShowAll);
    EXPECT_FALSE(EditorPreferences::ShowDelaysOnTriggerGizmos());
    EXPECT_TRUE(EditorPreferences::HoldEscapeToPause());
    EXPECT_TRUE(EditorPreferences::MouseFourToPauseEditor());
    EXPECT_TRUE(EditorPreferences::ShowCheatsOnScreen());
}

TEST(DebugInfoTest, SceneViewCameraModesAreKnownByNameAndNeverActiveInTheGame) {
    engine::testing::Harness h;
    using Game::SceneViewCameraMode;
    // The two files supply what the lookups below find by name. Light Overlap leaves out the
    // section, shader and tag, so a mode must load without them.
    engine::Assets::AddFile("Modes/RoomDebug.asset",
                            R"({"type":"Game.SceneViewCameraMode","name":"Room Debug","fields":{"_guid":"mode-1",)"
                            R"("Section":"Rooms","Shader":"Hidden/RoomDebug","ReplacementTag":"RenderType"}})");
    engine::Assets::AddFile("Modes/LightOverlap.asset",
                            R"({"type":"Game.SceneViewCameraMode","name":"Light Overlap","fields":{"_guid":"mode-2"}})");
    const engine::Ref<SceneViewCameraMode> rooms = SceneViewCameraMode::RoomDebug();
    const engine::Ref<SceneViewCameraMode> light = SceneViewCameraMode::LightOverlap();
    ASSERT_TRUE(rooms && light);
    EXPECT_EQ(rooms->Shader, "Hidden/RoomDebug");
    EXPECT_EQ(rooms->ReplacementTag, "RenderType");
    // Counts just the two files added above, so a mode comes from its asset and not from a fixed
    // list.
    EXPECT_EQ(SceneViewCameraMode::AllSceneViewCameraModes().size(), 2u);
    EXPECT_FALSE(rooms->IsActive());
    Game::SceneViewCameraModeMask mask;
    // The mask tells modes apart: adding one must not make it contain the other.
    mask.Add(light);
    EXPECT_TRUE(mask.Contains(light));
    EXPECT_FALSE(mask.Contains(rooms));
}

}  // namespace
