/*
 * Drives doors and the parts around them (locks, valves, self-closing joints, doorway portals,
 * hinges) through kicks, explosions and simulated frames, then checks the physics, alerts and
 * statistics that follow. Most tests start with Level, which builds a level and fills the
 * fixture's pointers; Kick, GiveShoe and AddBrokenVariant work through those pointers, so they
 * must come after it. Tests that loop over cases call ClearScene at the end of a pass and Level at
 * the start of the next, and reset by hand whatever else a case changed. Expected speeds are
 * worked out from the forces, masses and distances the test sets.
 */
#include <cmath>
#include <string>

#include "game/player/Ability.h"
#include "game/player/Damage.h"
#include "game/player/Explosion.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/state/Cheats.h"
#include "game/state/GameplayManager.h"
#include "game/world/AutoClosingDoorBehaviour.h"
#include "game/world/Door.h"
#include "game/world/DoorOcclusion.h"
#include "game/world/DoorValve.h"
#include "game/world/HingeHelper.h"
#include "game/world/WorldObject.h"
#include "platform/addons/Tween.h"
#include "platform/math/testing.h"
#include "platform/nav/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/world/RoomsFixture.h"

namespace {

using engine::Vec3;
using Game::Door;
using rooms_test::kFrame;

// Two rooms with the door between them at (4, 0, 2), its forward axis −x; the player in the
// west room facing +x, the room manager built.
class DoorTest : public rooms_test::RoomsTest {
protected:
    // These stay null until Level runs and are pointed at new objects by each further call. A test
    // that builds its own door, as the frame and friction test does, leaves door and body null and
    // so can't use Kick.
    Door* door = nullptr;
    engine::Rigidbody* body = nullptr;
    Game::Player* player = nullptr;
    Game::RoomManager* rooms = nullptr;

    // GodMode is a static flag that outlives the fixture, so it is cleared here as well as inside
    // the test that sets it.
    void TearDown() override { Game::Cheats::GodMode = false; }

    void Level(const LevelTools::LevelPlan& plan = LevelTools::TwoRoomLevel(), size_t doorIndex = 0) {
        Build(plan);
        player = &PlacePlayer({2.0f, 0.0f, 2.0f});
        // An opening kick pushes the door along the player's facing, not along the kick, so this
        // turn towards +x is what makes the expected velocities point along +x.
        player->GetTransform().SetRotation(engine::Quat::LookAlong({1, 0, 0}));
        rooms = &MakeRoomManager();
        door = level.doors.at(doorIndex)->Get<Door>();
        body = door->Body();
        ASSERT_NE(body, nullptr);
    }

    // Builds a one-object, one-component template as JSON text in memory and hands it to the
    // player. The fields argument is pasted in unquoted, so it must itself be a valid JSON object.
    void GiveShoe(const std::string& type, const std::string& fields = "{}") {
        const std::string name = "Shoe " + type;
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name + R"(","components":[{"id":2,"type":")" +
                                    type + R"(","fields":)" + fields + "}]}]}");
        // Assets are loaded by path without the ".template" ending under which the file was added.
        player->AddAbility(engine::Assets::Load<engine::Template>("Templates/" + name));
    }

    // Broken pieces under the door: one body of mass 2 without gravity.
    engine::Rigidbody& AddBrokenVariant() {
        engine::SceneObject& pieces = engine::SceneObject::Create("Pieces");
        pieces.GetTransform().SetParent(&door->GetTransform(), engine::KeepWorld::No);
        engine::SceneObject& piece = engine::SceneObject::Create("Piece");
        piece.GetTransform().SetParent(&pieces.GetTransform(), engine::KeepWorld::No);
        engine::Rigidbody& b = piece.Add<engine::Rigidbody>();
        // With mass 2 and no gravity, a piece's velocity is simply the impulse divided by 2, which
        // lets tests read the break force straight from the speed.
        b.SetMass(2.0f);
        b.SetUseGravity(false);
        piece.Add<engine::BoxCollider>();
        // Starts hidden: the tests take the pieces becoming active in the tree as the sign that
        // the door has broken.
        pieces.SetActive(false);
        door->_brokenDoor = &pieces;
        return b;
    }

    void Kick(const Vec3& direction = {1, 0, 0}) {
        door->OnKicked(*Game::PlayerMeleeAttack::NormalKick(), door->GetTransform().Position(), direction, nullptr);
    }
};

