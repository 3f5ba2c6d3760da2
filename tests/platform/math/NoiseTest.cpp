/*
 * Checks range, spread, smoothness and repeatability of the 2D noise by walking along one line of
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Noise.h"

namespace engine {
namespace {

TEST(Noise, Perlin2DStaysWithin0And1IsHalfOnTheLatticeAndVariesSmoothly) {
    float low = 1.0f, high = 0.0f;
    float previous = Noise::Perlin2D(-50.0f, 3.3f);
    float largestStep = 0.0f;
    for (int i = 1; i <= 20000; ++i) {
        // Computed from i, so rounding errors do not add up over the 20000 steps from -50 to 50.
        const float x = -50.0f + static_cast<float>(i) * 0.005f;
        const float v = Noise::Perlin2D(x, 3.3f);
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << x;
        low = v < low ? v : low;
        high = v > high ? v : high;
        largestStep = std::fabs(v - previous) > largestStep ? std::fabs(v - previous) : largestStep;
        previous = v;
    }
    // Guards against noise that stays in range only by hugging the middle.
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
    EXPECT_LT(largestStep, 0.02f);  // about 0.005 times the steepest slope
    for (float p : {0.0f, 1.0f, -7.0f, 12.0f}) EXPECT_FLOAT_EQ(Noise::Perlin2D(p, 3.0f), 0.5f);
    EXPECT_EQ(Noise::Perlin2D(0.3f, 0.7f), Noise::Perlin2D(0.3f, 0.7f));
    // Swapping the coordinates must give another value.
    EXPECT_NE(Noise::Perlin2D(0.3f, 0.7f), Noise::Perlin2D(0.7f, 0.3f));
}

}  // namespace
}  // namespace engine
