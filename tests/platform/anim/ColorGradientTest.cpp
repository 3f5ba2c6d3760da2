// Colour gradients: linear between keys, held at the end keys, and their data form.
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/ColorGradient.h"
#include "platform/reflect/JsonCodec.h"

namespace {

using namespace engine;

TEST(ColorGradient, ColoursAndAlphaBlendLinearlyAndHoldOutsideTheKeys) {
    // Keys out of order: they are sorted.
    const ColorGradient g({{Color(0, 0, 1, 1), 1.0f}, {Color(1, 0, 0, 1), 0.0f}, {Color(0, 1, 0, 1), 0.5f}},
                          {{0.75f, 0.0f}, {0.25f, 1.0f}});
    const struct {
        float time;
        Color expected;
    } cases[] = {
        {-1.0f, {1, 0, 0, 0.75f}},       {0.0f, {1, 0, 0, 0.75f}},         {0.25f, {0.5f, 0.5f, 0, 0.625f}},
        {0.5f, {0, 1, 0, 0.5f}},         {0.75f, {0, 0.5f, 0.5f, 0.375f}}, {1.0f, {0, 0, 1, 0.25f}},
        {2.0f, {0, 0, 1, 0.25f}},
    };
    for (const auto& c : cases) EXPECT_EQ(g.Evaluate(c.time), c.expected) << "at " << c.time;
    // A time that is not a number reads the first key rather than poisoning the colour.
    EXPECT_EQ(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color(1, 0, 0, 0.75f));
    // No keys: white, opaque.
    EXPECT_EQ(ColorGradient().Evaluate(0.5f), Color(1, 1, 1, 1));
}

TEST(ColorGradient, TheDataFormReadsSortsAndDropsKeysWithoutAFiniteTime) {
    const detail::Json j = detail::ParseJson(R"({
      "colorKeys": [{"color": [0, 0, 0, 1], "time": 1}, {"color": [1, 1, 1, 1], "time": 0},
                    {"color": [1, 0, 0, 1], "time": "NaN"}],
      "alphaKeys": [{"alpha": 0, "time": 0.5}]})");
    ColorGradient g;
    detail::JsonReadContext ctx;
    detail::ReadValue(j, TypeOf<ColorGradient>(), &g, ctx, "gradient");
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0.75f, 0.75f, 0));
    detail::JsonWriteContext wctx;
    ColorGradient back;
    detail::ReadValue(detail::WriteValue(TypeOf<ColorGradient>(), &g, wctx), TypeOf<ColorGradient>(), &back, ctx, "again");
    EXPECT_EQ(back.Evaluate(0.25f), g.Evaluate(0.25f));
}

}  // namespace
