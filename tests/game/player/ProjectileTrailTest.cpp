/*
 * Checks how a projectile trail turns its length into line points and how it then widens, fades
 * and removes itself. The point count is a static calculation and is tested without a scene; the
 * rest runs on a line renderer that shares its object with the trail. There the lifetimes are set
 * first, SetupTrail then fills and enables the line, and frames run until the trail is gone.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/ProjectileTrail.h"
#include "platform/render/Renderer.h"

namespace player_test {
namespace {

using Game::ProjectileTrail;

TEST(ProjectileTrailPoints, WholeSpacingStepsUpToTheMaximum) {
    struct Case {
        float length, spacing;
        int32_t count;
    };
    // Whole steps only: 3.1 / 0.3 is 10.33 and gives 10, while 100 / 0.3 is 333 and is capped at
    // 300. A spacing of 0 gives the cap for a real length and 0 points for an empty one.
    const Case cases[] = {
        {0.2f, 0.3f, 0}, {3.0f, 0.3f, 10}, {3.1f, 0.3f, 10}, {100.0f, 0.3f, 300}, {10.0f, 0.0f, 300}, {0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectileTrail::PointCount(c.length, c.spacing), c.count) << c.length << " / " << c.spacing;
}

class ProjectileTrailTest : public PlayerFixture {};

TEST_F(ProjectileTrailTest, ATrailIsCutToItsMaximumBurstsFadesWideningByLengthAndGoes) {
    struct Case {
        float length;
        int32_t points;
        float endWidth;  // at the end of the fade
    };
    // A length of 200 is cut to 100 and reaches the full end width of 0.4. A length of 50 is half
    // the maximum, so the end width goes half way from 0.15 to 0.4, which is 0.275.
    const Case cases[] = {{200.0f, 300, 0.4f}, {50.0f, 166, 0.275f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        engine::SceneObject& o = engine::SceneObject::Create("Trail");
        engine::LineRenderer& line = o.Add<engine::LineRenderer>();
        ProjectileTrail& trail = o.Add<ProjectileTrail>();
        trail.burstLife = 0.25f;
        trail.fadeLife = 0.5f;
        EXPECT_FALSE(line.IsEnabled());
        trail.SetupTrail(engine::Vec3(), engine::Vec3(0.0f, 0.0f, c.length));
        EXPECT_EQ(line.PositionCount(), c.points);
        const float cut = std::min(c.length, 100.0f);
        // Point i lies at i / count of the cut length, so for 50 the last of 166 points is at 50 *
        // 165 / 166, about 49.7.
        EXPECT_FLOAT_EQ(line.GetPosition(c.points - 1).z, cut * static_cast<float>(c.points - 1) / c.points)
            << "the last point lies about one spacing short of the end";
        EXPECT_TRUE(line.IsEnabled());
        EXPECT_EQ(line.startWidth, 0.15f);
        EXPECT_EQ(line.endColor.a, cut / 100.0f);
        float startWidth = 0.0f, endWidth = 0.0f;
        int frames = 0;
        // The widths are copied before each frame because the line goes away with the trail and
        // cannot be read afterwards. At 0.125 s a frame, the burst takes 2 frames and the fade 4,
        // and one more is allowed for the removal.
        for (; frames < 20 && !engine::FindAll<ProjectileTrail>().empty(); ++frames) {
            startWidth = line.startWidth;
            endWidth = line.endWidth;
            Frames();
        }
        EXPECT_LE(frames, 7) << "burst and fade, then gone";
        EXPECT_FLOAT_EQ(startWidth, 0.4f);
        EXPECT_FLOAT_EQ(endWidth, c.endWidth);
        EXPECT_TRUE(engine::FindAll<ProjectileTrail>().empty());
    }
}

}  // namespace
}  // namespace player_test
