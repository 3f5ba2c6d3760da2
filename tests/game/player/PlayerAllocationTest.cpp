// A settled frame of the player walking, looking and holding a gun, with the hands' and the
// gun rig's animators running, allocates nothing, with or without the influences on; nor does
// one of the item rigs while a drink waits for its throw, the wallet's shape follows its curve
// or the cast plunger waits to return.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CountingAllocator.h"

#include "game/player/FirstPersonBottleRig.h"
#include "game/player/FirstPersonPlungerRig.h"
#include "game/player/FirstPersonWalletRig.h"
#include "game/player/Influence.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/game/player/PlayerFixture.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace rig_test {
namespace {

// A ball with a kinematic body and a physics object.
void ContainerTemplate() {
    engine::Assets::AddFile("Templates/Empty Bottle.template",
                            R"({"objects":[{"id":1,"name":"Empty Bottle","components":[)"
                            R"({"id":2,"type":"Engine.Physics.SphereCollider","fields":{"radius":0.05}},)"
                            R"({"id":3,"type":"Engine.Physics.Rigidbody","fields":{"isKinematic":true}},)"
                            R"({"id":4,"type":"Game.PhysicsObject"}]}]})");
}

engine::AnimatorController GunRigController() {
    engine::AnimatorControllerBuilder b("Gun Rig");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting").Trigger("ReturnToIdle");
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true));
    layer.DefaultState("Idle");
    return b.Build();
}

class PlayerAllocationTest : public PlayerWorldFixture {
protected:
    // Allocations of 64 settled frames of the player walking, looking and holding a gun, with
    // every influence at half or none.
    long WalkingWithAGun(bool influenced) {
        Floor();
        Box({0.0f, 1.0f, 30.0f}, {40.0f, 2.0f, 1.0f}, Game::Layer::Wall);  // far ahead
        player_test::AddValue("Game.HoldableObjectType", "Pistol");
        const auto pistol = Framework::ScriptableEnum::GetValue<Game::HoldableObjectType>("Pistol");
        itemRigs = {{"Gun Rig", pistol}};
        auto input = std::make_shared<ScriptedInput>();
        Game::GameSettings::SetInputProvider(input);
        PlayerParts p = MakePlayer({}, true, true);
        std::vector<engine::Ref<Game::Influence>> influences;
        if (influenced) influences = Game::Influence::AllInfluences();
        engine::SceneObject* gunRig = p.hands->Owner().GetTransform().FindChild("Gun Rig") ?
                                          &p.hands->Owner().GetTransform().FindChild("Gun Rig")->Owner() : nullptr;
        EXPECT_NE(gunRig, nullptr);
        if (gunRig == nullptr) return -1;
        gunRig->Add<engine::Animator>().SetController(GunRigController());
        p.player->SpawnPlayerWeapon(GunTemplate("Pistol"));
        for (const auto& influence : influences) p.player->AddInfluence(influence, 0.5f);
        input->move = {0.0f, 1.0f};
        input->look = {0.5f, 0.0f};
        Frames(64);
        EXPECT_EQ(p.hands->CurrentRig(), gunRig->Get<Game::FirstPersonRig>());
        EXPECT_GT(p.movement->MeasuredVelocity().Length(), 2.0f);
        for (const auto& influence : influences) EXPECT_GT(p.player->GetInfluenceLevel(influence), 0.1f) << influence->Name();

        g_allocations = 0;
        g_counting = true;
        Frames(64);
        g_counting = false;
        return g_allocations.load();
    }
};

TEST_F(PlayerAllocationTest, ASettledFrameWalkingLookingAndHoldingAGunAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    EXPECT_EQ(WalkingWithAGun(false), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << log.Messages().front();
}

// The influences' levels are shown as text every frame.
TEST_F(PlayerAllocationTest, ASettledFrameUnderEveryInfluenceAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    EXPECT_EQ(WalkingWithAGun(true), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << log.Messages().front();
}

TEST_F(PlayerAllocationTest, ASettledFrameOfTheItemRigsAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Floor();
    AddItemRigValues();
    ContainerTemplate();
    Game::FirstPersonPlungerRig* plunger = nullptr;
    Game::FirstPersonWalletRig* wallet = nullptr;
    moreItemRigs = [&](engine::SceneObject& hands) {
        auto& bottle = AddItemRig<Game::FirstPersonBottleRig>(hands, "Bottle Rig", "Beer Bottle");
        bottle._thrownBottleTemplate = engine::Assets::Load<engine::Template>("Templates/Empty Bottle");
        wallet = &AddItemRig<Game::FirstPersonWalletRig>(hands, "Wallet Rig", "Wallet");
        Child(wallet->Owner(), "Wallet Mesh").Add<engine::SkinnedMeshRenderer>();
        wallet->_blendShapeCurve = engine::Curve::Linear01();
        plunger = &AddItemRig<Game::FirstPersonPlungerRig>(hands, "Plunger Rig", "Plunger");
        Child(plunger->Owner(), "Plunger Mesh").Add<engine::MeshRenderer>();
    };
    PlayerParts p = MakePlayer({}, false, true);
    Frames(4);
    // Each window lies between two events of the item rigs' animations, in a second run of the
    // animation (the first sends every event once).
    const auto counted = [&](float from, float seconds) {
        Seconds(from);
        g_allocations = 0;
        g_counting = true;
        Seconds(seconds);
        g_counting = false;
        return g_allocations.load();
    };
    for (const auto& animation : {Game::HandRigAnimation::DrinkBeer(), Game::HandRigAnimation::LookAtWallet()}) {
        for (int run = 0; run < 2; ++run) {
            PlayInFrame(*p.hands, animation);
            const long allocations = counted(0.15f, 0.1875f);
            ASSERT_TRUE(p.hands->IsPlayingCustomAnimation());
            ASSERT_EQ(wallet->IsAnimating(), animation == Game::HandRigAnimation::LookAtWallet());
            if (run == 1) {
                EXPECT_EQ(allocations, 0) << animation->Name();
            }
            Seconds(1.0f);
            ASSERT_FALSE(p.hands->IsPlayingCustomAnimation());
        }
    }
    p.player->SpawnPlayerWeapon(GunTemplate("Plunger"));
    Frames(4);
    ASSERT_EQ(p.hands->CurrentRig(), plunger);
    for (int run = 0; run < 2; ++run) {
        p.hands->CastPlunger(*p.player->GetWeapon());
        const long allocations = counted(0.25f, 0.125f);
        ASSERT_TRUE(plunger->IsHidden());
        if (run == 1) {
            EXPECT_EQ(allocations, 0) << "the hidden plunger";
        }
        p.hands->FinishCatchingPlunger(*p.player->GetWeapon(), false);
        Seconds(0.5f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace rig_test
