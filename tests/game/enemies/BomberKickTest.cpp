// A kick throws a living suicide bomber's whole body along the kick, the chest harder; it
// does not get the ordinary enemy's knock-back.
#include "game/enemies/SuicideBomber.h"
#include "tests/game/enemies/EnemyCoreFixture.h"

namespace enemy_test {
namespace {

using engine::Vec3;

class BomberKickTest : public EnemyCoreFixture {};

TEST_F(BomberKickTest, EveryBodyOfTheRigIsThrownAlongTheKickAndTheChestHarder) {
    // A unit kick (0, -0.6, 0.8): its horizontal part and 0.2 up, normalised.
    const Vec3 along = Vec3(0.0f, 0.2f, 0.8f).Normalized();
    struct Case {
        const char* what;
        int32_t health;
        bool alive;
    } cases[] = {{"a kick it survives", 1000, true}, {"a killing kick pushes the fresh ragdoll", 100, false}};
    for (const Case& c : cases) {
        Reset();
        // SetUp added these values before Reset, so they are added again for the new world; Kick
        // looks its attack up by name among them.
        AddValues();
        MakePlayer({0.0f, 0.0f, -5.0f});
        engine::SceneObject& root = engine::SceneObject::Create("Bomber");
        // The root stays inactive until all components and their fields are set, so nothing wakes
        // with the default health or without an idle state.
        root.SetActive(false);
        root.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        root.Add<Game::Health>()._maxHealth = c.health;
        engine::SceneObject& rig = Child(root, "Rig");
        rig.Add<Game::HumanoidRig>();
        engine::SceneObject& chest = Child(rig, "Chest");
        chest.GetTransform().SetLocalPosition({0.0f, 1.3f, 0.0f});
        chest.SetLayer(Game::Layer::EnemyHitbox);
        auto& chestBody = chest.Add<engine::Rigidbody>();
        // Gravity is off on both bodies so that the velocity read after one frame comes from the
        // kick alone.
        chestBody.SetUseGravity(false);
        // A kinematic body ignores forces. In the killing case both bodies start that way, so they
        // move only if death frees them before the throw is applied.
        chestBody.SetKinematic(c.alive ? false : true);
        auto& chestBox = chest.Add<engine::BoxCollider>();
        chestBox.SetSize({0.5f, 0.6f, 0.3f});
        chest.Add<Game::HumanoidPart>();
        engine::SceneObject& arm = Child(rig, "Arm");
        arm.GetTransform().SetLocalPosition({0.8f, 1.3f, 0.0f});
        auto& armBody = arm.Add<engine::Rigidbody>();
        // Half the mass doubles the effect: 10 gives the arm 20 m/s, while the chest with 15 on 1
        // kg reaches 15 m/s. The chest is pushed harder although the arm flies faster.
        armBody.SetMass(0.5f);
        armBody.SetUseGravity(false);
        armBody.SetKinematic(c.alive ? false : true);
        auto& enemy = root.Add<Game::Enemy>();
        enemy._idleState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        root.Add<Game::SuicideBomber>();
        root.SetActive(true);
        Frames(1);

        // The kick names the chest's collider alone, yet the arm is expected to fly as well.
        enemy.OnKicked(*Kick("Normal Kick"), chest.GetTransform().Position(), Vec3(0.0f, -0.6f, 0.8f), &chestBox);
        EXPECT_EQ(enemy.IsAlive(), c.alive) << c.what;
        // The push shows in the velocities after a physics step, so one frame runs first.
        Frames(1);
        const Vec3 chestVelocity = chestBody.Velocity();
        const Vec3 armVelocity = armBody.Velocity();
        // Normal Kick carries an EnemyKnockback of 20. A tolerance of 0.05 leaves no room for that
        // ordinary knock-back on top of the throw.
        EXPECT_NEAR((chestVelocity - along * 15.0f).Length(), 0.0f, 0.05f) << c.what << ": 10 and 5 more on 1 kg";
        EXPECT_NEAR((armVelocity - along * 20.0f).Length(), 0.0f, 0.05f) << c.what << ": 10 on 0.5 kg";
    }
}

}  // namespace
}  // namespace enemy_test
