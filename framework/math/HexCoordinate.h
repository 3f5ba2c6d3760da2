#pragma once
// A cell of a hexagonal grid in cube coordinates (x + y + z = 0 for grid cells; not
// checked). Rows of pointy-topped hexagons run along z, each shifted half a cell east of the
// one below. Arithmetic wraps on 32-bit overflow.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace Framework {

class HexCoordinate {
public:
    static constexpr float SIZE_FACTOR = 0.57735026f;

    enum class Direction : int32_t { East = 0, SouthEast = 1, SouthWest = 2, West = 3, NorthWest = 4, NorthEast = 5 };

    constexpr HexCoordinate() = default;
    constexpr HexCoordinate(int32_t x, int32_t y, int32_t z) : _x(x), _y(y), _z(z) {}

    constexpr int32_t X() const { return _x; }
    constexpr int32_t Y() const { return _y; }
    constexpr int32_t Z() const { return _z; }

    static constexpr HexCoordinate East() { return {1, -1, 0}; }
    static constexpr HexCoordinate SouthEast() { return {1, 0, -1}; }
    static constexpr HexCoordinate SouthWest() { return {0, 1, -1}; }
    static constexpr HexCoordinate West() { return {-1, 1, 0}; }
    static constexpr HexCoordinate NorthWest() { return {-1, 0, 1}; }
    static constexpr HexCoordinate NorthEast() { return {0, -1, 1}; }
    static constexpr HexCoordinate Zero() { return {0, 0, 0}; }

    static constexpr engine::Vec2 DefaultHexDimensions() { return {1.0f, 0.66f}; }

    // East, SouthEast, SouthWest, West, NorthWest, NorthEast.
    std::array<HexCoordinate, 6> GetNeighbours() const;
    // Throws EngineError for a value outside the enumeration.
    HexCoordinate GetCoordinateInDirection(Direction direction) const;
    // Every cell within `radius` steps, this one included; a negative radius throws
    // ArgumentOutOfRange.
    std::vector<HexCoordinate> GetCoordinatesInRadius(int32_t radius) const;
    int32_t DistanceTo(const HexCoordinate& coordinate) const;
    // Turned about `point` by |rotations| steps of 60 degrees, clockwise for positive counts.
    HexCoordinate RotatedAround(const HexCoordinate& point, int32_t rotations) const;

    engine::Vec2 GetCartesian() const { return GetCartesian(DefaultHexDimensions()); }
    engine::Vec2 GetCartesian(engine::Vec2 hexDimensions) const;
    static HexCoordinate FromCartesian(engine::Vec2 position) { return FromCartesian(position, DefaultHexDimensions()); }
    static HexCoordinate FromCartesian(engine::Vec2 position, engine::Vec2 hexDimensions);
    // The centre of the cell under the position (default dimensions).
    static engine::Vec2 SnapToHex(engine::Vec2 cartesianPosition);

    friend HexCoordinate operator+(const HexCoordinate& a, const HexCoordinate& b);
    friend HexCoordinate operator-(const HexCoordinate& a, const HexCoordinate& b);
    friend HexCoordinate operator*(const HexCoordinate& a, const HexCoordinate& b);
    friend HexCoordinate operator*(const HexCoordinate& a, int32_t scalar);
    // Truncating; a zero divisor gives 0 in that component.
    friend HexCoordinate operator/(const HexCoordinate& a, const HexCoordinate& b);
    friend HexCoordinate operator/(const HexCoordinate& a, int32_t scalar);
    friend constexpr bool operator==(const HexCoordinate&, const HexCoordinate&) = default;

    constexpr bool Equals(const HexCoordinate& other) const { return *this == other; }
    int32_t GetHashCode() const;
    // "(x, y, z)".
    std::string ToString() const;

private:
    int32_t _x = 0;
    int32_t _y = 0;
    int32_t _z = 0;
};

}  // namespace Framework

template <>
struct std::hash<Framework::HexCoordinate> {
    size_t operator()(const Framework::HexCoordinate& c) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(c.GetHashCode()));
    }
};
