#pragma once
// The four and eight compass directions, with rotation, reversal and conversion to vectors
// and angles. Values outside the enumerations are kept; conversions refuse them.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

enum class Cardinal4 : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };
ENGINE_ENUM(Cardinal4, "Framework.Cardinal4", Up, Right, Down, Left)

enum class Cardinal8 : int32_t {
    North = 0,
    NorthEast = 1,
    East = 2,
    SouthEast = 3,
    South = 4,
    SouthWest = 5,
    West = 6,
    NorthWest = 7
};
ENGINE_ENUM(Cardinal8, "Framework.Cardinal8", North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest)

namespace CardinalExtensions {

// Up <-> Down, Right <-> Left (values 2 and above minus 2, others plus 2).
Cardinal4 Reverse(Cardinal4 direction);
Cardinal4 RotatedClockwise(Cardinal4 direction, int32_t rotations);
Cardinal8 RotatedClockwise(Cardinal8 direction, int32_t rotations);
Cardinal4 RotatedAntiClockwise(Cardinal4 direction, int32_t rotations);
Cardinal8 RotatedAntiClockwise(Cardinal8 direction, int32_t rotations);

// The following throw ArgumentError for a value outside the enumeration.
engine::Vec2 ToVector(Cardinal4 direction);
engine::Vec2 ToVector(Cardinal8 direction);
// In the ground plane: up/north is +z.
engine::Vec3 ToVector3XZ(Cardinal4 direction);
engine::Vec3 ToVector3XZ(Cardinal8 direction);
// Each diagonal goes to the direction before it clockwise.
Cardinal4 ToCardinal4(Cardinal8 direction);
Cardinal8 ToCardinal8(Cardinal4 direction);
// Degrees clockwise from up / north.
float Angle(Cardinal4 direction);
float Angle(Cardinal8 direction);

bool IsDiagonal(Cardinal8 direction);

}  // namespace CardinalExtensions

}  // namespace Framework
