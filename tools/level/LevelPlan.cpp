/*
 * Converts between world positions and the one-metre grid, and derives a wall's length, end,
 * middle and pose from its origin, right axis and segment count.
 */
#include "tools/level/LevelPlan.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace LevelTools {

using engine::Vec3;

namespace {
constexpr float kSqrt2 = 1.4142135f;
}

int32_t RoundToGrid(float v) { return engine::math::RoundToInt(v); }

// Rounding absorbs small errors: 2.5 and 2.4999 both give 2, where flooring the difference would
// turn the second into 1.
int32_t GridOf(float centre) { return RoundToGrid(centre - 0.5f); }

Cell CellOf(const Vec3& point) { return {engine::math::FloorToInt(point.x), engine::math::FloorToInt(point.z)}; }

Vec3 TileCentre(Cell cell) {
    return {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.z) + 0.5f};
}

bool WallPlan::IsDiagonal() const { return std::fabs(right.x) > 0.1f && std::fabs(right.z) > 0.1f; }

float WallPlan::TotalLength() const {
    // A diagonal segment crosses its cell from corner to corner, so three segments run about 4.24
    // m.
    return static_cast<float>(segmentLength) * (IsDiagonal() ? kSqrt2 : 1.0f);
}

Vec3 WallPlan::EndPosition() const { return origin + right * TotalLength(); }

Vec3 WallPlan::CenterPosition() const { return origin + right * (TotalLength() / 2.0f); }

Vec3 WallPlan::BakeCell(int32_t j) const { return origin + right * (static_cast<float>(j) + 0.5f); }

engine::Quat WallPlan::Rotation() const {
    // In this left-handed frame right = up × forward, so forward = right × up.
    return engine::Quat::LookAlong(Vec3::Cross(right, Vec3::Up()), Vec3::Up());
}

}  // namespace LevelTools
