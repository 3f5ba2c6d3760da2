/*
 * Does integer arithmetic on hexagonal cells and converts between cells and positions in the
 * plane. The anonymous helpers carry the wrapping and division rules, and the operators apply them
 * to each component; neighbours and rotation are built on those operators or helpers.
 * FromCartesian goes from a position to the nearest cell and GetCartesian goes from a cell to its
 * centre, so both have to use the same constants and hex dimensions. Nothing here changes an
 * existing coordinate: each operation returns a new value.
 */
#include "framework/math/HexCoordinate.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/math/Scalar.h"

namespace Framework {

namespace {

constexpr float kSqrt3 = 1.7320508f;

// Signed overflow is undefined in C++, so the sum is formed in unsigned arithmetic, which wraps,
// and is then converted back.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Neg(int32_t a) { return Sub(0, a); }
int32_t Div(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return Neg(a);  // INT_MIN / -1 stays INT_MIN
    return a / b;
}

}  // namespace

std::array<HexCoordinate, 6> HexCoordinate::GetNeighbours() const {
    return {*this + East(), *this + SouthEast(), *this + SouthWest(),
            *this + West(), *this + NorthWest(), *this + NorthEast()};
}

// The switch covers the six named values; an integer cast to Direction outside 0..5 falls through
// to the throw.
HexCoordinate HexCoordinate::GetCoordinateInDirection(Direction direction) const {
    switch (direction) {
        case Direction::East: return *this + East();
        case Direction::SouthEast: return *this + SouthEast();
        case Direction::SouthWest: return *this + SouthWest();
        case Direction::West: return *this + West();
        case Direction::NorthWest: return *this + NorthWest();
        case Direction::NorthEast: return *this + NorthEast();
    }
    throw engine::EngineError("Direction does not exist? What is life?");
}

// Walks dx and dy and derives the third offset as -dx - dy, so a centre whose components sum to
// zero yields cells that do too. The count is 3r(r + 1) + 1, for example 7 cells for radius 1 and
// 19 for radius 2.
std::vector<HexCoordinate> HexCoordinate::GetCoordinatesInRadius(int32_t radius) const {
    if (radius < 0) throw engine::ArgumentOutOfRange("capacity", std::to_string(int64_t{6} * radius));
    std::vector<HexCoordinate> cells;
    cells.reserve(static_cast<size_t>(6) * static_cast<size_t>(radius));
    // The counters are 64-bit so that the bounds and the final increment cannot overflow for a
    // radius near the 32-bit maximum.
    for (int64_t dx = -radius; dx <= radius; ++dx) {
        // These bounds keep the third offset within the radius as well. With radius 1 and dx = 1,
        // dy runs from -1 to 0, giving the East and SouthEast cells.
        const int64_t from = std::max<int64_t>(-radius, -dx - radius);
        const int64_t to = std::min<int64_t>(radius, -dx + radius);
        for (int64_t dy = from; dy <= to; ++dy) {
            const auto ix = static_cast<int32_t>(dx), iy = static_cast<int32_t>(dy);
            cells.emplace_back(Add(_x, ix), Add(_y, iy), Sub(Sub(_z, ix), iy));
        }
    }
    return cells;
}

int32_t HexCoordinate::DistanceTo(const HexCoordinate& coordinate) const {
    const int32_t dx = engine::math::Abs(Sub(_x, coordinate._x));
    const int32_t dy = engine::math::Abs(Sub(_y, coordinate._y));
    const int32_t dz = engine::math::Abs(Sub(_z, coordinate._z));
    // For offsets summing to zero the largest component equals the number of steps: from (0, 0, 0)
    // to (2, -1, -1) is 2.
    return engine::math::Max(dx, engine::math::Max(dy, dz));
}

HexCoordinate HexCoordinate::RotatedAround(const HexCoordinate& point, int32_t rotations) const {
    HexCoordinate d = *this - point;
    // Six steps are a full turn.
    const int steps = static_cast<int>((rotations < 0 ? -static_cast<int64_t>(rotations) : rotations) % 6);
    for (int i = 0; i < steps; ++i) {
        // Each step permutes and negates the offset. One positive step takes East (1, -1, 0) to
        // SouthEast (1, 0, -1); one negative step takes it to NorthEast (0, -1, 1).
        if (rotations > 0)
            d = HexCoordinate(Neg(d._y), Neg(d._z), Neg(d._x));
        else
            d = HexCoordinate(Neg(d._z), Neg(d._x), Neg(d._y));
    }
    return point + d;
}

engine::Vec2 HexCoordinate::GetCartesian(engine::Vec2 hexDimensions) const {
    // The low bit is 1 for negative odd rows too, so the halving below is exact: z = -1 gives -1 +
    // 0.5 = -0.5 of a cell.
    const int32_t odd = _z & 1;
    const float x = (static_cast<float>(odd) * 0.5f + static_cast<float>(_x) + static_cast<float>(Sub(_z, odd) / 2)) *
                    kSqrt3 * SIZE_FACTOR * hexDimensions.x;
    const float y = static_cast<float>(_z) * 1.5f * SIZE_FACTOR * hexDimensions.y;
    return {x, y};
}

// Inverts GetCartesian into fractional cube coordinates, then rounds. Both hex dimensions are
// divisors and must not be zero.
HexCoordinate HexCoordinate::FromCartesian(engine::Vec2 position, engine::Vec2 hexDimensions) {
    const float w = hexDimensions.x, h = hexDimensions.y;
    const float q = (position.x / w * kSqrt3 / 3.0f - position.y / 3.0f / h) / SIZE_FACTOR;
    const float r = (position.y + position.y) / 3.0f / SIZE_FACTOR / h;
    const float s = -q - r;
    int32_t qi = engine::math::RoundToInt(q);
    int32_t si = engine::math::RoundToInt(s);
    int32_t ri = engine::math::RoundToInt(r);
    const float eq = engine::math::Abs(engine::math::Round(q) - q);
    const float es = engine::math::Abs(engine::math::Round(s) - s);
    const float er = engine::math::Abs(engine::math::Round(r) - r);
    // Three separate roundings may not sum to zero, so the component with the largest rounding
    // error is recomputed from the other two. For q = 0.45, s = -0.85, r = 0.4 they round to 0,
    // -1, 0; q is replaced by 1, giving (1, -1, 0).
    if (eq > es && eq > er)
        qi = Sub(Neg(si), ri);
    else if (es > er)
        si = Sub(Neg(qi), ri);
    else
        ri = Sub(Neg(qi), si);
    return {qi, si, ri};
}

engine::Vec2 HexCoordinate::SnapToHex(engine::Vec2 cartesianPosition) {
    return FromCartesian(cartesianPosition).GetCartesian();
}

HexCoordinate operator+(const HexCoordinate& a, const HexCoordinate& b) {
    return {Add(a._x, b._x), Add(a._y, b._y), Add(a._z, b._z)};
}
HexCoordinate operator-(const HexCoordinate& a, const HexCoordinate& b) {
    return {Sub(a._x, b._x), Sub(a._y, b._y), Sub(a._z, b._z)};
}
// A component-wise product need not stay on the plane x + y + z = 0: (1, -1, 0) times itself is
// (1, 1, 0).
HexCoordinate operator*(const HexCoordinate& a, const HexCoordinate& b) {
    return {Mul(a._x, b._x), Mul(a._y, b._y), Mul(a._z, b._z)};
}
HexCoordinate operator*(const HexCoordinate& a, int32_t scalar) {
    return {Mul(a._x, scalar), Mul(a._y, scalar), Mul(a._z, scalar)};
}
HexCoordinate operator/(const HexCoordinate& a, const HexCoordinate& b) {
    return {Div(a._x, b._x), Div(a._y, b._y), Div(a._z, b._z)};
}
HexCoordinate operator/(const HexCoordinate& a, int32_t scalar) {
    return {Div(a._x, scalar), Div(a._y, scalar), Div(a._z, scalar)};
}

int32_t HexCoordinate::GetHashCode() const {
    uint32_t h = static_cast<uint32_t>(_x) ^ 84696351u;
    h *= 16777619u;
    h ^= static_cast<uint32_t>(_y);
    h *= 16777619u;
    return static_cast<int32_t>(h ^ static_cast<uint32_t>(_z));
}

std::string HexCoordinate::ToString() const {
    std::string text = "(";
    text += engine::text::IntToText(_x);
    text += ", ";
    text += engine::text::IntToText(_y);
    text += ", ";
    text += engine::text::IntToText(_z);
    text += ')';
    return text;
}

}  // namespace Framework