// Each case multiplies an opening force of 4, giving speeds of 4, 8, 12 and 12. With both shoes
// the multiplier is 3, not the product 6, so the two abilities do not stack.
TEST_F(DoorTest, AKickOpensTheDoorAlongThePlayersFacingWithTheShoesMultiplier) {
    struct Case {
        const char* name;
        bool charge, power;
        float multiplier;
    };
    for (const Case c : {Case{"plain", false, false, 1.0f}, Case{"charge kick", true, false, 2.0f},
                         Case{"power kick", false, true, 3.0f}, Case{"both", true, true, 3.0f}}) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would carry over from the previous case, breaking
        // the check for exactly one question below.
        attackerQuestions = 0;
        Level();
        engine::SceneObject& gameplay = engine::SceneObject::Create("Gameplay");
        // A new manager for each case starts its door count afresh, so DoorsOpened is expected to
        // be 1 each time rather than to add up.
        const Game::GameplayManager& stats = gameplay.Add<Game::GameplayManager>();
        if (c.charge) GiveShoe("Game.ChargeKickAbility");
        if (c.power) GiveShoe("Game.PowerKickAbility", R"({"DoorKnockBackMultiplier":3})");
        door->_openForce = 4.0f;
        engine::NavObstacle* obstacle = level.doors[0]->Get<engine::NavObstacle>();
        ASSERT_NE(obstacle, nullptr);

        // The kick comes from the side: the push still follows the player's facing (+x).
        Kick({0, 0, 1});
        EXPECT_TRUE(door->HasOpened());
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->CollisionDetectionMode(), engine::CollisionDetection::ContinuousSpeculative);
        // The push is tilted up by a tenth and then normalised, so the tilt does not add speed:
        // for the plain case (1, 0.1, 0) / 1.005 * 4 gives about (3.98, 0.40, 0).
        const Vec3 v = Vec3(1.0f, 0.1f, 0.0f).Normalized() * (4.0f * c.multiplier);
        EXPECT_LT((body->Velocity() - v).Length(), 1e-3f) << body->Velocity().x << " " << body->Velocity().y;
        EXPECT_EQ(level.doors[0]->Layer(), Game::Layer::Prop);
        EXPECT_TRUE(rooms->Rooms()[1]->IsBreached()) << "the room behind the door";
        EXPECT_EQ(attackerQuestions, 1) << "the front room was breached already";
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].point, door->GetTransform().Position());
        EXPECT_EQ(alerts[0].distance, door->_alertRadius);
        EXPECT_EQ(alerts[0].level, Game::AlertLevel::Curious);
        EXPECT_TRUE(alerts[0].isNoise);
        EXPECT_EQ(stats.CurrentLevelStats()->GameStats.DoorsOpened, 1);

        // Comes straight after the first kick, so it must neither raise a second alert nor count
        // the door again.
        Kick();
        EXPECT_EQ(alerts.size(), 1u) << "a door opens once";
        EXPECT_EQ(stats.CurrentLevelStats()->GameStats.DoorsOpened, 1);
        // The obstacle is looked up only after a frame has run, which leaves room for its removal
        // to be deferred.
        Frames();
        EXPECT_EQ(level.doors[0]->Get<engine::NavObstacle>(), nullptr) << "the obstacle is gone";
        // Cleared by hand because the next case again expects a list of exactly one alert.
        alerts.clear();
        ClearScene();
    }
}

