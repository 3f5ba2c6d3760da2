// A settled frame of the player walking, looking and holding a gun, with the hands' and the
// gun rig's animators running, allocates nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "tests/game/player/PlayerFixture.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace rig_test {
namespace {

class PlayerAllocationTest : public PlayerWorldFixture {};

engine::AnimatorController GunRigController() {
    engine::AnimatorControllerBuilder b("Gun Rig");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting").Trigger("ReturnToIdle");
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true));
    layer.DefaultState("Idle");
    return b.Build();
}

TEST_F(PlayerAllocationTest, ASettledFrameWalkingLookingAndHoldingAGunAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Floor();
    Box({0.0f, 1.0f, 30.0f}, {40.0f, 2.0f, 1.0f}, Game::Layer::Wall);  // far ahead
    player_test::AddValue("Game.HoldableObjectType", "Pistol");
    const auto pistol = Framework::ScriptableEnum::GetValue<Game::HoldableObjectType>("Pistol");
    itemRigs = {{"Gun Rig", pistol}};
    auto input = std::make_shared<ScriptedInput>();
    Game::GameSettings::SetInputProvider(input);
    PlayerParts p = MakePlayer({}, true, true);
    engine::SceneObject* gunRig = p.hands->Owner().GetTransform().FindChild("Gun Rig") ?
                                      &p.hands->Owner().GetTransform().FindChild("Gun Rig")->Owner() : nullptr;
    ASSERT_NE(gunRig, nullptr);
    gunRig->Add<engine::Animator>().SetController(GunRigController());
    engine::Assets::AddFile("Templates/Gun.template",
                            R"({"objects":[{"id":1,"name":"Gun","components":[{"id":2,"type":"Engine.Physics.Rigidbody"},)"
                            R"({"id":3,"type":"RigTest.TestGun","fields":{"_holdableObjectType":{"$asset":"Values/Pistol"}}}]}]})");
    engine::TypeOf<TestGun>();
    p.player->SpawnPlayerWeapon(engine::Assets::Load<engine::Template>("Templates/Gun"));
    input->move = {0.0f, 1.0f};
    input->look = {0.5f, 0.0f};
    Frames(64);
    ASSERT_EQ(p.hands->CurrentRig(), gunRig->Get<Game::FirstPersonRig>());
    ASSERT_GT(p.movement->MeasuredVelocity().Length(), 2.0f);

    g_allocations = 0;
    g_counting = true;
    Frames(64);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << log.Messages().front();
}

}  // namespace
}  // namespace rig_test
