// A settled level frame allocates nothing: 40 agents planning, doors opening and closing,
// path queries, a 500-sphere visibility query with its callbacks and a line of dialogue
// typing itself out into its label.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <array>
#include <vector>

#include "platform/addons/SphereVisibilityQuery.h"
#include "platform/addons/TypewriterText.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/testing.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"
#include "platform/ui/Graphic.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace engine {
namespace {

constexpr int kAgents = 40;
constexpr int kSpheres = 500;

// Each frame: every agent follows its owner and is given its target again (mostly within
// the skip distance, every 16th frame a new one); one door toggles; a few paths are planned;
// the spheres move in place.
class LevelDriver final : public Behaviour {
public:
    std::vector<NavAgent*> agents;
    std::vector<NavObstacle*> doors;
    std::array<BoundingSphere, kSpheres> spheres{};
    NavPath path;
    int frame = 0;
    int changes = 0;
    float sink = 0.0f;

protected:
    void OnFrame() override {
        ++frame;
        for (size_t i = 0; i < agents.size(); ++i) {
            NavAgent& a = *agents[i];
            a.SetNextPosition(a.GetTransform().Position());
            const float side = ((frame / 16 + int(i)) % 2) ? 1.0f : -1.0f;
            a.SetDestination({side * 12.0f + float(frame % 3) * 0.01f, 0, float(int(i) % 8) * 4.0f - 14.0f});
            sink += a.DesiredVelocity().x + a.Velocity().z + a.RemainingDistance() * 0.0f;
            sink += a.PathPending() + a.HasPath();
        }
        NavObstacle& door = *doors[size_t(frame) % doors.size()];
        door.SetEnabled(!door.IsEnabled());
        for (int k = 0; k < 4; ++k) {
            NavMesh::CalculatePath({-15.0f + float(k), 0, -15}, {15, 0, 15.0f - float(k)}, path);
            sink += float(path.CornerCount());
        }
        Vec3 hit;
        sink += NavMesh::SamplePosition({3, 0.075f, 3}, 0.1f, hit);
        for (size_t i = 0; i < spheres.size(); ++i)
            spheres[i].position.x = float(int(i) % 50) - 25.0f + float(frame % 4);
    }
};

TEST(SettledFrame, AllocatesNothing) {
    testing::Harness h;
    testing::RoomGrid grid;
    NavMesh::Rebuild();
    ASSERT_TRUE(NavMesh::HasMesh());
    ASSERT_GT(testing::DetourAllocations(), 0);  // the mesh itself went through the counter

    LevelDriver& driver = SceneObject::Create("Driver").Add<LevelDriver>();
    driver.doors = grid.doors;
    for (int i = 0; i < kAgents; ++i) {
        SceneObject& o = SceneObject::Create("Enemy");
        o.GetTransform().SetPosition({float(i % 8) * 4.0f - 14.0f, 0, float(i / 8) * 6.0f - 13.0f});
        driver.agents.push_back(&o.Add<NavAgent>());
        ASSERT_TRUE(driver.agents.back()->IsOnMesh());
    }

    SceneObject& eye = SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 1.7f, -18});
    Camera& camera = eye.Add<Camera>();
    for (size_t i = 0; i < driver.spheres.size(); ++i)
        driver.spheres[i] = {{float(int(i) % 50) - 25.0f, 1, float(int(i) / 50) * 4.0f - 18.0f}, 0.5f};
    const std::array<float, 2> bands{10.0f, 35.0f};
    SphereVisibilityQuery query;
    query.SetCamera(&camera);
    query.SetBands(bands);
    query.SetReferencePoint(eye.GetTransform().Position());
    query.SetSpheres(driver.spheres);
    query.SetCount(kSpheres);
    query.SetChangeCallback([&driver](const VisibilityChange& c) { driver.changes += c.visible ? 1 : 2; });
    query.SetEnabled(true);

    SceneObject& line = SceneObject::Create("Dialogue");
    const Text& label = line.Add<Text>();
    TypewriterText& dialogue = line.Add<TypewriterText>();
    dialogue.charactersPerSecond = 20.0f;

    const FrameOptions frame{.unscaled = 1.0 / 32.0};
    h.Run(40, frame);  // settle
    dialogue.ShowText("<color=#FFCC00FF>小心</color>，前面有<i>很多</i>敌人！Keep your head down and move on.");
    const long detour = testing::DetourAllocations();
    const int changes = driver.changes;
    g_allocations = 0;
    g_counting = true;
    h.Run(64, frame);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(testing::DetourAllocations(), detour);
    // The frames did the work: spheres changed state, agents planned and moved on.
    EXPECT_GT(driver.changes, changes);
    EXPECT_TRUE(dialogue.IsTyping());
    EXPECT_GT(dialogue.VisibleText().size(), 30u);
    EXPECT_EQ(label.GetText(), dialogue.VisibleText());
    int moving = 0;
    for (NavAgent* a : driver.agents) moving += a->DesiredVelocity().SqrLength() > 0.01f;
    EXPECT_GT(moving, kAgents / 2);
}

}  // namespace
}  // namespace engine
