/*
 * These tests run a smoke line for a few frames of 0.125 s and compare its points with values
 * worked out by hand. Smoke builds a line with every effect turned off, and each test turns on
 * just what it measures, so one rule at a time shapes the result. Points are stored newest first,
 * and the drawn line holds the emitter followed by the points. Tests that loop over cases destroy
 * their line and run a frame before they build the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/player/LineSmoother.h"
#include "game/player/SmokeLineRenderer.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace player_test {
namespace {

using engine::Vec3;
using Game::SmokeLineRenderer;
using NoiseType = SmokeLineRenderer::NoiseType;

class SmokeLineTest : public PlayerFixture {
protected:
    // A quiet smoke line: no noise, no drift, no damping, no prewarm, long-lived points.
    SmokeLineRenderer& Smoke(const std::function<void(SmokeLineRenderer&)>& configure = {}) {
        engine::SceneObject& o = engine::SceneObject::Create("Smoke");
        SmokeLineRenderer& smoke = o.Add<SmokeLineRenderer>();
        smoke.prewarm = false;
        smoke.noiseType1 = smoke.noiseType2 = NoiseType::none;
        smoke.constantMovementSpeed = 0.0f;
        smoke.dampenVelocityOverTime = 0.0f;
        smoke.pointLife = 10.0f;
        smoke.emissionOverTime = 0.0f;
        smoke.emissionOverDistance = 0.0f;
        // The caller's settings go in last, so they override the quiet defaults, and before any
        // frame runs, so the first frame, which does the prewarming, already sees them.
        if (configure) configure(smoke);
        return smoke;
    }
    static engine::LineRenderer& Line(SmokeLineRenderer& smoke) { return *smoke.Owner().Get<engine::LineRenderer>(); }
    static void Move(SmokeLineRenderer& smoke, const Vec3& by) {
        engine::Transform& t = smoke.GetTransform();
        t.SetPosition(t.Position() + by);
    }
};

TEST_F(SmokeLineTest, EmitsByTimeThenByDistanceAtMostOnceEachAFrame) {
    struct Case {
        const char* name;
        float perSecond, perMetre;
        Vec3 stepPerFrame;
        int frames;
        size_t points;
    };
    // At 4 a second a point is due every 0.25 s, and the seven frames after the first last 0.875
    // s, which gives 3. At 5 per metre the spacing is 0.2 m: steps of 0.15 m emit at 0.30 m, start
    // again from zero and emit at 0.30 m once more. That makes 2 points over 0.6 m rather than 3,
    // because the excess is dropped.
    const Case cases[] = {
        {"a still emitter emits by time only", 4.0f, 5.0f, Vec3(), 8, 3},
        {"1 m in a frame at 5 per metre emits once", 0.0f, 5.0f, Vec3(1.0f, 0.0f, 0.0f), 2, 1},
        {"then once a frame while it goes on", 0.0f, 5.0f, Vec3(1.0f, 0.0f, 0.0f), 5, 4},
        {"short steps add up to the emission distance", 0.0f, 5.0f, Vec3(0.15f, 0.0f, 0.0f), 5, 2},
        {"an emission by time also restarts the distance", 8.0f, 5.0f, Vec3(1.0f, 0.0f, 0.0f), 3, 2},
    };
    for (const Case& c : cases) {
        SmokeLineRenderer& smoke = Smoke([&](SmokeLineRenderer& s) {
            s.emissionOverTime = c.perSecond;
            s.emissionOverDistance = c.perMetre;
        });
        // The first frame emits nothing, so a case of n frames has n - 1 moves that can emit.
        Frames();  // starts at rest
        for (int i = 1; i < c.frames; ++i) {
            Move(smoke, c.stepPerFrame);
            Frames();
        }
        EXPECT_EQ(smoke.LinePoints().size(), c.points) << c.name;
        EXPECT_EQ(Line(smoke).PositionCount(), static_cast<int>(c.points) + 1) << c.name << ": the emitter, then the points";
        engine::Destroy(engine::Ref<engine::Object>(&smoke.Owner()));
        Frames();
    }
}

TEST_F(SmokeLineTest, PointLimitIsKeptWithinItsRangeAndCutsTheOldest) {
    struct Case {
        int32_t asked, kept;
    };
    for (const Case c : {Case{1, 3}, Case{5, 5}, Case{20000, 9999}}) {
        SmokeLineRenderer& smoke = Smoke([&](SmokeLineRenderer& s) {
            s.maxNumberOfPoints = c.asked;
            s.emissionOverTime = 8.0f;  // one a frame
        });
        Frames(12);
        EXPECT_EQ(smoke.maxNumberOfPoints, c.kept);
        // Twelve frames emit 11 points, as the first emits none. The limits 3 and 5 cut that
        // number, while 9999 leaves all 11.
        EXPECT_EQ(smoke.LinePoints().size(), std::min<size_t>(static_cast<size_t>(c.kept), 11)) << c.asked;
        EXPECT_FLOAT_EQ(smoke.LinePoints().front().timeStamp, engine::Time::Now()) << "newest first";
        engine::Destroy(engine::Ref<engine::Object>(&smoke.Owner()));
        Frames();
    }
}

TEST_F(SmokeLineTest, PrewarmFillsALifeOfPointsAlongTheDampedDrift) {
    SmokeLineRenderer& smoke = Smoke([](SmokeLineRenderer& s) {
        s.prewarm = true;
        s.pointLife = 1.1f;
        s.emissionOverTime = 4.0f;
        s.constantMovementSpeed = 0.5f;
        // The direction has length 2 on purpose: the expected speed is still 0.5, so only its
        // direction may count.
        s.constantMovementDirection = Vec3(0.0f, 2.0f, 0.0f);
        s.dampenVelocityOverTime = 0.5f;
        s.GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
        // Off screen the frame step does nothing, so the prewarmed line stays as drawn.
        s.Owner().Add<engine::LineRenderer>().OverrideVisible(false);
    });
    Frames(3);
    const engine::LineRenderer& line = Line(smoke);
    ASSERT_EQ(line.PositionCount(), 5) << "the emitter and floor(1.1 * 4) points";
    EXPECT_EQ(line.GetPosition(0), Vec3(1.0f, 2.0f, 3.0f));
    for (int i = 0; i < 4; ++i) {
        // Points are spaced 1/4 s apart in age, starting at zero. For i = 2 the age is 0.5 s, the
        // speed 0.5 * 0.5^0.5 = 0.354 and the height 2 + 0.354 * 0.5 = 2.177. The height uses the
        // speed already damped to that age, not the distance summed up over the damping.
        const float age = static_cast<float>(i) / 4.0f;
        const float speed = 0.5f * std::pow(0.5f, age);
        EXPECT_NEAR(line.GetPosition(i + 1).y, 2.0f + speed * age, 1e-5f) << i;
        EXPECT_NEAR(smoke.LinePoints()[static_cast<size_t>(i)].velocity.y, speed, 1e-5f) << i;
        // The line is prewarmed in the first frame, at time 0.125 s, so older points carry
        // negative stamps: the last one has 0.125 - 0.75 = -0.625.
        EXPECT_FLOAT_EQ(smoke.LinePoints()[static_cast<size_t>(i)].timeStamp, kFrame - age) << i;
    }
    EXPECT_EQ(line.textureMode, engine::LineTextureMode::Tile);
    EXPECT_TRUE(line.useWorldSpace);
}

TEST_F(SmokeLineTest, OffScreenNothingMoves) {
    SmokeLineRenderer& smoke = Smoke([](SmokeLineRenderer& s) {
        s.emissionOverTime = 8.0f;
        s.constantMovementSpeed = 1.0f;
    });
    Frames(3);
    // This is a copy, so later frames can't change it. Had the four hidden frames counted, the
    // oldest point would have risen by 0.5 and new points would have been emitted.
    const std::vector<SmokeLineRenderer::LinePointData> before = smoke.LinePoints();
    ASSERT_EQ(before.size(), 2u);
    Line(smoke).OverrideVisible(false);
    Frames(4);
    ASSERT_EQ(smoke.LinePoints().size(), 2u);
    EXPECT_EQ(smoke.LinePoints()[1].position, before[1].position);
}

TEST_F(SmokeLineTest, VelocityIsDampedByPowerOfTheFrameTime) {
    SmokeLineRenderer& smoke = Smoke([](SmokeLineRenderer& s) {
        s.emissionOverTime = 8.0f;
        s.constantMovementSpeed = 1.0f;
        s.dampenVelocityOverTime = 0.5f;
    });
    Frames(2);  // the first point is born in the second frame
    ASSERT_EQ(smoke.LinePoints().size(), 1u);
    Frames(8);
    const SmokeLineRenderer::LinePointData& oldest = smoke.LinePoints().back();
    // Nine steps, not eight: the point is already damped and moved in the frame that emits it. The
    // result is 0.5^1.125, about 0.459.
    EXPECT_NEAR(oldest.velocity.y, std::pow(0.5f, 9.0f * kFrame), 1e-5f) << "(1 - 0.5) to the power of each frame time";
    float height = 0.0f, speed = 1.0f;
    for (int i = 0; i < 9; ++i) {
        // Damping comes before the move within a step, so even the first step covers less than 1 *
        // 0.125. Swapping these two lines would give a greater height.
        speed *= std::pow(0.5f, kFrame);
        height += speed * kFrame;
    }
    EXPECT_NEAR(oldest.position.y, height, 1e-5f);
}

TEST_F(SmokeLineTest, PointsFollowTheEmitterByTheirPlaceAlongTheLine) {
    struct Case {
        const char* name;
        // Point i > 0 of four moves by 0.5 * strength * (1 - i/4)^power, while the newest stays
        // put. For point 1 at half strength and power 2 that is 0.5 * 0.5 * 0.75^2 = 0.140625.
        float strength, power;
        // Going oldest first, each point closes on a neighbour that has not been adjusted yet:
        // 0.125 goes halfway to 0.25 and gives 0.1875, then 0.25 goes halfway to 0.375 and gives
        // 0.3125. Newest first would pull point 2 towards the adjusted 0.1875 instead.
        bool maintainLength;
        float moved[4];  // newest first
    };
    // The emitter moves 0.5 along x with four points at rest behind it.
    const Case cases[] = {
        {"linear falloff", 1.0f, 1.0f, false, {0.0f, 0.375f, 0.25f, 0.125f}},
        {"squared falloff at half strength", 0.5f, 2.0f, false, {0.0f, 0.140625f, 0.0625f, 0.015625f}},
        {"no following", 0.0f, 1.0f, false, {0.0f, 0.0f, 0.0f, 0.0f}},
        // Then each point closes min(|m|, 1) = 0.5 of the gap to its newer neighbour, oldest first.
        {"length kept", 1.0f, 1.0f, true, {0.0f, 0.1875f, 0.3125f, 0.1875f}},
    };
    for (const Case& c : cases) {
        SmokeLineRenderer& smoke = Smoke([&](SmokeLineRenderer& s) {
            s.prewarm = true;
            s.pointLife = 1.0f;
            s.emissionOverTime = 4.0f;  // four points, all at the emitter
            s.followMovementStrength = c.strength;
            s.followMovementPower = c.power;
            s.maintainLengthWhileMoving = c.maintainLength;
        });
        Frames();
        // Emission stops after the prewarm so that no fifth point shifts the places along the
        // line. The oldest point is 0.875 s old at the next check, still within its 1 s of life.
        smoke.emissionOverTime = 0.0f;
        ASSERT_EQ(smoke.LinePoints().size(), 4u) << c.name;
        Move(smoke, Vec3(0.5f, 0.0f, 0.0f));
        Frames();
        ASSERT_EQ(smoke.LinePoints().size(), 4u) << c.name;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(smoke.LinePoints()[i].position.x, c.moved[i]) << c.name << " point " << i;
        engine::Destroy(engine::Ref<engine::Object>(&smoke.Owner()));
        Frames();
    }
}

TEST_F(SmokeLineTest, TheTailSlidesToItsNeighbourAsItsLastPointExpires) {
    for (const bool blend : {true, false}) {
        SmokeLineRenderer& smoke = Smoke([&](SmokeLineRenderer& s) {
            s.prewarm = true;
            s.pointLife = 1.0f;
            s.emissionOverTime = 4.0f;
            s.constantMovementSpeed = 1.0f;
            s.blendLastPosition = blend;
        });
        Frames();
        smoke.emissionOverTime = 0.0f;
        Frames();
        // Points at heights 0.25, 0.5, 0.75, 1; the last one 0.875 s old of 1 s, a quarter second after its neighbour.
        const engine::LineRenderer& line = Line(smoke);
        ASSERT_EQ(line.PositionCount(), 5);
        EXPECT_FLOAT_EQ(line.GetPosition(3).y, 0.75f);
        // The last point has 0.125 s left of the 0.25 s between it and its neighbour, so it is
        // drawn halfway between 0.75 and 1. Without blending it stays at its own height until it
        // expires.
        EXPECT_FLOAT_EQ(line.GetPosition(4).y, blend ? 0.875f : 1.0f) << blend;
        engine::Destroy(engine::Ref<engine::Object>(&smoke.Owner()));
        Frames();
    }
}

TEST_F(SmokeLineTest, NoiseAlongTheMovementIsFlattenedAway) {
    struct Case {
        NoiseType type;
        float flatten;
        bool vertical;  // the first point's velocity is the plain drift up
    };
    const Case cases[] = {
        {NoiseType::perlin, 1.0f, true}, {NoiseType::random, 1.0f, true},
        {NoiseType::perlin, 0.0f, false}, {NoiseType::random, 0.0f, false},
    };
    for (const Case& c : cases) {
        // A fixed seed, set again for each case, keeps the random noise the same from run to run.
        engine::Random::Seed(7);
        SmokeLineRenderer& smoke = Smoke([&](SmokeLineRenderer& s) {
            s.emissionOverTime = 8.0f;
            s.constantMovementSpeed = 1.0f;
            s.noiseType1 = c.type;
            s.noise1Strength = 0.5f;
            s.noise1Offset = 0.3f;
            s.flattenNoise1ToDirection = c.flatten;
        });
        Frames(2);
        ASSERT_EQ(smoke.LinePoints().size(), 1u);
        const Vec3 v = smoke.LinePoints()[0].velocity;
        const Vec3 noise = v - Vec3(0.0f, 1.0f, 0.0f);
        EXPECT_EQ(std::abs(noise.y) < 1e-5f, c.vertical) << static_cast<int>(c.type) << " flatten " << c.flatten;
        // Each component of the noise stays within the strength of 0.5, so its length is at most
        // that of the cube's corner, about 0.866.
        EXPECT_LE(noise.Length(), 0.5f * std::sqrt(3.0f) + 1e-5f);
        EXPECT_GT(Vec3(noise.x, 0.0f, noise.z).Length(), 1e-3f) << "the noise stays across the movement";
        engine::Destroy(engine::Ref<engine::Object>(&smoke.Owner()));
        Frames();
    }
}

TEST_F(SmokeLineTest, ASmoothedLineIsTheSmootherAppliedToThePlainOne) {
    const auto configure = [](bool smooth) {
        // The inner lambda takes the flag by value because it outlives the call that made it.
        return [smooth](SmokeLineRenderer& s) {
            s.prewarm = true;
            s.pointLife = 2.0f;
            s.emissionOverTime = 4.0f;
            s.constantMovementSpeed = 1.0f;
            s.maxNumberOfPoints = 20;
            s.smoothLine = smooth;
            s.smoothedLineSegmentSize = 0.05f;
        };
    };
    SmokeLineRenderer& plain = Smoke(configure(false));
    SmokeLineRenderer& smooth = Smoke(configure(true));
    // Both lines get the same moves in the same frames and have no noise, so their points agree
    // and the results can be compared exactly.
    for (int i = 0; i < 4; ++i) {
        Move(plain, Vec3(0.3f, 0.0f, 0.0f));
        Move(smooth, Vec3(0.3f, 0.0f, 0.0f));
        Frames();
    }
    const std::vector<Vec3> expected = Game::LineSmoother::SmoothLine(Line(plain).points, 0.05f, 20);
    EXPECT_GT(expected.size(), Line(plain).points.size());
    EXPECT_EQ(Line(smooth).points, expected);
}

}  // namespace
}  // namespace player_test
