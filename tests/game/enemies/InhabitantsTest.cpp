// Roaches, security cameras and skeletons: what kills or breaks them, the camera's sight,
// colour and turning, the collapse of a skeleton and its props, and their culling rule.
#include <memory>

#include "game/enemies/Roach.h"
#include "game/enemies/SecurityCamera.h"
#include "game/enemies/Skeleton.h"
#include "game/world/CullingList.h"
#include "game/world/CullingManager.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Messages.h"
#include "tests/game/enemies/EnemyCoreFixture.h"

namespace enemy_test {
namespace {

using engine::Vec3;

// Each builder switches its object off first, wires the component's references, and switches it on
// last, so that start-up code never meets a half-wired object. The parts come back in a small
// struct, since the tests check the children as well as the component.
class InhabitantsTest : public EnemyCoreFixture {
protected:
    Game::CullingManager& MakeCulling() {
        // The tests that count list entries call this before they make the inhabitant, so the
        // manager exists when the roach or camera becomes active.
        return engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
    }

    // The corpse is held as a Ref because it is tested for life after the roach has been squashed.
    struct RoachParts {
        Game::Roach* roach;
        engine::Ref<engine::SceneObject> corpse;
        engine::Transform* splat;
    };
    RoachParts MakeRoach(const Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create("Roach");
        // Off until both references are set; activation at the end is what starts the roach.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        engine::SceneObject& corpse = Child(o, "Corpse");
        // The splat hangs under the corpse, so its local scale does not change when the corpse is
        // taken off the roach.
        engine::SceneObject& splat = Child(corpse, "Splat");
        auto& roach = o.Add<Game::Roach>();
        roach._corpse = engine::Ref<engine::SceneObject>(&corpse);
        roach._bloodTransform = engine::Ref<engine::Transform>(&splat.GetTransform());
        o.SetActive(true);
        return {&roach, engine::Ref<engine::SceneObject>(&corpse), &splat.GetTransform()};
    }

