/*
 * Checks a modifier that applies one operation to a number, and the labels that describe it. The
 * operand is a constant, or a percentage of the input, and comes from a fixed value or from a
 * range. A ranged value is drawn once and then shared by Process and the short label, unless
 * _alwaysRandomise asks for a new draw on each call. The last test covers a separate pair that
 * holds a time and a flag for unscaled time.
 */
#include "framework/math/FloatModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/math/ValuePairs.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

using Framework::FloatModifier;
using Op = Framework::FloatModifier::OperationType;
using Operand = Framework::FloatModifier::OperandType;
using Variation = Framework::FloatModifier::VariationType;

TEST(FloatModifier, AppliesEachOperation) {
    struct Case {
        Op op;
        Operand operand;
        float value, input, expected;
    };
    // A percentage is first turned into that share of the input. Ten percent of 50 is 5, so Add
    // gives 55 and Multiply gives 50 * 5 = 250, not 50 * 0.1. An unknown operation hands the input
    // back.
    const Case cases[] = {
        {Op::Add, Operand::Constant, 5, 10, 15},          {Op::Subtract, Operand::Constant, 5, 10, 5},
        {Op::Multiply, Operand::Constant, 3, 10, 30},     {Op::Divide, Operand::Constant, 4, 10, 2.5f},
        {Op::RaiseToPower, Operand::Constant, 2, 3, 9},   {Op::Add, Operand::Percentage, 10, 50, 55},
        {Op::Multiply, Operand::Percentage, 10, 50, 250}, {Op::Subtract, Operand::Percentage, 50, 8, 4},
        {static_cast<Op>(9), Operand::Constant, 5, 10, 10},
    };
    for (const Case& c : cases) {
        FloatModifier m(c.op, c.operand, c.value);
        EXPECT_FLOAT_EQ(m.Process(c.input), c.expected) << static_cast<int>(c.op);
    }
    // Dividing by zero is not caught: the result is infinite and takes the sign of the input.
    FloatModifier divide(Op::Divide, Operand::Constant, 0);
    EXPECT_EQ(divide.Process(3), std::numeric_limits<float>::infinity());
    EXPECT_EQ(divide.Process(-3), -std::numeric_limits<float>::infinity());
}

TEST(FloatModifier, RangedOperandsUseTheChosenValueUnlessRandomised) {
    engine::testing::ScopedRandomScript script;
    // Queues the draws in order. The first Process takes 2 and the second reuses it, so both give
    // 12; with randomising on, the next two calls take 3 and 1. An extra draw anywhere would shift
    // the later results.
    script.Int(2).Int(3).Int(1);
    FloatModifier m(Op::Add, Operand::Constant, 0);
    m._variation = Variation::IntRange;
    m._intRange = Framework::IntRange(1, 3);
    EXPECT_EQ(m.Process(10), 12);
    EXPECT_EQ(m.Process(10), 12);
    m._alwaysRandomise = true;
    EXPECT_EQ(m.Process(10), 13);
    EXPECT_EQ(m.Process(10), 11);

    // 0.5 is a position within the range, so 2 to 4 gives 2 + 0.5 * 2 = 3.
    engine::testing::ScopedRandomScript floats({0.5f});
    FloatModifier f(Op::Multiply, Operand::Constant, 0);
    f._variation = Variation::FloatRange;
    f._floatRange = Framework::FloatRange(2, 4);
    // The label draws the value that Process then uses.
    EXPECT_EQ(f.GetShortLabel(), "X 3");
    EXPECT_EQ(f.Process(2), 6);
}

TEST(FloatModifier, Labels) {
    FloatModifier add(Op::Add, Operand::Constant, 5);
    EXPECT_EQ(add.GetShortLabel(), "+ 5");
    EXPECT_EQ(add.GetLongLabel(), "Add 5");

    FloatModifier mul(Op::Multiply, Operand::Percentage, 0);
    mul._variation = Variation::FloatRange;
    mul._floatRange = Framework::FloatRange(10, 20);
    // With this set there is no settled value to show, so the short label prints the range, with a
    // percent sign on both ends.
    mul._alwaysRandomise = true;
    EXPECT_EQ(mul.GetShortLabel(), "X (10% - 20%)");
    EXPECT_EQ(mul.GetLongLabel(), "Multiply by (10% - 20%)");

    FloatModifier pow(Op::RaiseToPower, Operand::Constant, 2);
    EXPECT_EQ(pow.GetShortLabel(), "^ 2");
    EXPECT_EQ(pow.GetLongLabel(), "Raise to the power of 2");

    FloatModifier div(Op::Divide, Operand::Constant, 0.25f);
    EXPECT_EQ(div.GetShortLabel(), "\u00F7 0.25");
    EXPECT_EQ(div.GetLongLabel(), "Divide by 0.25");

    FloatModifier sub(Op::Subtract, Operand::Constant, 1);
    sub._variation = Variation::IntRange;
    sub._intRange = Framework::IntRange(1, 3);
    // The long label prints the range even though _alwaysRandomise is still off, whereas the short
    // label in the test above showed the drawn value.
    EXPECT_EQ(sub.GetLongLabel(), "Subtract (1 - 3)");
    sub._alwaysRandomise = true;
    EXPECT_EQ(sub.GetShortLabel(), "- (1 - 3)");

    FloatModifier odd(static_cast<Op>(7), Operand::Constant, 1);
    odd._variation = static_cast<Variation>(5);
    EXPECT_EQ(odd.GetShortLabel(), "");
    // An unknown operation appears as its number in the long label and as nothing in the short
    // one. The unknown variation adds no value text, which leaves the space at the end.
    EXPECT_EQ(odd.GetLongLabel(), "7 ");
}

TEST(FloatModifier, FormatValue) {
    FloatModifier percent(Op::Add, Operand::Percentage, 0);
    FloatModifier constant(Op::Add, Operand::Constant, 0);
    EXPECT_EQ(percent.FormatValue(0), "0%");
    EXPECT_EQ(constant.FormatValue(0), "0");
    // Percentages drop the zero before the point and keep at most two decimals, without trailing
    // zeros; zero itself still prints as 0%. Constants keep their leading zero and their digits.
    EXPECT_EQ(percent.FormatValue(0.5f), ".5%");
    EXPECT_EQ(percent.FormatValue(12.345f), "12.35%");
    EXPECT_EQ(percent.FormatValue(10), "10%");
    EXPECT_EQ(percent.FormatValue(-0.5f), "-.5%");
    // 0.005f is stored slightly below 0.005 and must still round up to .01, so rounding the exact
    // stored value would fail here.
    EXPECT_EQ(percent.FormatValue(0.005f), ".01%");
    EXPECT_EQ(percent.FormatValue(1.2f), "1.2%");
    EXPECT_EQ(constant.FormatValue(0.1f), "0.1");
    EXPECT_EQ(constant.FormatValue(12.345f), "12.345");
}

TEST(ValuePairs, TimeScalePairConvertsBothWays) {
    const Framework::FloatTimeScalePair pair(2.5f, true);
    // Converting to float happens implicitly and drops the flag. The way back, below, has no flag
    // to restore and sets it to false.
    const float seconds = pair;
    EXPECT_EQ(seconds, 2.5f);
    EXPECT_TRUE(pair.UseUnscaledTime());
    const auto scaled = static_cast<Framework::FloatTimeScalePair>(1.5f);
    EXPECT_EQ(scaled.FloatValue(), 1.5f);
    EXPECT_FALSE(scaled.UseUnscaledTime());
}
