/*
 * Builds small scenes in code to check the player's camera rig and the effects around it: rumble,
 * focus probe, depth modes and the material pass. The rig and depth tests assemble their objects
 * while inactive and then switch them on, so that components find their neighbours. After that a
 * test runs a few frames where the result needs them and reads transforms, public fields or the
 * camera's command buffers. The numbers expected follow from the scene's geometry or from the
 * values a test sets, so changing one means changing the other.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/BloodCamera.h"
#include "game/player/CameraForceDepth.h"
#include "game/player/CameraRumble.h"
#include "game/player/CameraShake.h"
#include "game/player/DepthOfFieldController.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PostProcess.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace player_test {
namespace {

class PlayerCameraTest : public PlayerFixture {};

TEST_F(PlayerCameraTest, TheRigFindsItsCamerasShakeBloodAndPlayerAndIsPlacedWithItsChildren) {
    engine::SceneObject& playerRoot = engine::SceneObject::Create("Player");
    // Stays inactive until the whole tree exists, because the rig looks up its shake, blood camera
    // and player when activation runs the creation steps.
    playerRoot.SetActive(false);
    FakePlayer& player = playerRoot.Add<FakePlayer>();
    engine::SceneObject& rig = Child(playerRoot, "Camera Rig");
    Game::PlayerCamera& camera = rig.Add<Game::PlayerCamera>();
    engine::SceneObject& main = Child(rig, "Main");
    camera._mainCamera = &main.Add<engine::Camera>();
    Game::CameraShake& shake = main.Add<Game::CameraShake>();
    engine::SceneObject& diegetic = Child(main, "Diegetic");
    camera._diegeticCamera = &diegetic.Add<engine::Camera>();
    Game::BloodCamera& blood = Child(rig, "Blood").Add<Game::BloodCamera>();
    playerRoot.SetActive(true);

    EXPECT_EQ(Game::PlayerCamera::Instance().TryGet(), &camera);
    // Main and Diegetic make up the two; the blood camera is reached through Blood() and is not
    // counted.
    EXPECT_EQ(camera.Cameras().size(), 2u);
    EXPECT_EQ(camera.GetCameraShake(), &shake);
    EXPECT_EQ(camera.Blood(), &blood);
    EXPECT_EQ(camera.Player(), &player);
    EXPECT_EQ(camera.DiegeticCamera(), diegetic.Get<engine::Camera>());

    const engine::Quat turn = engine::Quat::FromEuler(0.0f, 90.0f, 0.0f);
    camera.SetPositionAndRotation(engine::Vec3(1.0f, 2.0f, 3.0f), turn);
    EXPECT_EQ(rig.GetTransform().Position(), engine::Vec3(1.0f, 2.0f, 3.0f));
    // A yaw of 90 turns forward from (0, 0, 1) to (1, 0, 0). Main has no rotation of its own, so
    // this shows that children follow the rig.
    EXPECT_TRUE(engine::ApproxEqual(main.GetTransform().Forward(), engine::Vec3(1.0f, 0.0f, 0.0f)));
    // A second rig gives way to the first.
    engine::SceneObject::Create("Other Rig").Add<Game::PlayerCamera>();
    Frames();
    EXPECT_EQ(engine::FindAll<Game::PlayerCamera>().size(), 1u);
}

TEST_F(PlayerCameraTest, ARumbleStaysWithinItsStrengthsAroundTheStartingPose) {
    engine::SceneObject& o = engine::SceneObject::Create("Lamp");
    o.GetTransform().SetLocalPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
    Game::CameraRumble& rumble = o.Add<Game::CameraRumble>();
    rumble._positionStrength = engine::Vec3(0.1f, 0.2f, 0.0f);
    rumble._rotationStrength = engine::Vec3(0.0f, 0.0f, 5.0f);
    rumble._rumbleSpeed = 3.0f;
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        Frames();
        const engine::Vec3 p = o.GetTransform().LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 0.2f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
        const engine::Vec3 angles = o.GetTransform().LocalRotation().ToEuler();
        // Euler angles come back in 0..360, so a roll of -5 reads as 355. The allowed band is
        // therefore 0..5 or 355..360.
        EXPECT_TRUE(angles.z <= 5.0f + 1e-3f || angles.z >= 355.0f - 1e-3f) << angles.z;
        moved = moved || p.x != 0.0f;
    }
    // The bounds above would also hold for an object that stands still, so at least one frame must
    // show an offset.
    EXPECT_TRUE(moved);
}

TEST_F(PlayerCameraTest, TheFocusProbeMeasuresTheRayAndCreepsOutWithoutAHit) {
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
    wall.Add<engine::BoxCollider>().SetSize(engine::Vec3(4.0f, 4.0f, 1.0f));
    engine::SceneObject& eye = engine::SceneObject::Create("Eye");
    Game::DepthOfFieldController& probe = eye.Add<Game::DepthOfFieldController>();
    Frames(2);
    EXPECT_TRUE(probe.isHit);
    // The wall is centred at z = 10 and 1 thick, so its near face is at 9.5.
    EXPECT_FLOAT_EQ(probe.hitDistance, 9.5f);
    eye.GetTransform().SetRotation(engine::Quat::FromEuler(0.0f, 180.0f, 0.0f));
    Frames(3);
    EXPECT_FALSE(probe.isHit);
    // Facing away, the distance grows by 1 a frame from the last hit: 9.5 + 3 = 12.5.
    EXPECT_FLOAT_EQ(probe.hitDistance, 12.5f);
    probe.hitDistance = 99.5f;
    Frames(3);
    // The limit of 100 is checked before the step is added: 99.5 still grows to 100.5, and the
    // next two frames leave it there.
    EXPECT_FLOAT_EQ(probe.hitDistance, 100.5f);
    // Loaded focus speeds are kept within 1..100.
    probe.focusSpeed = 400.0f;
    probe.AfterLoad();
    EXPECT_EQ(probe.focusSpeed, 100.0f);
}

TEST_F(PlayerCameraTest, DepthModesAreForcedAndAPassNeedsItsMaterial) {
    engine::SceneObject& o = engine::SceneObject::Create("Camera");
    o.SetActive(false);
    engine::Camera& camera = o.Add<engine::Camera>();
    o.Add<Game::CameraForceDepth>().depthTextureMode = 1;
    o.Add<Game::SetCameraDepthTextureMode>()._mode = 3;
    Game::PostProcess& bare = o.Add<Game::PostProcess>();
    Game::PostProcess& tinted = o.Add<Game::PostProcess>();
    tinted.PostProcessMat = std::make_shared<engine::Material>("Tint");
    o.SetActive(true);
    // CameraForceDepth has set its 1 by the end of activation; the 3 from the other component is
    // in place after a frame and replaces it.
    EXPECT_EQ(camera.DepthTextureMode(), 1);
    Frames();
    EXPECT_EQ(camera.DepthTextureMode(), 3);
    // Without a material the pass switches itself off, which is why a single command buffer is
    // expected although two passes were added.
    EXPECT_FALSE(bare.IsEnabled());
    ASSERT_EQ(camera.CommandBuffers().size(), 1u);
    const auto& commands = camera.CommandBuffers()[0].buffer->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::CommandBuffer::Kind::Blit);
    EXPECT_EQ(commands[0].material, tinted.PostProcessMat);
    tinted.SetEnabled(false);
    EXPECT_TRUE(camera.CommandBuffers().empty());
}

}  // namespace
}  // namespace player_test