    // The pivot carries the renderer and the body, while the camera component sits on the parent
    // object. Turning, materials and falling are therefore all read from the pivot.
    struct CameraParts {
        Game::SecurityCamera* camera;
        engine::Transform* pivot;
        engine::MeshRenderer* renderer;
        engine::Rigidbody* body;
    };
    std::shared_ptr<engine::Material> Named(const char* name) {
        auto m = std::make_shared<engine::Material>();
        m->SetName(name);
        return m;
    }
    CameraParts MakeCamera(const Vec3& at, const Vec3& forward) {
        engine::SceneObject& o = engine::SceneObject::Create("Camera");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        engine::SceneObject& pivot = Child(o, "Pivot");
        // Only the pivot is turned; the camera's own object keeps the identity rotation. The
        // direction given here is where the camera looks before its first frame.
        pivot.GetTransform().SetRotation(engine::Quat::LookAlong(forward));
        auto& body = pivot.Add<engine::Rigidbody>();
        // Kinematic, so gravity leaves the pivot alone until a hit breaks the camera.
        body.SetKinematic(true);
        auto& renderer = pivot.Add<engine::MeshRenderer>();
        auto& camera = o.Add<Game::SecurityCamera>();
        camera._cameraPivot = engine::Ref<engine::Transform>(&pivot.GetTransform());
        camera._cameraRenderer = engine::Ref<engine::Renderer>(&renderer);
        camera._cameraRigidbody = engine::Ref<engine::Rigidbody>(&body);
        // Degrees per second: a turn of 25 degrees takes about 0.28 s, which the sight test
        // measures.
        camera._cameraMoveSpeed = 90.0f;
        // A player 10 units away is inside this range, one 40 units away is outside it.
        camera.sightRange = 20.0f;
        // Every material gets its own name, as the tests tell the camera's states apart by name
        // alone.
        camera._greenEyeMaterial = Named("green eye");
        camera._greenLightMaterial = Named("green light");
        camera._greenLightMaterialEmissive = Named("green glow");
        camera._redEyeMaterial = Named("red eye");
        camera._redLightMaterial = Named("red light");
        camera._redLightMaterialEmissive = Named("red glow");
        camera._brokenEyeMaterial = Named("broken eye");
        camera._brokenLightMaterial = Named("broken light");
        // Slot 0 is the eye and slot 2 the light. Slot 1 stays null, so the indices the camera
        // writes to are not simply the first two.
        renderer.SetSharedMaterials({camera._greenEyeMaterial, nullptr, camera._greenLightMaterialEmissive});
        o.SetActive(true);
        return {&camera, &pivot.GetTransform(), &renderer, &body};
    }
    // Gives an empty string for a slot past the end or without a material, so a wrong slot shows
    // up as a failed comparison and not as a crash.
    static std::string Slot(engine::Renderer& r, size_t slot) {
        const auto& m = r.SharedMaterials();
        return slot < m.size() && m[slot] ? m[slot]->Name() : "";
    }
    // Degrees between the way the pivot faces and the line from the pivot to the point; 0 means it
    // points exactly there.
    static float AngleTo(const CameraParts& c, const Vec3& point) {
        return Vec3::Angle(c.pivot->Forward(), point - c.pivot->Position());
    }
};

// The kind of damage decides, not the amount: 10 points from a door do nothing, while 1 point from
// a kick kills.
TEST_F(InhabitantsTest, ADoorLeavesARoachAndAnythingElseSquashesItOnce) {
    MakePlayer({0.0f, 0.0f, -5.0f});
    Game::GameplayManager& gameplay = MakeGameplay();
    Game::CullingManager& culling = MakeCulling();
    RoachParts r = MakeRoach({1.0f, 0.0f, 2.0f});
    Frames(3);
    // The list is found by the type's registered name. The same pointer is read again after the
    // kill, when the count has to be back at zero.
    const Game::CullingList* roaches = culling.ListFor("Game.Roach");
    ASSERT_NE(roaches, nullptr);
    EXPECT_EQ(roaches->Count(), 1);
    EXPECT_FALSE(r.corpse->IsActiveFlag()) << "the corpse is hidden while alive";

    r.roach->OnDamageTaken(Game::Damage(10.0f, Type("Door")), {}, Vec3::Forward(), nullptr, nullptr);
    EXPECT_FALSE(r.roach->IsDead());
    EXPECT_EQ(gameplay.CurrentLevelStats()->GameStats.RoachesKilled, 0);

    // Taken before the kill, because the squash enlarges the splat by a factor that is only known
    // to lie between 1 and 1.3.
    const Vec3 before = r.splat->LocalScale();
    r.roach->OnDamageTaken(Game::Damage(1.0f, Type("Kick")), {}, Vec3::Forward(), nullptr, nullptr);
    // A second hit of another kind on the dead roach: the kill count must stay at 1.
    r.roach->OnDamageTaken(Game::Damage(1.0f, Type("Bullet")), {}, Vec3::Forward(), nullptr, nullptr);
    EXPECT_EQ(gameplay.CurrentLevelStats()->GameStats.RoachesKilled, 1) << "killed once";
    EXPECT_EQ(roaches->Count(), 0);
    const float factor = r.splat->LocalScale().x / before.x;
    EXPECT_GE(factor, 1.0f);
    EXPECT_LE(factor, 1.3f);
    // A frame passes before the corpse is checked, so it must outlast whatever the kill leaves for
    // the next frame. It has to be visible and without a parent by then, no longer tied to the
    // roach.
    Frames(1);
    ASSERT_TRUE(r.corpse) << "the corpse stays";
    EXPECT_TRUE(r.corpse->IsActiveFlag());
    EXPECT_EQ(r.corpse->GetTransform().Parent(), nullptr);
}

TEST_F(InhabitantsTest, TheCullingRuleOfTheInhabitants) {
    // The room is declared first, then built by MakeRooms, and only after that can RoomAt look it
    // up by this index.
    const int32_t roomIndex = AddRoom(-10, 10);
    MakeRooms();
    Game::Room& room = RoomAt(roomIndex);
    // One row of inputs with the expected answer in the last field. The room's own visibility
    // matters only in rows with a room.
    struct Case {
        const char* what;
        bool visible;
        bool withRoom;
        bool roomVisible;
        Game::CullingDistance band;
        bool fallen;
        bool on;
    } cases[] = {
        {"near stays on even fallen", false, false, false, Game::CullingDistance::NeverCull, true, true},
        {"far goes off", true, true, true, Game::CullingDistance::AlwaysCull, false, false},
        {"fallen out goes off", true, true, true, Game::CullingDistance::MaybeCull, true, false},
        {"a visible room keeps it on", false, true, true, Game::CullingDistance::MaybeCull, false, true},
        {"a hidden room leaves it to its view", false, true, false, Game::CullingDistance::MaybeCull, false, false},
        {"no room, in view", true, false, false, Game::CullingDistance::MaybeCull, false, true},
        {"no room, out of view", false, false, false, Game::CullingDistance::MaybeCull, false, false},
    };
    // Together the rows fix an order of precedence. NeverCull wins even over a fall, AlwaysCull
    // wins even over a visible room, and a fall wins over both view and room. Only then does a
    // visible room keep the thing on, and last comes its own view.
    for (const Case& c : cases) {
        // Set on every pass, also for rows without a room, so no row inherits the visibility of
        // the one before.
        room.SetCullingVisibility(c.roomVisible);
        EXPECT_EQ(Game::IsInhabitantOn(c.visible, c.withRoom ? &room : nullptr, c.band, c.fallen), c.on) << c.what;
    }

    // The roach switches its object; the camera only its component.
    RoachParts r = MakeRoach({0.0f, -11.0f, 0.0f});
    CameraParts c = MakeCamera({3.0f, 2.0f, 0.0f}, Vec3::Forward());
    Frames(1);
    // In view, with no room and in the middle band, this would stay on by the table above; only
    // its height of -11 switches it off.
    r.roach->OnCullingChanged(true, nullptr, Game::CullingDistance::MaybeCull);
    EXPECT_FALSE(r.roach->Owner().IsActiveFlag()) << "below -10 it is off";
    // The same inputs as the last row of the table, so the answer is off. The object must stay
    // active, with only the component disabled.
    c.camera->OnCullingChanged(false, nullptr, Game::CullingDistance::MaybeCull);
    EXPECT_FALSE(c.camera->IsEnabled());
    EXPECT_TRUE(c.camera->Owner().IsActiveFlag());
}

// Follows one camera through the whole cycle: see, turn, wait, go red, lose sight, wait, go green.
// Each delay is checked just before and just after it should end.
TEST_F(InhabitantsTest, ACameraTurnsRedOnlyAfterASecondPointedAtThePlayer) {
    Floor();
    MakePlayer({0.0f, 0.0f, 10.0f});
    // At the camera's own height, so the turn towards it is purely sideways and the angles below
    // are easy to work out.
    const Vec3 eye(0.0f, 1.5f, 10.0f);
    // Looking 40 degrees off the player: it sees, turns at 90 deg/s, and only counts once
    // within 15 degrees.
    CameraParts c = MakeCamera({0.0f, 1.5f, 0.0f}, Vec3(std::sin(0.698f), 0.0f, std::cos(0.698f)));
    Frames(1);
    EXPECT_TRUE(c.camera->CanSeePlayer());
    // Runs until the camera is within 15 degrees and returns the time taken, giving up after 2 s.
    const float turnTime = RunUntil([&] { return AngleTo(c, eye) <= 15.0f; }, 2.0f);
    // From 40 degrees down to 15 are 25 degrees, which at 90 degrees per second take about 0.28 s.
    EXPECT_NEAR(turnTime, 25.0f / 90.0f, 0.05f);
    EXPECT_FALSE(c.camera->IsRed());
    // Counted from the moment the 15 degrees were reached: 0.9 s is too early, and the further 0.2
    // s makes 1.1 s, past the full second.
    Seconds(0.9f);
    EXPECT_FALSE(c.camera->IsRed()) << "not yet a second within 15 degrees";
    Seconds(0.2f);
    EXPECT_TRUE(c.camera->IsRed());
    EXPECT_EQ(Slot(*c.renderer, 0), "red eye");
    // The last 15 degrees take only about 0.17 s, so after 1.1 s the camera has long finished
    // turning.
    EXPECT_LT(AngleTo(c, eye), 0.5f) << "it points at the player";

    // A wall hides the player: the red camera holds still for 2 s, then turns green.
    Box({0.0f, 1.5f, 5.0f}, {4.0f, 4.0f, 0.2f}, Game::Layer::Wall);
    // Taken after the wall is up and before the next frame, so any turn made without sight would
    // show against it.
    const engine::Quat held = c.pivot->Rotation();
    // 1.9 s and then 0.2 s more bracket the 2 s for which the camera stays red.
    Seconds(1.9f);
    EXPECT_FALSE(c.camera->CanSeePlayer());
    EXPECT_TRUE(c.camera->IsRed());
    EXPECT_LT(engine::Quat::Angle(held, c.pivot->Rotation()), 0.01f) << "a red camera that lost sight holds still";
    Seconds(0.2f);
    EXPECT_FALSE(c.camera->IsRed());
    EXPECT_EQ(Slot(*c.renderer, 0), "green eye");
}

TEST_F(InhabitantsTest, ACameraScansWithinItsConeAndBlinks) {
    MakePlayer({0.0f, 0.0f, -40.0f});  // beyond the sight range
    CameraParts c = MakeCamera({0.0f, 1.5f, 0.0f}, Vec3::Forward());
    int blinks = 0;
    // The starting material is the baseline, so the first change already counts as a blink.
    std::string light = Slot(*c.renderer, 2);
    // Ten seconds of frames, long enough for about twenty half-second blinks. The cone is checked
    // on each frame and not just at the end.
    for (int i = 0; i < 64 * 10; ++i) {
        Frames(1);
        // The wanted direction and the pivot that follows it must both keep within 60 degrees of
        // the start; the extra 0.01 absorbs rounding.
        EXPECT_LE(Vec3::Angle(Vec3::Forward(), c.camera->ScanDirection()), 60.01f);
        EXPECT_LE(Vec3::Angle(Vec3::Forward(), c.pivot->Forward()), 60.01f);
        const std::string now = Slot(*c.renderer, 2);
        // Each change counts, on or off, so one full on-and-off cycle gives two.
        if (now != light) ++blinks;
        light = now;
        EXPECT_TRUE(now == "green light" || now == "green glow") << now;
    }
    // Ten seconds at half a second each would give 20; the bounds leave room for where the first
    // and last change fall.
    EXPECT_GE(blinks, 18) << "every half second";
    EXPECT_LE(blinks, 21);
    EXPECT_FALSE(c.camera->CanSeePlayer());
}

TEST_F(InhabitantsTest, AnyHitBreaksACameraForGood) {
    MakePlayer({0.0f, 0.0f, 5.0f});
    Game::CullingManager& culling = MakeCulling();
    CameraParts c = MakeCamera({0.0f, 1.5f, 0.0f}, Vec3::Forward());
    Frames(2);
    const Game::CullingList* cameras = culling.ListFor("Game.SecurityCamera");
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->Count(), 1);
    // One point of toxic waste is enough here, although the same kind of damage leaves a skeleton
    // standing.
    c.camera->OnDamageTaken(Game::Damage(1.0f, Type("Toxic Waste")), {}, {}, nullptr, nullptr);
    EXPECT_FALSE(c.camera->IsAlive());
    EXPECT_EQ(cameras->Count(), 0);
    EXPECT_FALSE(c.body->IsKinematic()) << "it falls";
    // Read through Materials and not the shared list that Slot uses. The size is asserted first
    // because the indexing below has no guard of its own.
    const auto& own = c.renderer->Materials();
    ASSERT_GE(own.size(), 3u);
    EXPECT_EQ(own[0]->Name(), "broken eye");
    EXPECT_EQ(own[2]->Name(), "broken light");
    const engine::Quat before = c.pivot->Rotation();
    // Made kinematic again so that physics cannot turn the falling pivot; any rotation left would
    // have to come from the camera.
    c.body->SetKinematic(true);
    // A working camera could turn up to 45 degrees in this time.
    Seconds(0.5f);
    EXPECT_LT(engine::Quat::Angle(before, c.pivot->Rotation()), 0.01f) << "a broken camera no longer turns";
}

TEST_F(InhabitantsTest, ASkeletonCollapsesWithItsPropsButNotFromToxicWaste) {
    engine::SceneObject& o = engine::SceneObject::Create("Skeleton");
    o.SetActive(false);
    o.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The skeleton's own body, apart from the chest's; it must be gone a frame after the collapse.
    o.Add<engine::Rigidbody>();
    engine::SceneObject& chest = Child(o, "Chest");
    auto& chestBody = chest.Add<engine::Rigidbody>();
    chest.Add<engine::SphereCollider>().SetRadius(0.2f);
    auto& skeleton = o.Add<Game::Skeleton>();
    skeleton._chestBody = engine::Ref<engine::Rigidbody>(&chestBody);
    o.SetActive(true);

    engine::SceneObject& hat = engine::SceneObject::Create("Hat");
    // Off until it knows its skeleton, because activation is the moment at which the prop attaches
    // itself.
    hat.SetActive(false);
    auto& hatBody = hat.Add<engine::Rigidbody>();
    hat.Add<Game::SkeletonProp>()._skeleton = engine::Ref<Game::Skeleton>(&skeleton);
    hat.SetActive(true);

    // No frame has run since activation, so the bodies must be frozen and the hat parented by the
    // activation itself.
    EXPECT_TRUE(chestBody.IsKinematic());
    EXPECT_TRUE(hatBody.IsKinematic());
    EXPECT_EQ(hatBody.CollisionDetectionMode(), engine::CollisionDetection::ContinuousSpeculative);
    EXPECT_EQ(hat.GetTransform().Parent(), &o.GetTransform());
    int disrupted = 0;
    skeleton.OnDisrupt.Connect([&] { ++disrupted; });

    skeleton.OnDamageTaken(Game::Damage(5.0f, Type("Toxic Waste")), {}, {}, nullptr, nullptr);
    // One frame for a delayed collapse to show, before checking that nothing happened.
    Frames(1);
    EXPECT_TRUE(chestBody.IsKinematic()) << "toxic waste never collapses it";
    EXPECT_EQ(disrupted, 0);

    skeleton.OnDamageTaken(Game::Damage(5.0f, Type("Bullet")), {}, {}, nullptr, nullptr);
    // The bones and the hat are let go within the call, before any frame runs; only the removal of
    // the skeleton's own body is checked a frame later.
    EXPECT_FALSE(chestBody.IsKinematic());
    EXPECT_FALSE(hatBody.IsKinematic());
    EXPECT_EQ(hat.GetTransform().Parent(), nullptr);
    EXPECT_EQ(disrupted, 1);
    Frames(1);
    EXPECT_EQ(o.Get<engine::Rigidbody>(), nullptr) << "the skeleton's own body is gone";
    const float chestHeight = chestBody.Position().y;
    Seconds(0.5f);
    EXPECT_LT(chestBody.Position().y, chestHeight) << "the bones fall";

    // Sent to the object by name and not called on the component. The event fires again although
    // the skeleton has already collapsed.
    engine::SendByName(o, "Disrupt");
    EXPECT_EQ(disrupted, 2) << "by name, as a ceiling pipe calls it";
    EXPECT_EQ(skeleton.GetCullingRadius(), 3.0f);
}

}  // namespace
}  // namespace enemy_test
