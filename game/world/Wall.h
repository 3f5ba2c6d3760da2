#pragma once
// A wall piece of the level grid: the material on either face, and its grid data (length in
// one-metre cells, height, solidity, door frame, corner and end pieces) that the room bake and
// the level editor read. Its origin is one end; it runs along its own right axis.
#include <vector>

#include "game/world/WorldSurface.h"
#include "platform/assets/SceneFile.h"

namespace Game {

// How much a wall (or a door in it) lets through; shared with doors.
enum class WallSolidity : int32_t { Solid = 0, CanShootThrough = 1, CanSeeThrough = 2, CanWalkThrough = 3 };
ENGINE_ENUM(WallSolidity, "Game.WallSolidity", Solid, CanShootThrough, CanSeeThrough, CanWalkThrough)

class Wall final : public WorldSurface {
    ENGINE_TYPE(Wall, WorldSurface, "Game.Wall");

public:
    // With three or more render materials: index 1 for a hit on the front (local z >= 0),
    // index 2 for the back; with fewer, index 0. Else "Plaster".
    engine::Ref<WorldMaterial> GetImpactMaterial(const engine::Vec3& impactPosition,
                                                 const engine::Vec3& impactDirection) override;

    WallSolidity Solidity() const noexcept { return _solidity; }
    bool IsDoorFrame() const noexcept { return _isDoorFrame; }
    bool IsCorner() const noexcept { return _isCornerPiece; }
    bool IsEnd() const noexcept { return _isEndPiece; }
    bool IsCornerOrEnd() const noexcept { return _isCornerPiece || _isEndPiece; }
    int32_t SegmentLength() const noexcept { return _segmentLength; }
    int32_t Height() const noexcept { return _wallHeight; }
    const engine::Ref<engine::Template>& CornerTemplate() const noexcept { return _cornerTemplate; }
    const engine::Ref<engine::Template>& EndTemplate() const noexcept { return _endTemplate; }

    // Both horizontal parts of the right axis exceed 0.1.
    bool IsDiagonal() const;
    // The segment count, times the square root of two when diagonal.
    float TotalLength() const;
    engine::Vec3 EndPosition() const;
    engine::Vec3 CenterPosition() const;
    // The start of each one-metre cell (one per whole segment), from the origin along the wall.
    std::vector<engine::Vec3> GetCellPositions() const;
    // The end position when it is strictly nearer the point than the origin, else the origin.
    engine::Vec3 GetNearestEnd(const engine::Vec3& point) const;
    // Whole metres (halves to even) at height 0, as the level editor places walls.
    static engine::Vec3 SnapToGrid(const engine::Vec3& position);

    WallSolidity _solidity = WallSolidity::Solid;
    bool _isDoorFrame = false;
    bool _isCornerPiece = false;
    bool _isEndPiece = false;
    int32_t _segmentLength = 1;
    int32_t _wallHeight = 3;
    engine::Ref<engine::Template> _cornerTemplate;
    engine::Ref<engine::Template> _endTemplate;
};

}  // namespace Game
