/*
 * Checks the line smoother twice over: first by how many points come back for a given spacing and
 * cap, then by where those points lie. The second test builds its own curve for each axis as a
 * reference and walks the output against it. It then calls the smoother again with the same output
 * vector, so the larger call has to come first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/player/LineSmoother.h"
#include "platform/math/Curve.h"

namespace {

using engine::Vec3;
using Game::LineSmoother;

TEST(LineSmoother, PointCountsBySpacingAndCap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vec3> two{Vec3(), Vec3(1.0f, 0.0f, 0.0f)};
    const std::vector<Vec3> three{Vec3(), Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f)};
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float segmentSize;
        int maxSegments;
        size_t count;
    };
    // With s subdivisions in total the result has s + 1 points. Two pairs of length 1 at 0.2 give
    // 5 + 5 = 10 subdivisions and 11 points; a cap of 4 leaves 4 in all, and 5 points.
    const Case cases[] = {
        {"two ends and four between", two, 0.2f, 100, 6},
        {"capped to two subdivisions", two, 0.2f, 2, 3},
        {"the cap is shared by the pairs", three, 0.2f, 4, 5},
        {"a cap exactly met leaves the count", three, 0.2f, 10, 11},
        {"a single point", {Vec3(2.0f, 3.0f, 4.0f)}, 0.2f, 100, 1},
        {"no points", {}, 0.2f, 100, 0},
        {"segment size 0 adds nothing", two, 0.0f, 100, 2},
        {"segment size 0 on coincident points", {Vec3(), Vec3()}, 0.0f, 100, 2},
        {"a NaN segment size adds nothing", two, nan, 100, 2},
        {"a negative cap adds nothing", two, 0.2f, -3, 2},
        {"a segment longer than the gap", two, 2.0f, 100, 2},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3> out = LineSmoother::SmoothLine(c.points, c.segmentSize, c.maxSegments);
        EXPECT_EQ(out.size(), c.count) << c.name;
    }
}

TEST(LineSmoother, FollowsTheSmoothedCurveThroughEveryPoint) {
    const std::vector<Vec3> in{Vec3(0, 0, 0), Vec3(1, 2, 0), Vec3(3, 2, 1), Vec3(3, 0, 4)};
    engine::Curve curves[3];
    for (size_t i = 0; i < in.size(); ++i) {
        const float u = static_cast<float>(i);
        curves[0].AddKey(u, in[i].x);
        curves[1].AddKey(u, in[i].y);
        curves[2].AddKey(u, in[i].z);
    }
    for (engine::Curve& c : curves)
        for (size_t i = 0; i < in.size(); ++i) c.SmoothTangents(i, 0.0f);

    std::vector<Vec3> out;
    LineSmoother::SmoothLine(in, 0.25f, 1000, out);
    size_t at = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_LT(at, out.size());
        EXPECT_EQ(out[at], in[i]) << "input point " << i << " kept as it is";
        ++at;
        if (i + 1 == in.size()) break;
        // The distance is cut to whole subdivisions: sqrt(5) / 0.25 = 8.9 gives k = 8, so 7 points
        // lie between the first two inputs.
        const int k = static_cast<int>(Vec3::Distance(in[i], in[i + 1]) / 0.25f);
        for (int j = 1; j < k; ++j, ++at) {
            ASSERT_LT(at, out.size());
            const float u = static_cast<float>(i) + static_cast<float>(j) / static_cast<float>(k);
            EXPECT_NEAR(out[at].x, curves[0].Evaluate(u), 1e-4f) << i << "/" << j;
            EXPECT_NEAR(out[at].y, curves[1].Evaluate(u), 1e-4f) << i << "/" << j;
            EXPECT_NEAR(out[at].z, curves[2].Evaluate(u), 1e-4f) << i << "/" << j;
        }
    }
    EXPECT_EQ(at, out.size());

    // The first result has 31 points and the second 9, so the vector has room and its buffer must
    // stay.
    const Vec3* storage = out.data();
    LineSmoother::SmoothLine(std::vector<Vec3>{in[0], in[1]}, 0.25f, 1000, out);
    EXPECT_EQ(out.data(), storage) << "a smaller result reuses the output's storage";
}

}  // namespace
