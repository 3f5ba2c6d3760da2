/*
 * Checks how culling lists and their manager report to cullable objects in a level of two rooms,
 * and how a level exit darkens the screen and ends the level. A list reports in two ways:
 * UpdateCulling tells an object at once about its room, while visibility and distance bands arrive
 * as state events from the camera's query once frames run. Marker records both, so tests can count
 * callbacks as well as read the last values. The portal tests replace the game's hooks with
 * recorders and move the player through the exit's bounds.
 */
#include <memory>

#include "game/player/PlayerCamera.h"
#include "game/state/LevelStats.h"
#include "game/world/CullingList.h"
#include "game/world/CullingManager.h"
#include "game/world/LevelPortal.h"
#include "platform/core/Error.h"
#include "platform/render/Camera.h"
#include "tests/game/world/RoomsFixture.h"

namespace {

using engine::Vec3;
using Game::CullingDistance;
using Game::CullingList;
using Game::Room;

// A cullable that records what it is told.
class Marker final : public engine::Behaviour, public Game::ICullable {
    ENGINE_TYPE_NO_MEMBERS(Marker, engine::Behaviour, "CullingTest.Marker");

public:
    float radius = 1.0f;
    // Before the first callback a marker is visible, without a room and at NeverCull. Only this
    // count shows whether anything has been reported, since a report may repeat the same values.
    int calls = 0;
    bool visible = true;
    Room* room = nullptr;
    CullingDistance distance = CullingDistance::NeverCull;

    // Read from the transform on each call, so moving a marker is enough for the next
    // UpdateCulling to find it in another room.
    Vec3 GetCullingPosition() override { return GetTransform().Position(); }
    float GetCullingRadius() override { return radius; }
    void OnCullingChanged(bool isVisible, Room* r, CullingDistance d) override {
        ++calls;
        visible = isVisible;
        room = r;
        distance = d;
    }
};

// Two rooms with an opening at (4, 0, 2); a camera at head height looking along +x or −x.
class CullingTest : public rooms_test::RoomsTest {
protected:
    engine::Camera* camera = nullptr;
    Game::RoomManager* rooms = nullptr;

    // Builds the level, then the player, the camera rig and finally the room manager, and
    // refreshes the camera and rooms pointers. Lists and the culling manager are made after this
    // because they need the camera.
    void Level(const Vec3& player = {2.0f, 0.0f, 2.0f}, const Vec3& look = {1, 0, 0}) {
        engine::TypeOf<Marker>();
        Build(LevelTools::TwoRoomLevel());
        PlacePlayer(player);
        engine::SceneObject& rig = engine::SceneObject::Create("Camera Rig");
        rig.GetTransform().SetWorldPose(player + Vec3(0, 1.5f, 0), engine::Quat::LookAlong(look));
        camera = &rig.Add<engine::Camera>();
        // A fixed aspect keeps the field of view independent of any window size.
        camera->SetAspect(1.5f);
        rig.Add<Game::PlayerCamera>()._mainCamera = camera;
        rooms = &MakeRoomManager();
    }

