/*
 * Derives a wall's geometry and impact material from its transform, segment count and render
 * materials. IsDiagonal decides the length of a cell, and TotalLength, the end and centre
 * positions and the cell list all follow from it, so they agree with one another.
 */
#include "game/world/Wall.h"

#include <cmath>

#include "game/world/WorldMaterial.h"
#include "platform/math/Scalar.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// The diagonal of a one-metre grid square, the square root of two.
constexpr float kDiagonalStep = 1.4142135f;

}  // namespace

engine::Ref<WorldMaterial> Wall::GetImpactMaterial(const engine::Vec3& impactPosition, const engine::Vec3&) {
    if (const engine::Renderer* renderer = SurfaceRenderer()) {
        const auto& materials = renderer->SharedMaterials();
        size_t index = 0;
        // The local z sign tells the faces apart however the wall is turned. If the chosen slot is
        // null or no world material lists it, the lookup comes back empty and plaster is used.
        if (materials.size() >= 3)
            index = GetTransform().WorldToLocalPoint(impactPosition).z >= 0.0f ? 1 : 2;
        if (!materials.empty())
            if (engine::Ref<WorldMaterial> material = WorldMaterial::GetMaterial(materials[index].get()))
                return material;
    }
    return WorldMaterial::Plaster();
}

// The 0.1 margin keeps a nearly axis-aligned wall straight: a right axis of (0.99, 0, 0.05) is not
// diagonal, (0.71, 0, 0.71) is.
bool Wall::IsDiagonal() const {
    const engine::Vec3 right = GetTransform().Right();
    return std::fabs(right.x) > 0.1f && std::fabs(right.z) > 0.1f;
}

float Wall::TotalLength() const {
    return static_cast<float>(_segmentLength) * (IsDiagonal() ? kDiagonalStep : 1.0f);
}

engine::Vec3 Wall::EndPosition() const {
    return GetTransform().Position() + GetTransform().Right() * TotalLength();
}

engine::Vec3 Wall::CenterPosition() const {
    return GetTransform().Position() + GetTransform().Right() * (TotalLength() / 2.0f);
}

// Three diagonal segments give offsets 0, 1.41 and 2.83; the end at 4.24 is not a cell start. A
// length of zero gives an empty list.
std::vector<engine::Vec3> Wall::GetCellPositions() const {
    std::vector<engine::Vec3> cells;
    const engine::Vec3 origin = GetTransform().Position();
    const engine::Vec3 right = GetTransform().Right();
    const float step = IsDiagonal() ? kDiagonalStep : 1.0f;
    for (int32_t i = 0; i < _segmentLength; ++i) cells.push_back(origin + right * (step * static_cast<float>(i)));
    return cells;
}

engine::Vec3 Wall::GetNearestEnd(const engine::Vec3& point) const {
    const engine::Vec3 origin = GetTransform().Position();
    const engine::Vec3 end = EndPosition();
    // Squared distances order the same way as distances, so no root is needed.
    return (end - point).SqrLength() < (origin - point).SqrLength() ? end : origin;
}

engine::Vec3 Wall::SnapToGrid(const engine::Vec3& position) {
    return {engine::math::Round(position.x), 0.0f, engine::math::Round(position.z)};
}

ENGINE_DESCRIBE(Wall) {
    ENGINE_FIELD(_solidity);
    ENGINE_FIELD(_isDoorFrame);
    ENGINE_FIELD(_isCornerPiece);
    ENGINE_FIELD(_isEndPiece);
    ENGINE_FIELD(_segmentLength);
    ENGINE_FIELD(_wallHeight);
    ENGINE_FIELD(_cornerTemplate);
    ENGINE_FIELD(_endTemplate);
    ENGINE_METHOD(GetCellPositions);
    ENGINE_METHOD(GetNearestEnd);
}

}  // namespace Game
