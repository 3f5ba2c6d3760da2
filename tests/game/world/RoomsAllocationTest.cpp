// Replaces the global allocation functions, so it runs alone.
#include "tests/support/CountingAllocator.h"

#include "game/player/PlayerCamera.h"
#include "game/world/CullingList.h"
#include "game/world/CullingManager.h"
#include "platform/render/Camera.h"
#include "tests/game/world/RoomsFixture.h"

namespace {

using engine::Vec3;
using testsupport::g_allocations;
using testsupport::g_counting;

// Stands in a room and moves a little each frame; its list is updated every late step.
class Wanderer final : public engine::Behaviour, public Game::ICullable {
    ENGINE_TYPE_NO_MEMBERS(Wanderer, engine::Behaviour, "RoomsAllocationTest.Wanderer");

public:
    Game::CullingList* list = nullptr;
    int changes = 0;
    Vec3 GetCullingPosition() override { return GetTransform().Position(); }
    float GetCullingRadius() override { return 1.0f; }
    // Only counts the calls, so the callback itself adds no allocation to the measured frames.
    void OnCullingChanged(bool, Game::Room*, Game::CullingDistance) override { ++changes; }

protected:
    // 64 frames of 0.125 move a wanderer 8 units along x.
    void OnFrame() override { GetTransform().SetPosition(GetTransform().Position() + Vec3(0.125f, 0.0f, 0.0f)); }
    void OnLateFrame() override {
        // The wanderers share one list, so the test's twelve update it twelve times a frame.
        if (list) list->UpdateCulling();
    }
};

class RoomsAllocationTest : public rooms_test::RoomsTest {};

TEST_F(RoomsAllocationTest, TheRoomAndCullingPassesAllocateNothingInSteadyState) {
    // A count of zero means nothing unless the counter is known to work.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    engine::TypeOf<Wanderer>();
    Build(LevelTools::ThreeRoomLevel());
    PlacePlayer({2.0f, 0.0f, 2.0f});
    engine::SceneObject& rig = engine::SceneObject::Create("Camera Rig");
    rig.GetTransform().SetWorldPose({2.0f, 1.5f, 2.0f}, engine::Quat::LookAlong({1, 0, 0}));
    engine::Camera& camera = rig.Add<engine::Camera>();
    rig.Add<Game::PlayerCamera>()._mainCamera = &camera;
    MakeRoomManager();
    engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
    Game::CullingList list(&camera, 10.0f, 20.0f);
    std::vector<Wanderer*> wanderers;
    for (int i = 0; i < 12; ++i) {
        Wanderer& w = engine::SceneObject::Create("Wanderer").Add<Wanderer>();
        w.GetTransform().SetPosition({0.5f, 1.0f, 0.25f + 0.25f * static_cast<float>(i)});
        w.list = &list;
        list.Add(&w);
        wanderers.push_back(&w);
    }
    // Warm-up frames let work done on first use, such as growing buffers, happen before counting
    // starts.
    Frames(2);

    g_allocations = 0;
    g_counting = true;
    Frames(64);  // they cross all three rooms
    // Counting stops before the checks, since the test framework may allocate too.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Shows that the measured passes had real work to do; with nobody changing rooms, zero
    // allocations would prove little.
    EXPECT_GT(wanderers[0]->changes, 2) << "they were told of their new rooms";
}

}  // namespace