TEST_F(DoorTest, ALockedDoorOpensOnlyForGodModeOrAnExplosion) {
    // The first number is the radius within which doors open, the second the damage radius. At 3.5
    // the locked door is inside 5 but outside 3 and stays shut; at 2 it opens.
    const Game::Explosion blast(3.0f, 5.0f, 10.0f, 0.0f);
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        Level(LevelTools::ThreeRoomLevel(), 1);
        ASSERT_TRUE(door->IsLocked());
        // Before each way is tried, a plain kick shows that the lock holds and that the body stays
        // kinematic, so the opening checked later is due to that way alone.
        Kick();
        EXPECT_FALSE(door->HasOpened());
        EXPECT_TRUE(body->IsKinematic());
        if (way == 0) {
            Game::Cheats::GodMode = true;
            Kick();
        } else if (way == 1) {
            door->OnExplosionNearby(door->GetTransform().Position() + Vec3(3.5f, 0, 0), blast, nullptr);
            EXPECT_FALSE(door->HasOpened()) << "beyond the door-opening radius";
            door->OnExplosionNearby(door->GetTransform().Position() + Vec3(2.0f, 0, 0), blast, nullptr);
        } else {
            door->Unlock();
            Kick();
        }
        EXPECT_TRUE(door->HasOpened());
        // Left on, the flag would let the next pass's plain kick open the locked door and fail the
        // check that it holds.
        Game::Cheats::GodMode = false;
        ClearScene();
    }
}

// With the blast exactly at the door there is no direction from blast to door. The door must then
// fall back to its backward axis, and the break force must be zero although the explosion's force
// is 50.
TEST_F(DoorTest, AnExplosionAtTheDoorPushesItBackwardsTiltedUpWithNoBreakForce) {
    Level();
    engine::Rigidbody& piece = AddBrokenVariant();
    // A brittle door breaks in the same step as it opens, so the pieces can be checked without
    // waiting out the grace time.
    door->_isBrittle = true;
    door->_openForce = 2.0f;
    door->OnExplosionNearby(door->GetTransform().Position(), Game::Explosion(1.0f, 4.0f, 50.0f, 0.0f), nullptr);
    ASSERT_TRUE(door->HasOpened());
    // Forward is −x; with no direction the push takes the backward axis, +x.
    const Vec3 v = Vec3(1.0f, 0.1f, 0.0f).Normalized() * 2.0f;
    EXPECT_LT((body->Velocity() - v).Length(), 1e-3f);
    EXPECT_TRUE(piece.Owner().IsActiveInTree()) << "a brittle door breaks as it opens";
    EXPECT_LT(piece.Velocity().Length(), 1e-5f) << "zero break force";
}

