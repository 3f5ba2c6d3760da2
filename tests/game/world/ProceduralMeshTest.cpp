/*
 * Checks generated and moved geometry against numbers worked out by hand. The curve tests come
 * first because the tube tests build on them: a curve yields points and frames, and the generator
 * sweeps a ring of vertices along those frames. The wire test covers turning local offsets into
 * world points. The road test steps frames and follows single segments as they scroll, bend and
 * wrap round, so its checks depend on the frames already run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/world/HangingWire.h"
#include "game/world/InfiniteRoad.h"
#include "game/world/TubeGenerator.h"
#include "platform/addons/Tween.h"
#include "platform/core/Error.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "tests/game/world/EffectsFixture.h"

namespace {

using effects_test::EffectsFixture;
using engine::Vec3;
using Game::TubeGenerator;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CatmullRomCurveTest, PointsOnTheCurve) {
    const TubeGenerator::CatmullRomCurve line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    // An open curve of three points has two spans, so 0.25 × 2 = 0.5 lands half way along the
    // first one.
    ExpectNear(line.GetPoint(0.25f), {0.5f, 0, 0});
    EXPECT_EQ(line.GetPoint(0.0f), (Vec3{0, 0, 0}));
    EXPECT_EQ(line.GetPoint(1.0f), (Vec3{2, 0, 0})) << "exactly the last point";

    // A closed curve passes its points at even steps and comes back to the first.
    const TubeGenerator::CatmullRomCurve loop({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, true);
    // Closing adds a span from the last point to the first: four points make four spans, and 0.25
    // × 4 = 1 lands on the second point.
    EXPECT_EQ(loop.GetPoint(0.25f), (Vec3{1, 0, 0}));
    EXPECT_EQ(loop.GetPoint(0.5f), (Vec3{1, 0, 1}));
    ExpectNear(loop.GetPoint(1.0f), {0, 0, 0});

    EXPECT_THROW(TubeGenerator::CatmullRomCurve({{0, 0, 0}}, false), engine::ArgumentError);
    EXPECT_THROW(TubeGenerator::CatmullRomCurve({}, true), engine::ArgumentError);
}

TEST(CatmullRomCurveTest, ArcLengthProportionsWalkEvenlyAlongUnevenPoints) {
    TubeGenerator::CatmullRomCurve line({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, false);
    // The spans are 1 and 2 long. Parameter 0.5 is the middle point at x = 1, while half of the
    // total length 3 is x = 1.5.
    EXPECT_NEAR(line.GetPoint(0.5f).x, 1.0f, 1e-5f) << "the parameter goes point to point";
    // The tolerance is wider for points found by length, since they are looked up in a table of
    // sampled lengths.
    EXPECT_NEAR(line.GetPointAt(0.5f).x, 1.5f, 1e-2f) << "the proportion goes by length";
    EXPECT_NEAR(line.GetPointAt(0.25f).x, 0.75f, 1e-2f);
    EXPECT_EQ(line.GetPointAt(1.0f), (Vec3{3, 0, 0}));
    EXPECT_EQ(line.GetPointAt(0.0f), (Vec3{0, 0, 0}));
    EXPECT_EQ(line.GetUtoTmapping(2.0f), 1.0f) << "beyond the end stays on the table";
    EXPECT_EQ(line.GetUtoTmapping(-1.0f), 0.0f);
    ExpectNear(line.GetTangentAt(0.5f), {1, 0, 0});

    const std::vector<float>& lengths = line.GetLengths();
    // The default table has 200 steps and an entry for the start; the last entry is the whole
    // length.
    ASSERT_EQ(lengths.size(), 201u);
    EXPECT_NEAR(lengths.back(), 3.0f, 1e-3f);
    EXPECT_EQ(&line.GetLengths(), &lengths) << "cached";
    // Editing the points does not refresh the table. A caller must set needsUpdate, or lengths and
    // proportions go on describing the old curve.
    line.points[2] = {5, 0, 0};
    EXPECT_NEAR(line.GetLengths().back(), 3.0f, 1e-3f) << "kept until told to update";
    line.needsUpdate = true;
    EXPECT_NEAR(line.GetLengths().back(), 5.0f, 1e-3f);
    EXPECT_EQ(line.GetLengths(10).size(), 11u);
}

TEST(TubeGeneratorTest, ATubeHasARingPerSegmentAndTwoTrianglesPerQuad) {
    const auto mesh = TubeGenerator::Generate({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}, 2, 0.5f, 3, false);
    // Two segments give three rings, and three sides give four vertices a ring, because the first
    // is repeated at the seam: 3 × 4 = 12.
    ASSERT_EQ(mesh->vertices.size(), 12u);
    EXPECT_EQ(mesh->normals.size(), 12u);
    EXPECT_EQ(mesh->tangents.size(), 12u);
    EXPECT_EQ(mesh->uv.size(), 12u);
    const std::vector<int32_t>& triangles = mesh->GetTriangles(0);
    // 2 × 3 quads, each of two triangles, make 36 indices.
    ASSERT_EQ(triangles.size(), 36u);
    // The first quad joins vertices 0 and 1 of the first ring to 4 and 5 of the next. The order
    // sets which way the faces point.
    EXPECT_EQ(std::vector<int32_t>(triangles.begin(), triangles.begin() + 6), (std::vector<int32_t>{0, 1, 4, 4, 1, 5}));
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    // Vertex 5 is side 1 of ring 1, so u is 1/3 round the tube and v is 1/2 along it.
    EXPECT_EQ(mesh->uv[5], (engine::Vec2{1.0f / 3.0f, 0.5f}));

    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        SCOPED_TRACE(i);
        // Integer division by the four vertices of a ring gives the ring number, and rings are 2
        // units apart in z.
        const float ringZ = static_cast<float>(i / 4) * 2.0f;
        const Vec3 fromAxis = mesh->vertices[i] - Vec3{0, 0, ringZ};
        EXPECT_NEAR(fromAxis.Length(), 0.5f, 1e-4f) << "on the circle round the curve";
        EXPECT_NEAR(fromAxis.z, 0.0f, 1e-4f);
        // The offset from the axis divided by the radius is the unit vector pointing outwards.
        ExpectNear(mesh->normals[i], fromAxis / 0.5f, 1e-4f);
        EXPECT_EQ(mesh->tangents[i].w, 0.0f);
        EXPECT_NEAR(mesh->tangents[i].z, 1.0f, 1e-4f);
    }
    // The seam vertex repeats the ring's first.
    ExpectNear(mesh->vertices[3], mesh->vertices[0], 1e-5f);

    EXPECT_THROW(TubeGenerator::Generate({{0, 0, 0}, {1, 0, 0}}, 0, 0.5f, 3, false), engine::ArgumentOutOfRange);
    EXPECT_THROW(TubeGenerator::Generate({{0, 0, 0}, {1, 0, 0}}, 2, 0.5f, 0, false), engine::ArgumentOutOfRange);
}

TEST(TubeGeneratorTest, FramesStayPerpendicularRoundBendsAndAClosedTubeMeetsItself) {
    // Eight points an eighth of a turn apart; the first is not repeated, since the closed curve
    // returns to it itself.
    std::vector<Vec3> circle;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398163f;
        circle.push_back({std::cos(a) * 3.0f, std::sin(a) * 0.5f, std::sin(a) * 3.0f});
    }
    TubeGenerator::CatmullRomCurve curve(circle, true);
    const std::vector<TubeGenerator::FrenetFrame> frames = curve.ComputeFrenetFrames(24, true);
    ASSERT_EQ(frames.size(), 25u);
    for (const auto& f : frames) {
        EXPECT_NEAR(f.Tangent().Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(f.Normal().Length(), 1.0f, 1e-3f);
        EXPECT_NEAR(Vec3::Dot(f.Tangent(), f.Normal()), 0.0f, 2e-3f);
        EXPECT_NEAR(Vec3::Dot(f.Binormal(), f.Normal()), 0.0f, 2e-3f);
    }
    // The last frame sits where the first does. Normals that disagreed there would leave a twist
    // at the join.
    ExpectNear(frames.back().Normal(), frames.front().Normal(), 2e-2f);

    const auto mesh = TubeGenerator::Build(curve, 24, 0.1f, 6, true);
    // Six sides and the seam vertex. With 24 segments there are 25 rings, and the last must equal
    // the first exactly or the closed tube would show a gap.
    const size_t ring = 7;
    ASSERT_EQ(mesh->vertices.size(), ring * 25);
    for (size_t j = 0; j < ring; ++j) EXPECT_EQ(mesh->vertices[24 * ring + j], mesh->vertices[j]) << "the last ring is the first";
}

TEST(HangingWireTest, EndPointsAreTheOffsetsInTheWorld) {
    engine::testing::Harness h;
    engine::SceneObject& o = engine::SceneObject::Create("Wire");
    o.GetTransform().SetPosition({1, 2, 3});
    o.GetTransform().SetLocalScale({2, 2, 2});
    auto& wire = o.Add<Game::HangingWire>();
    wire._startOffset = {1, 0, 0};
    wire._endOffset = {0, -1, 0};
    // Offsets are local, so the scale applies before the position: (1, 2, 3) + 2 × (1, 0, 0) = (3,
    // 2, 3).
    EXPECT_EQ(wire.StartPoint(), (Vec3{3, 2, 3}));
    EXPECT_EQ(wire.EndPoint(), (Vec3{1, 0, 3}));
}

class InfiniteRoadTest : public EffectsFixture {};

TEST_F(InfiniteRoadTest, SegmentsScrollBackBendNearTheEndAndComeRoundAgain) {
    engine::SceneObject& rigObject = engine::SceneObject::Create("Rig");
    engine::SceneObject& cameraObject = Child(rigObject, "Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    engine::SceneObject& roadObject = engine::SceneObject::Create("Road");
    std::vector<engine::Transform*> segments;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& s = Child(roadObject, "Segment");
        s.GetTransform().SetPosition({0, 0, 36.0f - 4.0f * static_cast<float>(i)});  // far to near
        segments.push_back(&s.GetTransform());
    }
    auto& road = AddInactive<Game::InfiniteRoad>(roadObject, [&](Game::InfiniteRoad& r) {
        r._mainCamera = &camera;
        r._roadSegmentLength = 4.0f;
        r._movementSpeed = 8.0f;
        r._curvatureAngle = 10.0f;
        r._curvatureVerticalOffset = -2.0f;
        r._curvatureCurve = engine::Curve::Linear01();
    });
    // The ends are taken from where the segments stand: the far one at 36 and the near one at 0.
    EXPECT_EQ(road.RoadStartPosition(), 36.0f);
    EXPECT_EQ(road.RoadEndPosition(), 0.0f);

    Frames(2);  // two frames of 1 unit each
    EXPECT_EQ(segments[0]->Position().z, 34.0f);
    // The bend grows with the way travelled from the far end: 2 of 36 units, so 2/36 of the full
    // 10 degrees and of the -2 offset.
    EXPECT_NEAR(segments[0]->LocalEulerAngles().x, 10.0f * 2.0f / 36.0f, 1e-4f);
    EXPECT_FLOAT_EQ(segments[0]->LocalPosition().y, -2.0f * 2.0f / 36.0f);
    EXPECT_EQ(segments[9]->Position().z, -2.0f);
    // At z = -2 the proportion would be 38/36, so it has to be held at 1.
    EXPECT_FLOAT_EQ(segments[9]->LocalPosition().y, -2.0f) << "past the near end the bend holds";
    Frames(2);
    // At -4 the segment moves on by ten lengths of 4. It lands at 36, one length behind the
    // segment now at 32, so the road has no gap.
    EXPECT_EQ(segments[9]->Position().z, 36.0f) << "a segment a length past the end goes 40 further on";
    EXPECT_EQ(segments[8]->Position().z, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(segments[9]->LocalPosition().y, -2.0f / 36.0f) << "and straightens there";

    // The shake and the turn run on different transforms, camera and parent, so neither overwrites
    // the other.
    EXPECT_TRUE(engine::Tweens::IsRunning(&cameraObject.GetTransform())) << "the camera shakes";
    EXPECT_TRUE(engine::Tweens::IsRunning(&rigObject.GetTransform())) << "and its rig turns";
}

}  // namespace
