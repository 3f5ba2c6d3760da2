/*
 * Drives a ceiling pipe through simulated frames and checks what it pours, plays and drops. Pipe
 * builds the object tree by hand, wires its references and refreshes the hatchBody and shell
 * pointers that the checks use, while the roof tile comes from SetUp. A test fills the spawn lists
 * after Pipe returns, runs one frame so that the pipe can prepare itself, then calls Activate and
 * steps time in small pieces around each expected moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyState.h"
#include "game/state/Layer.h"
#include "game/world/CeilingPipe.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "tests/game/world/WorldObjectsFixture.h"

namespace world_test {
namespace {

using engine::Vec3;

// A pipe 3 m above the floor, under a roof tile, with its hatch on a kinematic body, a water
// tube with its own renderer, splash particles and the ripple and splat effects. Stored
// templates: an enemy ("Diver": health, movement, enemy), a crate and a can with bodies.
class CeilingPipeTest : public WorldObjectsFixture {
protected:
    void SetUp() override {
        WorldObjectsFixture::SetUp();
        Floor();
        // Kept as a pointer because IgnoresRoof asks the physics engine about the pair of a
        // dropped body and exactly this collider.
        roof = &Box({0.0f, 3.25f, 0.0f}, {4.0f, 0.5f, 4.0f}, Game::Layer::Roof);
        engine::Assets::AddFile("Templates/Diver.template",
                                R"({"objects":[{"id":1,"name":"Diver","components":[{"id":2,"type":"Game.Health"},)"
                                R"({"id":3,"type":"Game.EnemyMovement"},{"id":4,"type":"Game.Enemy"}]}]})");
        // The two prop templates differ only in name, which is what lets Named tell a dropped
        // crate from a dropped can.
        for (const char* name : {"Crate", "Can"})
            engine::Assets::AddFile(std::string("Templates/") + name + ".template",
                                    std::string(R"({"objects":[{"id":1,"name":")") + name +
                                        R"(","layer":8,"components":[{"id":2,"type":"Engine.Physics.Rigidbody"},)"
                                        R"({"id":3,"type":"Engine.Physics.BoxCollider"}]}]})");
    }
    // Loading the same name twice gives references that compare equal; the props test relies on
    // this when it looks for the can in the spawn list.
    static engine::Ref<engine::Template> Template(const char* name) {
        return engine::Assets::Load<engine::Template>(std::string("Templates/") + name);
    }
    Game::CeilingPipe& Pipe(bool hatchActive = true) {
        engine::SceneObject& o = engine::SceneObject::Create("Pipe");
        // Inactive until the references below are wired, so the component does not start on a
        // half-built pipe. Switching it on is therefore the last step before returning.
        o.SetActive(false);
        o.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        auto& pipe = o.Add<Game::CeilingPipe>();
        engine::SceneObject& hatch = Child(o, "Hatch");
        hatch.SetActive(hatchActive);
        hatchBody = &hatch.Add<engine::Rigidbody>();
        hatchBody->SetUseGravity(false);
        pipe._hatchRigidbody = engine::Ref<engine::Rigidbody>(hatchBody);
        engine::SceneObject& tube = Child(o, "Tube");
        tube.Add<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
        pipe._waterTube = engine::Ref<engine::Transform>(&tube.GetTransform());
        pipe._waterTubeRenderer = engine::Ref<engine::SceneObject>(&tube);
        engine::SceneObject& splash = Child(o, "Splash");
        // Started on purpose: when the splash is found not emitting a frame later, it is the pipe
        // that has stopped it.
        splash.Add<engine::ParticleSystem>().Play();
        pipe._splashParticles = engine::Ref<engine::SceneObject>(&splash);
        pipe._rippleEffect = engine::Ref<engine::Transform>(&Child(o, "Ripple").GetTransform());
        pipe._splatEffect = engine::Ref<engine::Transform>(&Child(o, "Splat").GetTransform());
        // One bank per sound, so that each can be asked on its own whether and when it last
        // played.
        pipe._hatchOpenSound = player_test::SoundBank("Hatch");
        pipe._hatchCreakSound = player_test::SoundBank("Creak");
        pipe._waterLoopSound = player_test::SoundBank("Gush");
        pipe._waterStopSound = player_test::SoundBank("Gurgle");
        // Not wired to any field of the pipe. It stands for the pipe's own solid body, which
        // dropped props must pass through just like the roof.
        shell = &Child(o, "Shell").Add<engine::BoxCollider>();
        o.SetActive(true);
        return pipe;
    }
    static engine::Material& TubeMaterial(Game::CeilingPipe& pipe) {
        return *pipe._waterTubeRenderer->Get<engine::Renderer>()->GetMaterial();
    }
    static bool Splashing(Game::CeilingPipe& pipe) {
        return pipe._splashParticles->Get<engine::ParticleSystem>()->IsEmitting();
    }
    // Leaves out objects already marked for destruction, so a killed enemy no longer counts. The
    // order is that of FindAll and says nothing about which object was spawned first.
    static std::vector<engine::SceneObject*> Named(const char* name) {
        std::vector<engine::SceneObject*> found;
        for (engine::Transform* t : engine::FindAll<engine::Transform>())
            if (t->Owner().Name() == name && !t->Owner().IsDoomed()) found.push_back(&t->Owner());
        return found;
    }
    bool IgnoresRoof(engine::Collider& collider) const { return engine::Physics::GetIgnoreCollision(collider, *roof); }

    // Borrowed from the scene, not owned. After ResetWorld they must be set again before use.
    engine::BoxCollider* roof = nullptr;
    engine::BoxCollider* shell = nullptr;
    engine::Rigidbody* hatchBody = nullptr;
};

// The water needs 0.2 s per metre, so from 3 m its front lands after 3 * 0.2 = 0.6 s, and its tail
// follows 0.6 s later, at 1.2 s. In the tube's material _Bottom_Height reaches 1 when the front
// lands and _Top_Height when the tail has run through.
TEST_F(CeilingPipeTest, WaterFromThreeMetresPoursForAFifthOfASecondPerMetreThenStopsAsLong) {
    Game::CeilingPipe& pipe = Pipe();
    Frames(1);
    EXPECT_TRUE(hatchBody->IsKinematic());
    EXPECT_FALSE(Splashing(pipe));
    EXPECT_EQ(pipe._rippleEffect->LocalScale(), Vec3());
    ASSERT_EQ(pipe.NearbyRoofs().size(), 1u);

    pipe.Activate();
    Frames(1);
    EXPECT_FALSE(hatchBody->IsKinematic());
    EXPECT_TRUE(pipe._hatchOpenSound->LastPlayedSound());
    // Brings the test to about the start of the pour. The times measured in the loop below count
    // from the end of this wait, not from Activate.
    Seconds(0.25f);
    EXPECT_NEAR(pipe._waterTube->Position().y, 0.0f, 1e-4f);
    engine::Material& water = TubeMaterial(pipe);
    EXPECT_NEAR(water.GetFloat("_Top_Height"), -4.0f, 1e-4f);
    // The cast reaches the looping and fading state of the effect sound. The pointer is used again
    // after the pour, to see that the same sound is fading out.
    const auto* loop = dynamic_cast<SoundManager::EffectSoundInstance*>(pipe._waterLoopSound->LastPlayedSound().TryGet());
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsLooping());

    // Pouring: the splash starts 0.15 s before the water reaches the floor at 0.6 s.
    float splashAt = -1.0f, landedAt = -1.0f, stoppedAt = -1.0f;
    // Each moment is stored only the first time its condition holds. One that never comes stays at
    // -1 and fails its comparison below.
    for (int frame = 1; frame <= 96; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame) * rig_test::kFrame;
        if (splashAt < 0.0f && Splashing(pipe)) splashAt = t;
        if (landedAt < 0.0f && water.GetFloat("_Bottom_Height") >= 0.9999f) landedAt = t;
        if (stoppedAt < 0.0f && water.GetFloat("_Top_Height") >= 0.9999f) stoppedAt = t;
    }
    EXPECT_NEAR(landedAt, 0.6f, 2.5f * rig_test::kFrame);
    EXPECT_NEAR(splashAt, 0.45f, 2.5f * rig_test::kFrame);
    // The stop comes after two timed stretches, each of which can end only on a frame, so it gets
    // one frame more slack than the landing.
    EXPECT_NEAR(stoppedAt, 1.2f, 3.5f * rig_test::kFrame);
    EXPECT_FALSE(Splashing(pipe));
    EXPECT_TRUE(pipe._waterStopSound->LastPlayedSound());
    EXPECT_TRUE(loop->IsFadingOut());
    EXPECT_NEAR(pipe._splatEffect->LocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(pipe._rippleEffect->LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(CeilingPipeTest, WithTheHatchInactiveTheWaterStillRunsSilently) {
    Game::CeilingPipe& pipe = Pipe(false);
    Frames(1);
    pipe.Activate();
    // Long enough for the 1.2 s the water takes from 3 m. Only the release of the hatch and its
    // opening sound are held back by the inactive hatch.
    Seconds(1.5f);
    EXPECT_FALSE(pipe._hatchOpenSound->LastPlayedSound());
    EXPECT_TRUE(hatchBody->IsKinematic());
    EXPECT_GE(TubeMaterial(pipe).GetFloat("_Top_Height"), 0.9999f);
}

// With a delay of 0.25 s and an interval of 0.5 s the divers appear at about 0.25 s and 0.75 s;
// the checks look at 0.2 s, 0.3 s and 0.8 s. The first diver's two seconds end at about 2.25 s,
// the second's would end at 2.75 s.
TEST_F(CeilingPipeTest, EnemiesDropOutWanderingAndIgnoreTheRoofForTwoSecondsUnlessTheyDie) {
    Game::EnemyManager& manager = engine::SceneObject::Create("Enemy Manager").Add<Game::EnemyManager>();
    Game::CeilingPipe& pipe = Pipe();
    pipe._enemiesToSpawn = {Template("Diver"), Template("Diver")};
    pipe._spawnInterval = 0.5f;
    pipe._initialSpawnDelay = 0.25f;
    Frames(1);
    // The divers are already announced to the manager before the pipe is activated.
    EXPECT_EQ(manager.PotentialEnemySpawns(), 2);
    pipe.Activate();
    // The repeated call must not start a second round of spawning; the count at the end of the
    // test shows this.
    pipe.Activate();
    Seconds(0.2f);
    EXPECT_TRUE(Named("Diver").empty());
    Seconds(0.1f);
    std::vector<engine::SceneObject*> divers = Named("Diver");
    ASSERT_EQ(divers.size(), 1u);
    Game::Enemy& first = *divers[0]->Get<Game::Enemy>();
    // The diver is only about 0.05 s old here, so it must still be close to the mouth of the pipe.
    EXPECT_NEAR((first.GetTransform().Position() - Vec3(0.0f, 3.0f, 0.0f)).Length(), 0.0f, 0.05f);
    EXPECT_NE(dynamic_cast<Game::WanderState*>(first.CurrentState()), nullptr);
    engine::CapsuleCollider& firstBody = *first.Movement()->Collider();
    EXPECT_TRUE(IgnoresRoof(firstBody));
    Seconds(0.5f);
    divers = Named("Diver");
    ASSERT_EQ(divers.size(), 2u);
    // Picks whichever diver is not the first one, because Named promises no spawn order.
    Game::Enemy& second = *(divers[0] == &first.Owner() ? divers[1] : divers[0])->Get<Game::Enemy>();
    engine::CapsuleCollider& secondBody = *second.Movement()->Collider();
    EXPECT_TRUE(IgnoresRoof(secondBody));
    // The second dies before its two seconds are up: the pipe leaves it alone.
    Seconds(0.25f);
    // Happens at about 1.05 s, 0.3 s after this diver appeared. Do not use second or secondBody
    // from here on, as the object goes away.
    second.Owner().Get<Game::Health>()->Kill();
    Seconds(1.6f);
    EXPECT_FALSE(IgnoresRoof(firstBody));
    // Moves from about 2.65 s to 2.9 s, past the moment when the dead diver's roof collision would
    // have been restored. Touching its collider then would show up as a logged exception.
    Seconds(0.25f);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    // Activated twice, spawned once.
    Seconds(2.0f);
    EXPECT_EQ(Named("Diver").size(), 1u);
}

TEST_F(CeilingPipeTest, PropsAndTrashDropOneByOneWithADownwardPushInZeroGravity) {
    Game::CeilingPipe& pipe = Pipe();
    pipe._propsToSpawn = {Template("Crate")};
    pipe._trashPropTemplates = {Template("Can")};
    pipe._numTrashPropsToSpawn = Framework::IntRange(2, 2);
    Frames(1);
    pipe.Activate();
    Frames(1);
    // One crate plus exactly two cans, since the range 2 to 2 includes both ends. The trash is
    // appended behind the listed props, so index 1 holds a can.
    ASSERT_EQ(pipe.PropsToSpawn().size(), 3u);
    EXPECT_EQ(pipe.PropsToSpawn()[1], Template("Can"));
    ASSERT_EQ(Named("Crate").size(), 1u);
    engine::SceneObject& crate = *Named("Crate")[0];
    engine::BoxCollider& box = *crate.Get<engine::BoxCollider>();
    EXPECT_TRUE(IgnoresRoof(box));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(box, *shell));
    // The sign is turned so that a downward speed is positive. The push lies between 1 and 2, and
    // the narrow margin above 2 leaves hardly any room for speed gained by falling.
    const float push = -crate.Get<engine::Rigidbody>()->Velocity().y;
    EXPECT_GE(push, 1.0f);
    EXPECT_LE(push, 2.0f + 1e-4f);
    // The crate drops in the first frame. The first can must follow between 0.15 s and 0.25 s
    // later, and the second by 0.45 s.
    Seconds(0.15f);
    EXPECT_EQ(Named("Can").size(), 0u);
    Seconds(0.1f);
    EXPECT_EQ(Named("Can").size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(Named("Can").size(), 2u);
    Seconds(2.0f);
    EXPECT_FALSE(IgnoresRoof(box));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(box, *shell));
}

TEST_F(CeilingPipeTest, TrashCountsStayInTheirRangeAndAnEmptyPipeDropsNothing) {
    Game::CeilingPipe& empty = Pipe();
    // Trash only goes along with real props: the templates and the range are set, but without a
    // listed prop the spawn list stays empty.
    empty._trashPropTemplates = {Template("Can")};
    empty._numTrashPropsToSpawn = Framework::IntRange(0, 3);
    Frames(1);
    empty.Activate();
    Seconds(0.5f);
    EXPECT_TRUE(empty.PropsToSpawn().empty());
    EXPECT_TRUE(Named("Can").empty());

    // The amount of trash is drawn anew for each pipe, so the limits are checked over several
    // rounds. ResetWorld removes the floor and the roof, which must be back before the next pipe
    // starts.
    for (int i = 0; i < 8; ++i) {
        ResetWorld();
        Floor();
        roof = &Box({0.0f, 3.25f, 0.0f}, {4.0f, 0.5f, 4.0f}, Game::Layer::Roof);
        Game::CeilingPipe& pipe = Pipe();
        pipe._propsToSpawn = {Template("Crate")};
        pipe._trashPropTemplates = {Template("Can"), Template("Crate")};
        pipe._numTrashPropsToSpawn = Framework::IntRange(1, 3);
        Frames(1);
        pipe.Activate();
        Frames(1);
        // One listed crate plus one to three pieces of trash gives 2 to 4 entries.
        EXPECT_GE(pipe.PropsToSpawn().size(), 2u);
        EXPECT_LE(pipe.PropsToSpawn().size(), 4u);
    }
}

TEST_F(CeilingPipeTest, TheHatchCreaksWhenItsSwingTurnsWhileItHangsDown) {
    Game::CeilingPipe& pipe = Pipe();
    Frames(1);
    pipe.Activate();
    int creaks = 0;
    float last = pipe._hatchCreakSound->LastPlayedTime();
    // Sets the hatch to a pitch, lets the pipe see it for one frame and counts a creak if the time
    // of the last one has changed. Each call can therefore add at most one.
    const auto swingTo = [&](float pitch) {
        hatchBody->GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
        Frames(1);
        if (pipe._hatchCreakSound->LastPlayedTime() != last) {
            ++creaks;
            last = pipe._hatchCreakSound->LastPlayedTime();
        }
    };
    // Keeps physics from moving the hatch between the poses set by hand.
    hatchBody->SetKinematic(true);
    for (const float pitch : {10.0f, 20.0f, 30.0f}) swingTo(pitch);
    EXPECT_EQ(creaks, 1);
    // The pitch has been rising to 30 and now falls, which is one turn and one creak; going on
    // from 25 to 20 adds none.
    for (const float pitch : {25.0f, 20.0f}) swingTo(pitch);
    EXPECT_EQ(creaks, 2);
    // Holding still at 20 is not a turn. The creak comes with the next step, when the pitch rises
    // again.
    swingTo(20.0f);
    swingTo(40.0f);
    EXPECT_EQ(creaks, 3);
    // Flipped up past the horizontal (forward nearly straight up) no creak is allowed next.
    swingTo(-89.0f);
    swingTo(-80.0f);
    EXPECT_EQ(creaks, 3);
}

}  // namespace
}  // namespace world_test
