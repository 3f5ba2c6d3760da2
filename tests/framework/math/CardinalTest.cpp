/*
 * Checks the four-way and eight-way compass directions: turning, reversing and converting them to
 * vectors, angles and each other. Turning accepts any step count and wraps the result into the
 * enumeration, while the conversions refuse an undefined value with ArgumentError. IsDiagonal is
 * the exception and answers false.
 */
#include "framework/math/Cardinal.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using engine::Vec2;
using engine::Vec3;
using namespace Framework;
using namespace Framework::CardinalExtensions;

TEST(Cardinal, RotationsWrapBothWays) {
    EXPECT_EQ(RotatedClockwise(Cardinal8::NorthWest, 1), Cardinal8::North);
    EXPECT_EQ(RotatedAntiClockwise(Cardinal4::Up, 5), Cardinal4::Left);
    EXPECT_EQ(RotatedClockwise(Cardinal4::Left, -9), Cardinal4::Down);
    EXPECT_EQ(RotatedAntiClockwise(Cardinal8::North, -10), Cardinal8::East);
    // The step count has to be reduced before it is added, or 1 + 2147483647 would overflow. It
    // leaves 3 when divided by 4, and three steps clockwise from Right end at Up.
    EXPECT_EQ(RotatedClockwise(Cardinal4::Right, 2147483647), Cardinal4::Up);
    // The smallest int can't be negated, so an anticlockwise turn can't simply flip its sign. It
    // is a multiple of 8, which brings South back to itself.
    EXPECT_EQ(RotatedAntiClockwise(Cardinal8::South, -2147483647 - 1), Cardinal8::South);
    // Values outside the enumeration are wrapped back into it.
    EXPECT_EQ(RotatedClockwise(static_cast<Cardinal4>(9), 0), Cardinal4::Right);
    EXPECT_EQ(Reverse(Cardinal4::Up), Cardinal4::Down);
    EXPECT_EQ(Reverse(Cardinal4::Left), Cardinal4::Right);
}

TEST(Cardinal, ConversionsTable) {
    const float d = 0.70710677f;
    struct Case {
        Cardinal8 dir;
        Vec2 vector;
        Cardinal4 four;
        float angle;
        bool diagonal;
    };
    // A diagonal goes to the four-way direction just anticlockwise of it, so NorthEast at 45
    // degrees becomes Up and NorthWest at 315 becomes Left. Angles run clockwise from North.
    const Case cases[] = {
        {Cardinal8::North, {0, 1}, Cardinal4::Up, 0, false},        {Cardinal8::NorthEast, {d, d}, Cardinal4::Up, 45, true},
        {Cardinal8::East, {1, 0}, Cardinal4::Right, 90, false},     {Cardinal8::SouthEast, {d, -d}, Cardinal4::Right, 135, true},
        {Cardinal8::South, {0, -1}, Cardinal4::Down, 180, false},   {Cardinal8::SouthWest, {-d, -d}, Cardinal4::Down, 225, true},
        {Cardinal8::West, {-1, 0}, Cardinal4::Left, 270, false},    {Cardinal8::NorthWest, {-d, d}, Cardinal4::Left, 315, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToVector(c.dir), c.vector);
        // The vector's y goes into z and the height stays 0.
        EXPECT_EQ(ToVector3XZ(c.dir), Vec3(c.vector.x, 0, c.vector.y));
        EXPECT_EQ(ToCardinal4(c.dir), c.four);
        EXPECT_EQ(Angle(c.dir), c.angle);
        EXPECT_EQ(IsDiagonal(c.dir), c.diagonal);
    }
    EXPECT_EQ(ToCardinal8(Cardinal4::Down), Cardinal8::South);
    EXPECT_EQ(ToVector(Cardinal4::Left), Vec2(-1, 0));
    EXPECT_EQ(ToVector3XZ(Cardinal4::Up), Vec3(0, 0, 1));
    EXPECT_EQ(Angle(Cardinal4::Left), 270.0f);
}

TEST(Cardinal, UndefinedValuesAreRefused) {
    const auto bad4 = static_cast<Cardinal4>(4);
    const auto bad8 = static_cast<Cardinal8>(-1);
    EXPECT_THROW(ToVector(bad4), engine::ArgumentError);
    EXPECT_THROW(ToVector3XZ(bad8), engine::ArgumentError);
    EXPECT_THROW(ToCardinal4(bad8), engine::ArgumentError);
    EXPECT_THROW(ToCardinal8(bad4), engine::ArgumentError);
    EXPECT_THROW(Angle(bad8), engine::ArgumentError);
    EXPECT_FALSE(IsDiagonal(bad8));
    EXPECT_FALSE(IsDiagonal(static_cast<Cardinal8>(9)));
}