    // The marker belongs to the scene, so the reference is good only until its object is destroyed
    // or the scene is cleared.
    Marker& Place(const Vec3& at, float radius = 1.0f) {
        engine::SceneObject& o = engine::SceneObject::Create("Marker");
        o.GetTransform().SetPosition(at);
        Marker& m = o.Add<Marker>();
        m.radius = radius;
        return m;
    }
};

TEST_F(CullingTest, EachModeMapsTheQueryBandsToCullingDistances) {
    Level({2.0f, 0.0f, 2.0f}, {1, 0, 0});
    struct Case {
        const char* name;
        std::unique_ptr<CullingList> list;
        CullingDistance nearBand, middle, farBand;
    };
    // With limits of 8 and 20, objects at 5, 15 and 25 m fall into the three bands in turn.
    // Without the far limit, 25 m counts as the middle band, and without limits all distances give
    // MaybeCull.
    Case cases[] = {
        {"near and far", std::make_unique<CullingList>(camera, 8.0f, 20.0f), CullingDistance::NeverCull,
         CullingDistance::MaybeCull, CullingDistance::AlwaysCull},
        {"near only", std::make_unique<CullingList>(camera, 8.0f), CullingDistance::NeverCull,
         CullingDistance::MaybeCull, CullingDistance::MaybeCull},
        {"no distances", std::make_unique<CullingList>(camera), CullingDistance::MaybeCull,
         CullingDistance::MaybeCull, CullingDistance::MaybeCull},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 5, 15 and 25 m ahead of the camera, and 15 m behind it.
        Marker& nearby = Place({7.0f, 1.5f, 2.0f});
        Marker& middle = Place({17.0f, 1.5f, 2.0f});
        Marker& far = Place({27.0f, 1.5f, 2.0f});
        Marker& behind = Place({-13.0f, 1.5f, 2.0f});
        for (Marker* m : {&nearby, &middle, &far, &behind}) c.list->Add(m);
        c.list->UpdateCulling();
        // The query delivers its visibility and band events while frames run, so the markers are
        // read only after this.
        Frames();
        EXPECT_EQ(nearby.distance, c.nearBand);
        EXPECT_EQ(middle.distance, c.middle);
        EXPECT_EQ(far.distance, c.farBand);
        EXPECT_TRUE(nearby.visible && middle.visible && far.visible);
        EXPECT_FALSE(behind.visible);
        // The band depends on distance alone: the marker behind the camera is hidden, yet at 15 m
        // it gets the same band as the one 15 m ahead.
        EXPECT_EQ(behind.distance, c.middle);
        // The lists live in the array until the test ends, so each is shut down here to keep it
        // out of the next case.
        c.list->DisposeGroup();
    }
}

TEST_F(CullingTest, ObjectsHearOfTheirRoomOnlyWhenItOrItsVisibilityChanges) {
    Level();
    CullingList list(camera, 10.0f);
    Marker& inside = Place({1.5f, 1.0f, 0.5f});
    Marker& outside = Place({-5.0f, 1.0f, -5.0f});
    list.Add(&inside);
    list.Add(&outside);
    list.UpdateCulling();
    // No frame has run since the markers were added, so this call comes from the room tracking in
    // UpdateCulling and not from a query event.
    EXPECT_EQ(inside.calls, 1) << "the first update reports the room";
    EXPECT_EQ(inside.room, rooms->Rooms()[0].get());
    // The camera is at (2, 1.5, 2) and the marker about 1.7 m away, well inside the near limit of
    // 10.
    EXPECT_EQ(inside.distance, CullingDistance::NeverCull);
    EXPECT_EQ(outside.calls, 0) << "off every tile: nothing from the room tracking";
    list.UpdateCulling();
    EXPECT_EQ(inside.calls, 1);

    // Crosses x = 4, where the first room ends, so the marker now belongs to the second room.
    inside.GetTransform().SetPosition({5.5f, 1.0f, 0.5f});
    list.UpdateCulling();
    EXPECT_EQ(inside.calls, 2);
    EXPECT_EQ(inside.room, rooms->Rooms()[1].get());
    // The marker stays where it is; the changed flag of its room alone must cause one more report,
    // and only one.
    rooms->Rooms()[1]->SetCullingVisibility(false);
    list.UpdateCulling();
    EXPECT_EQ(inside.calls, 3) << "its room's visibility changed";
    list.UpdateCulling();
    EXPECT_EQ(inside.calls, 3);
}

TEST_F(CullingTest, RemovingSwapsTheLastElementInAndStrayEventsAreIgnored) {
    Level();
    CullingList list(camera, 10.0f);
    Marker& a = Place({1.5f, 1.0f, 0.5f});
    Marker& b = Place({2.5f, 1.0f, 0.5f});
    Marker& c = Place({3.5f, 1.0f, 0.5f});
    for (Marker* m : {&a, &b, &c}) list.Add(m);
    list.UpdateCulling();
    list.Remove(&a);
    ASSERT_EQ(list.Count(), 2);
    // Removing index 0 from a, b, c moves the last element into the gap and leaves c, b. Indices
    // are therefore not stable across a removal.
    EXPECT_EQ(list.Elements()[0].CullableOject, &c);
    EXPECT_EQ(list.Elements()[1].CullableOject, &b);
    list.Remove(&a);
    EXPECT_EQ(list.Count(), 2) << "removing again leaves the list as it is";

    // An event for the old last index, before the query has the new array.
    const int before = c.calls + b.calls;
    // Index 2 was c's place before the removal and now lies past the end. The list must check the
    // index before using it, as the query can still know the old array.
    list.OnStateChanged({2, false, 1});
    list.OnStateChanged({-1, false, 1});
    EXPECT_EQ(c.calls + b.calls, before);
    // The values are index, visibility and band. Index 0 now means c, which had one call from
    // UpdateCulling, so this makes two; band 1 lies beyond the near limit and maps to MaybeCull.
    list.OnStateChanged({0, false, 1});
    EXPECT_EQ(c.calls, 2);
    EXPECT_FALSE(c.visible);
    EXPECT_EQ(c.distance, CullingDistance::MaybeCull);
    // The shortened array reaches the query with the next update.
    list.UpdateCulling();
    EXPECT_EQ(list.Query().Count(), 2);
}

TEST_F(CullingTest, AnObjectWhoseObjectIsGoneIsSkipped) {
    Level();
    CullingList list(camera, 10.0f);
    Marker& gone = Place({1.5f, 1.0f, 0.5f});
    list.Add(&gone);
    engine::Destroy(engine::Ref<engine::Object>(&gone.Owner()));
    // Lets the destruction take effect. The marker must not be read afterwards, so the test shows
    // only that both ways of reporting pass over it.
    Frames();
    list.UpdateCulling();
    list.OnStateChanged({0, false, 1});
    // The list does not drop a destroyed element by itself; the entry stays until it is removed.
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(CullingTest, TheManagerMarksRoomsSeenThroughTheirOpeningsOrHoldingThePlayer) {
    struct Case {
        const char* name;
        Vec3 look;
        bool eastSeen;
    };
    // The opening lies at x = 4 and the player stands at x = 2, so the east room can be seen only
    // when looking along +x. The west room counts as visible both times because the player is in
    // it.
    for (const Case& c : {Case{"towards the door", {1, 0, 0}, true}, Case{"away from it", {-1, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        Level({2.0f, 0.0f, 2.0f}, c.look);
        Game::CullingManager& culling = engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
        Marker& marker = Place({6.0f, 1.0f, 2.0f});
        // Gives the manager and its queries time to start and report.
        Frames(3);
        const Room& west = *rooms->Rooms()[0];
        const Room& east = *rooms->Rooms()[1];
        EXPECT_TRUE(west.IsPlayerRoom());
        EXPECT_TRUE(west.IsCullingVisible()) << "the player's room";
        EXPECT_EQ(east.IsCullingVisible(), c.eastSeen);
        // Lists are made for a fixed set of types. Registering any other type throws instead of
        // creating a list for it.
        EXPECT_THROW(culling.RegisterCullable(&marker), engine::KeyNotFound) << "a type without a list";
        EXPECT_THROW(culling.DeregisterCullable(&marker), engine::KeyNotFound);
        // The next round builds the level again. Until it does, camera and rooms point to objects
        // that are gone.
        ClearScene();
    }
}

TEST_F(CullingTest, TheManagerMakesOneListPerKindWithItsDistances) {
    Level();
    // Created after Level so that the camera exists when the manager sets up its queries.
    const Game::CullingManager& culling = engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
    struct Case {
        const char* type;
        CullingList::DistanceMode mode;
        int bands;
    };
    using Mode = CullingList::DistanceMode;
    ASSERT_EQ(culling.Lists().size(), 6u);
    for (const Case& c : {Case{"Game.Enemy", Mode::MinimumDistance, 2}, Case{"Game.Snake", Mode::MinimumDistance, 2},
                          Case{"Game.Skeleton", Mode::MinimumDistance, 2},
                          Case{"Game.Roach", Mode::MinAndMaxDistance, 2},
                          Case{"Game.BurningBarrel", Mode::MinAndMaxDistance, 2},
                          Case{"Game.SecurityCamera", Mode::MinimumDistance, 2}}) {
        SCOPED_TRACE(c.type);
        CullingList* list = culling.ListFor(c.type);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Mode(), c.mode);
        EXPECT_EQ(list->Query().BandCount(), c.bands);
        EXPECT_EQ(list->Query().GetCamera(), camera);
    }
    // Asking for the list of an unlisted type gives null, unlike registering such an object, which
    // throws.
    EXPECT_EQ(culling.ListFor("Game.Door"), nullptr);
    EXPECT_EQ(rooms->Rooms()[0]->CullingQuery().GetCamera(), camera);
}

// The exit of the corridor level: bounds z 8..10 in front of its origin, fade end 2 m in.
class LevelPortalTest : public rooms_test::RoomsTest {
protected:
    // Holds the level from each call to the fade hook, so an empty list means that no portal has
    // tried to darken the screen.
    std::vector<float> fadeLevels;
    int fades = 0, completions = 0, fadingFrames = 0;
    std::shared_ptr<Game::LevelStats> stats = std::make_shared<Game::LevelStats>();

    void SetUp() override {
        RoomsTest::SetUp();
        slots->setHudFadeLevel = [this](float level) { fadeLevels.push_back(level); };
        slots->fadeScreen = [this](Game::FadeMode, float, float) {
            // Stands in for a screen fade: it counts the request and lets isHudFading answer true
            // for the next four calls.
            ++fades;
            fadingFrames = 4;
        };
        // Counts down once per call, not per frame. Below zero it keeps answering false until a
        // new fade sets it again.
        slots->isHudFading = [this] { return fadingFrames-- > 0; };
        gameSlots->currentLevelStats = [this] { return stats; };
        gameSlots->onLevelCompleted = [this] { ++completions; };
    }
};

TEST_F(LevelPortalTest, TheExitDarkensWithProgressAndCompletesTheLevelOnce) {
    Build(LevelTools::CorridorLevel());
    Game::Player& player = PlacePlayer({1.0f, 0.0f, 4.0f});
    MakeRoomManager();
    const Game::LevelPortal* exit = level.portals[1]->Get<Game::LevelPortal>();
    ASSERT_TRUE(exit->IsExit());
    struct Case {
        float z;
        float level;
    };
    // Progress is the depth past z = 8 divided by the 2 m to the fade end: 8.5 gives 0.25, 9.0
    // gives 0.5 and 9.7 gives 0.85. In front of the exit it stays at 0.
    for (const Case c : {Case{4.0f, 0.0f}, Case{8.5f, 0.25f}, Case{9.0f, 0.5f}, Case{9.7f, 0.85f}}) {
        SCOPED_TRACE(c.z);
        player.GetTransform().SetPosition({1.0f, 0.0f, c.z});
        Frames();
        ASSERT_FALSE(fadeLevels.empty());
        EXPECT_NEAR(fadeLevels.back(), c.level, 1e-5f);
    }
    EXPECT_EQ(fades, 0);
    // Progress is now 0.95 and the exit triggers, while 0.85 did not, so the limit lies between
    // them.
    player.GetTransform().SetPosition({1.0f, 0.0f, 9.9f});
    Frames();
    EXPECT_EQ(fades, 1);
    EXPECT_TRUE(exit->HasTriggeredLevelExit());
    // Walking back out does not cancel the exit once it has triggered. Completion still waits for
    // the fade and the pause after it, for which 20 frames are too few.
    player.GetTransform().SetPosition({1.0f, 0.0f, 4.0f});
    Frames(20);
    EXPECT_EQ(completions, 0) << "the fade and then half a second";
    // Going in deep again while the exit is under way must not start a second fade or a second
    // completion.
    player.GetTransform().SetPosition({1.0f, 0.0f, 9.95f});
    Frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fades, 1) << "once per level load";
}

TEST_F(LevelPortalTest, OnlyTheExitFadesAndOnlyAlongTheAxesItsEndPointNames) {
    PlacePlayer({0.0f, 0.0f, 0.0f});
    struct Case {
        bool isExit;
        Vec3 fadeEnd;
        float z;
        float level;
    };
    // Progress is local z divided by the end point's z: 1.9 / 4 = 0.475, and -1 gives a negative
    // value that is held at 0. An end point of 0 on an axis leaves that axis out. A level of -1
    // marks a portal that must not call the fade hook at all.
    for (const Case c : {Case{true, {0, 0, 4}, -1.0f, 0.0f}, Case{true, {0, 0, 4}, 1.9f, 0.475f},
                         Case{true, {0, 0, 0}, 1.9f, 0.0f}, Case{false, {0, 0, 4}, 1.9f, -1.0f}}) {
        SCOPED_TRACE(c.z);
        engine::SceneObject& o = engine::SceneObject::Create("Portal");
        o.SetActive(false);
        // Turned to face +x, so the portal's local z runs along world x, and a local depth of 1.9
        // puts the player at x = 11.9.
        o.GetTransform().SetWorldPose({10.0f, 0.0f, 0.0f}, engine::Quat::LookAlong({1, 0, 0}));
        Game::LevelPortal& portal = o.Add<Game::LevelPortal>();
        portal._isExit = c.isExit;
        portal._bounds = {0.0f, 0.0f, 2.0f, 4.0f};  // local z −2..2
        portal._fadeEndPoint = c.fadeEnd;
        o.SetActive(true);
        Game::Player::Instance()->GetTransform().SetPosition({10.0f + c.z, 0.0f, 0.5f});
        // Drops the levels left by the previous portal, which would otherwise count for this one.
        fadeLevels.clear();
        Frames(30);
        if (c.level < 0.0f) {
            EXPECT_TRUE(fadeLevels.empty()) << "an entrance never fades";
        } else {
            ASSERT_FALSE(fadeLevels.empty());
            EXPECT_NEAR(fadeLevels.back(), c.level, 1e-5f);
        }
        EXPECT_EQ(completions, 0);
        // An old portal left in place would go on reporting its own level during the next case.
        engine::Destroy(engine::Ref<engine::Object>(&o));
        Frames();
    }
}

}  // namespace
