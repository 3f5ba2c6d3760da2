/*
 * Turns compass directions and converts them to vectors, angles and each other. The functions rely
 * on the numeric order of the enums: 0 points along +y and values rise clockwise, in steps of 90
 * degrees for Cardinal4 and 45 for Cardinal8. Vector, angle and type conversions pass through
 * Checked, which throws on undefined values, while rotations wrap whatever they are given.
 */
#include "framework/math/Cardinal.h"

#include "platform/core/Error.h"

namespace Framework::CardinalExtensions {

namespace {

// One over the square root of 2, which gives the diagonal vectors unit length.
constexpr float kD = 0.70710677f;

// value + rotations wrapped into [0, count), without overflow.
int32_t Rotate(int32_t value, int64_t rotations, int64_t count) {
    int64_t r = (static_cast<int64_t>(value) + rotations) % count;
    // The remainder takes the sign of the left operand in C++. Turning 0 by -1 with count 4 leaves
    // -1, which becomes 3.
    if (r < 0) r += count;
    return static_cast<int32_t>(r);
}

[[noreturn]] void Undefined() { throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "direction"); }

// The result is used as a table index, so the range must match the four entries there.
int32_t Checked(Cardinal4 d) {
    const auto v = static_cast<int32_t>(d);
    if (v < 0 || v > 3) Undefined();
    return v;
}

int32_t Checked(Cardinal8 d) {
    const auto v = static_cast<int32_t>(d);
    if (v < 0 || v > 7) Undefined();
    return v;
}

}  // namespace

// Half a turn: 0 and 2 swap, as do 1 and 3.
Cardinal4 Reverse(Cardinal4 direction) {
    const auto v = static_cast<int32_t>(direction);
    return static_cast<Cardinal4>(v >= 2 ? v - 2 : v + 2);
}

Cardinal4 RotatedClockwise(Cardinal4 direction, int32_t rotations) {
    return static_cast<Cardinal4>(Rotate(static_cast<int32_t>(direction), rotations, 4));
}
Cardinal8 RotatedClockwise(Cardinal8 direction, int32_t rotations) {
    return static_cast<Cardinal8>(Rotate(static_cast<int32_t>(direction), rotations, 8));
}
Cardinal4 RotatedAntiClockwise(Cardinal4 direction, int32_t rotations) {
    // Widened before negation because the lowest int32_t has no positive counterpart in 32 bits.
    return static_cast<Cardinal4>(Rotate(static_cast<int32_t>(direction), -static_cast<int64_t>(rotations), 4));
}
Cardinal8 RotatedAntiClockwise(Cardinal8 direction, int32_t rotations) {
    return static_cast<Cardinal8>(Rotate(static_cast<int32_t>(direction), -static_cast<int64_t>(rotations), 8));
}

engine::Vec2 ToVector(Cardinal4 direction) {
    static constexpr engine::Vec2 kVectors[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    return kVectors[Checked(direction)];
}

// Entries must stay in enum order, clockwise from +y.
engine::Vec2 ToVector(Cardinal8 direction) {
    static constexpr engine::Vec2 kVectors[] = {{0, 1}, {kD, kD}, {1, 0}, {kD, -kD}, {0, -1}, {-kD, -kD}, {-1, 0}, {-kD, kD}};
    return kVectors[Checked(direction)];
}

// The vector's y becomes z, laying the direction on the ground plane.
engine::Vec3 ToVector3XZ(Cardinal4 direction) {
    const engine::Vec2 v = ToVector(direction);
    return {v.x, 0, v.y};
}

engine::Vec3 ToVector3XZ(Cardinal8 direction) {
    const engine::Vec2 v = ToVector(direction);
    return {v.x, 0, v.y};
}

// Integer division sends a diagonal to its anticlockwise neighbour: 1 becomes 0 and 7 becomes 3.
// ToCardinal8 followed by this returns the original value.
Cardinal4 ToCardinal4(Cardinal8 direction) { return static_cast<Cardinal4>(Checked(direction) / 2); }

Cardinal8 ToCardinal8(Cardinal4 direction) { return static_cast<Cardinal8>(Checked(direction) * 2); }

float Angle(Cardinal4 direction) { return static_cast<float>(Checked(direction)) * 90.0f; }

float Angle(Cardinal8 direction) { return static_cast<float>(Checked(direction)) * 45.0f; }

// Odd values are the diagonals. An undefined value gives false here instead of throwing.
bool IsDiagonal(Cardinal8 direction) {
    const auto v = static_cast<int32_t>(direction);
    return v >= 0 && v <= 7 && (v & 1) == 1;
}

}  // namespace Framework::CardinalExtensions