// The piece's speed is force * (1 - distance / damage radius) / mass. At distance 1 of 4 that is
// 0.75 * 8 / 2 = 3; at 3 of 2 it is -0.5 * 8 / 2 = -2, a pull back towards the blast. A damage
// radius of 0 must give 0 rather than a division by zero.
TEST_F(DoorTest, AnExplosionBreakForceFallsOffWithDistanceAndPullsBeyondTheDamageRadius) {
    struct Case {
        float distance;
        float damageRadius;
        float pieceSpeed;  // along +x, from the blast at −x
    };
    for (const Case c : {Case{1.0f, 4.0f, 0.75f * 8.0f / 2.0f}, Case{3.0f, 2.0f, -0.5f * 8.0f / 2.0f},
                         Case{1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        Level();
        engine::Rigidbody& piece = AddBrokenVariant();
        door->_isBrittle = true;
        const Vec3 at = door->GetTransform().Position() - Vec3(c.distance, 0, 0);
        // The opening radius of 5 covers the distances in all three cases, so only the damage
        // radius changes the result.
        door->OnExplosionNearby(at, Game::Explosion(5.0f, c.damageRadius, 8.0f, 0.0f), nullptr);
        ASSERT_TRUE(door->HasOpened());
        EXPECT_NEAR(piece.Velocity().x, c.pieceSpeed, 1e-4f);
        // Guards the zero-radius case, where an unchecked division would put an infinity or NaN
        // into the door's own velocity.
        EXPECT_TRUE(std::isfinite(body->Velocity().x));
        ClearScene();
    }
}

TEST_F(DoorTest, AnOpenedDoorBreaksOnlyAfterItsShortGraceUnlessBrittle) {
    Level();
    engine::Rigidbody& piece = AddBrokenVariant();
    Kick();
    ASSERT_TRUE(door->HasOpened());
    EXPECT_FALSE(door->CanBreak());
    Kick();
    // Calling Break directly is held back by the grace time just as a kick is.
    door->Break({1, 0, 0}, Game::DamageType::Bullet());
    EXPECT_FALSE(piece.Owner().IsActiveInTree()) << "within 0.05 s nothing breaks it";
    // At 1/64 s a frame, four frames are 0.0625 s, the first whole number of frames past the 0.05
    // s grace.
    Frames(4);
    EXPECT_TRUE(door->CanBreak());
    // Kicks sideways on purpose: unlike the opening push, the break force follows the kick's own
    // direction, so the piece must move along +z.
    Kick({0, 0, 1});
    EXPECT_TRUE(piece.Owner().IsActiveInTree());
    EXPECT_FALSE(door->CanBreak());
    const float knockback = Game::PlayerMeleeAttack::NormalKick()->PropKnockback;
    EXPECT_NEAR(piece.Velocity().z, knockback / 2.0f, 1e-3f) << "the kick's knockback as an impulse";
    // The piece's parent is the broken variant, so this asks for the variant's parent, which must
    // be null once it has been detached from the door.
    EXPECT_EQ(piece.Owner().GetTransform().Parent()->Parent(), nullptr) << "the broken variant goes loose";
}

TEST_F(DoorTest, TheDoorIgnoresItsFrameGetsItsFrictionAndLiesDownOffTheProps) {
    Build(LevelTools::TwoRoomLevel());
    player = &PlacePlayer({2.0f, 0.0f, 2.0f});
    rooms = &MakeRoomManager();
    engine::SceneObject& frameObject = engine::SceneObject::Create("Frame");
    engine::BoxCollider& frame = frameObject.Add<engine::BoxCollider>();
    engine::SceneObject& o = engine::SceneObject::Create("Loose Door");
    // The door is put together while inactive so that its frame colliders and friction are set
    // before activation, when it starts ignoring collisions with its frame.
    o.SetActive(false);
    o.SetLayer(Game::Layer::Door);
    o.GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    engine::Rigidbody& b = o.Add<engine::Rigidbody>();
    b.SetKinematic(true);
    engine::BoxCollider& leaf = o.Add<engine::BoxCollider>();
    Door& d = o.Add<Door>();
    d._frameColliders = {&frame};
    d._doorFriction.friction = 0.9f;
    o.SetActive(true);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(leaf, frame));
    EXPECT_EQ(b.MaxAngularVelocity(), Door::kMaxAngularVelocity);

    {
        // Fixes the random draws made while the door opens, which makes its spin exact. The script
        // lasts only for this block, so later frames do not use it up.
        engine::testing::ScopedRandomScript random({0.0f, 1.0f, 1.0f});
        d.Open({1, 0, 0}, 1.0f, {}, Game::DamageType::Kick());
    }
    EXPECT_NEAR(b.AngularVelocity().x, d._openRotation, 1e-3f) << "a full spin one way";
    // Eleven frames are about 0.17 s, still before the 0.2 s switch, so the leaf keeps a friction
    // of 0.6. Five more make 0.25 s, by which time the door's own 0.9 applies.
    Frames(11);
    EXPECT_FLOAT_EQ(leaf.Material().friction, 0.6f);
    Frames(5);
    EXPECT_FLOAT_EQ(leaf.Material().friction, 0.9f) << "after 0.2 s";

    // Flat on the floor: off the prop layer with its whole hierarchy.
    b.SetKinematic(true);
    o.GetTransform().SetWorldPose({4.0f, 0.05f, 2.0f}, engine::Quat::FromEuler(90.0f, 0.0f, 0.0f));
    Frames();
    EXPECT_EQ(o.Layer(), Game::Layer::PropNonColliding);
}

TEST_F(DoorTest, AFlyingDoorBreaksAgainstWallsAndStaticPropsOnlyWhenFastAndFarEnough) {
    struct Case {
        const char* name;
        int layer;
        bool staticMarker;
        float speed;
        bool breaks;
    };
    // The slow wall case sits at 4.9 and the fast one at 8, so the speed limit lies between them.
    // A prop counts as an obstacle only with the StaticObject marker; the wall needs none.
    for (const Case c : {Case{"wall, fast", Game::Layer::Wall, false, 8.0f, true},
                         Case{"wall, slow", Game::Layer::Wall, false, 4.9f, false},
                         Case{"unmarked prop", Game::Layer::Prop, false, 8.0f, false},
                         Case{"static prop", Game::Layer::Prop, true, 8.0f, true}}) {
        SCOPED_TRACE(c.name);
        Level();
        engine::Rigidbody& piece = AddBrokenVariant();
        Kick();
        // Waits out the grace time, since a door that cannot break yet would pass the non-breaking
        // cases for the wrong reason.
        Frames(4);
        ASSERT_TRUE(door->CanBreak());
        // Fly the door from two metres out straight into a block.
        engine::SceneObject& block = engine::SceneObject::Create("Block");
        block.SetLayer(c.layer);
        block.GetTransform().SetPosition({8.0f, 1.2f, 2.0f});
        // Centred at x = 8 and 1 wide, the block has its near face at 7.5, at most 1.5 from the
        // door's start at 6. Even at 4.9 that takes about 20 frames, well within the loop's 40.
        block.Add<engine::BoxCollider>().SetSize({1.0f, 3.0f, 3.0f});
        if (c.staticMarker) block.Add<Game::StaticObject>();
        body->SetUseGravity(false);
        body->SetAngularVelocity({});
        body->Owner().GetTransform().SetPosition({6.0f, 0.0f, 2.0f});
        body->SetVelocity({c.speed, 0.0f, 0.0f});
        for (int i = 0; i < 40 && !piece.Owner().IsActiveInTree(); ++i) {
            // Restores the speed while the door still moves forward, so it reaches the block at
            // the speed under test. Once stopped or thrown back it is left alone.
            if (body->Velocity().x > 0.0f) body->SetVelocity({c.speed, 0.0f, 0.0f});
            Frames();
        }
        EXPECT_EQ(piece.Owner().IsActiveInTree(), c.breaks);
        ClearScene();
    }
}

TEST_F(DoorTest, ALockUnlocksItsDoorAfterItsDelayAndSwapsItsLights) {
    Level(LevelTools::ThreeRoomLevel(), 1);
    Game::DoorLock* lock = level.doors[1]->FindInChildren<Game::DoorLock>();
    ASSERT_NE(lock, nullptr);
    engine::SceneObject& locked = engine::SceneObject::Create("Red");
    engine::SceneObject& unlocked = engine::SceneObject::Create("Green");
    lock->_lockedDoorLights = {&locked};
    lock->_unlockedDoorLights = {&unlocked};
    lock->_openDelay = 0.25f;
    lock->Unlock();
    // The delay of 0.25 s is 16 frames: after 8 the door must still be locked with its red light
    // on, and after 18 both must have changed.
    Frames(8);
    EXPECT_TRUE(door->IsLocked());
    EXPECT_TRUE(locked.IsActiveFlag());
    Frames(10);
    EXPECT_FALSE(door->IsLocked());
    EXPECT_FALSE(locked.IsActiveFlag());
    EXPECT_TRUE(unlocked.IsActiveFlag());
}

TEST_F(DoorTest, TheFirstValveKickTurnsTheWheelUnlocksAndStartsThePipesLaterKicksChangeItsSound) {
    Level(LevelTools::ThreeRoomLevel(), 1);
    Game::DoorLock* lock = level.doors[1]->FindInChildren<Game::DoorLock>();
    ASSERT_NE(lock, nullptr);
    engine::SceneObject& valveObject = engine::SceneObject::Create("Valve");
    // The valve's second kick changes the material of this component, which sits on the same
    // object as the valve.
    Game::WorldObject& sound = valveObject.Add<Game::StaticObject>();
    engine::SceneObject& wheel = engine::SceneObject::Create("Wheel");
    wheel.GetTransform().SetParent(&valveObject.GetTransform(), engine::KeepWorld::No);
    Game::CeilingPipe& pipe = engine::SceneObject::Create("Pipe").Add<Game::CeilingPipe>();
    Game::DoorValve& valve = valveObject.Add<Game::DoorValve>();
    valve._doorsToUnlock = {lock};
    valve._ceilingPipesToTrigger = {&pipe};
    valve._wheel = &wheel.GetTransform();
    valve._postKickWorldMaterial = engine::Assets::CreateDataAsset<Game::WorldMaterial>("Rusty");

    const Game::PlayerMeleeAttack& kick = *Game::PlayerMeleeAttack::NormalKick();
    valve.OnKicked(kick, {}, {1, 0, 0}, nullptr);
    EXPECT_TRUE(valve.HasBeenKicked());
    EXPECT_TRUE(pipe.HasBeenActivated());
    EXPECT_TRUE(engine::Tweens::IsRunning(engine::Ref<engine::Object>(&wheel.GetTransform())));
    EXPECT_FALSE(sound.WorldMaterial()) << "the first kick keeps the material";
    // The valve unlocks the door through its DoorLock, which works with a delay, so the door is
    // checked only after a frame has run.
    Frames();
    EXPECT_FALSE(door->IsLocked());
    valve.OnKicked(kick, {}, {1, 0, 0}, nullptr);
    EXPECT_EQ(sound.WorldMaterial(), valve._postKickWorldMaterial);
}

TEST_F(DoorTest, ASelfClosingDoorStiffensOnlyOnceThePlayerHasStayedAway) {
    Level();
    engine::SceneObject& o = level.doors[0].TryGet()->GetTransform().Owner();
    engine::SixDofJoint& joint = o.Add<engine::SixDofJoint>();
    engine::SixDofJointSettings s = joint.Settings();
    // In this mode the joint has one drive for all rotation, slerpDrive, and its spring is what
    // the test reads to see the door stiffen.
    s.rotationDriveMode = engine::RotationDriveMode::Slerp;
    joint.SetSettings(s);
    Game::AutoClosingDoorBehaviour& closer = o.Add<Game::AutoClosingDoorBehaviour>();
    closer._playerDetectRadius = 3.0f;
    closer._closeDelay = 0.25f;
    closer._closeDriveSpring = 10.0f;
    closer._closeDriveIncreaseRate = 64.0f;  // one unit per frame
    // Twenty frames are about 0.31 s, longer than the close delay, so a timer that ran before the
    // door opened would show here.
    Frames(20);
    EXPECT_EQ(closer.CloseDelayTimer(), 0.0f) << "nothing before the door opens";
    Kick();
    Frames(8);
    EXPECT_FALSE(closer.IsPlayerClearOfDoor()) << "the player stands within the radius";
    // The player moves from 2 away from the doorway, inside the radius of 3, to 7 away. The next
    // 16 frames are exactly the close delay of 0.25 s.
    player->GetTransform().SetPosition({-3.0f, 0.0f, 2.0f});
    Frames(16);
    EXPECT_TRUE(closer.IsPlayerClearOfDoor());
    Frames(4);
    const float spring = joint.Settings().slerpDrive.spring;
    EXPECT_GT(spring, 0.0f);
    EXPECT_LE(spring, 10.0f);
    // At one unit a frame, twenty more frames would take the spring past 10, so reading exactly 10
    // shows that it is capped.
    Frames(20);
    EXPECT_FLOAT_EQ(joint.Settings().slerpDrive.spring, 10.0f);
    // A kick undoes the closing at once: the spring is back to 0 and the player counts as near
    // again without a frame having run.
    closer.OnKicked(*Game::PlayerMeleeAttack::NormalKick(), o.GetTransform().Position(), {1, 0, 0}, nullptr);
    EXPECT_FALSE(closer.IsPlayerClearOfDoor());
    EXPECT_EQ(joint.Settings().slerpDrive.spring, 0.0f);
}

TEST_F(DoorTest, TheDoorwayPortalIsOpenWhileThePlayerStandsInIt) {
    engine::SceneObject& doorway = engine::SceneObject::Create("Doorway");
    doorway.SetLayer(Game::Layer::Trigger);
    doorway.Add<engine::BoxCollider>().SetTrigger(true);
    engine::OcclusionPortal& portal = doorway.Add<engine::OcclusionPortal>();
    portal.SetOpen(false);
    const Game::DoorOcclusion& occlusion = doorway.Add<Game::DoorOcclusion>();
    engine::SceneObject& p = engine::SceneObject::Create("Player");
    p.SetLayer(Game::Layer::Player);
    p.SetTag("Player");
    p.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    // The sphere is moved by hand, so its body is kinematic; two frames follow each move to let
    // physics notice it entering or leaving the trigger.
    p.Add<engine::Rigidbody>().SetKinematic(true);
    p.Add<engine::SphereCollider>();
    Frames(2);
    EXPECT_FALSE(portal.IsOpen());
    p.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(portal.IsOpen());
    EXPECT_TRUE(occlusion.isTrigger);
    p.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(portal.IsOpen());
}

TEST_F(DoorTest, TheHingeHelperSetsUpAWeakClosingHinge) {
    struct Case {
        Game::HingeDirection direction;
        Vec3 axis;
        float forward, backward;
        bool limits;
    };
    // Y and NegativeY share the +x axis, while Z turns about +y. Limits are used when either angle
    // is non-zero, as the third case shows with 0 and 5.
    for (const Case c : {Case{Game::HingeDirection::Y, {1, 0, 0}, 90.0f, 10.0f, true},
                         Case{Game::HingeDirection::NegativeY, {1, 0, 0}, 0.0f, 0.0f, false},
                         Case{Game::HingeDirection::Z, {0, 1, 0}, 0.0f, 5.0f, true}}) {
        engine::SceneObject& o = engine::SceneObject::Create("Hinged");
        o.Add<engine::Rigidbody>();
        Game::HingeHelper& helper = o.Add<Game::HingeHelper>();
        helper._direction = c.direction;
        helper._forwardAngle = c.forward;
        helper._backwardAngle = c.backward;
        helper._breakTorque = 7.0f;
        helper.Setup();
        // The second call must reuse the existing hinge rather than add another.
        helper.Setup();
        ASSERT_EQ(o.GetAll<engine::HingeJoint>().size(), 1u) << "set up again, not added again";
        const engine::HingeJointSettings& s = o.Get<engine::HingeJoint>()->Settings();
        EXPECT_EQ(s.axis, c.axis);
        EXPECT_TRUE(s.useMotor);
        EXPECT_EQ(s.motorTargetVelocity, -1.0f);
        EXPECT_EQ(s.motorForce, 1.0f);
        EXPECT_EQ(s.useLimits, c.limits);
        if (c.limits) {
            // The forward angle becomes the negative limit and the backward angle the positive
            // one, so 90 and 10 give a range from -90 to 10.
            EXPECT_EQ(s.minAngle, -c.forward);
            EXPECT_EQ(s.maxAngle, c.backward);
        }
        // Force alone can never break the hinge; only the torque set on the helper can.
        EXPECT_TRUE(std::isinf(s.breakForce));
        EXPECT_EQ(s.breakTorque, 7.0f);
    }
}

}  // namespace
