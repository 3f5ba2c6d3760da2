#pragma once
// Turns a polyline into a smooth curve through all of its points: between neighbours it adds
// evenly spaced points on a spline whose tangent at each point averages the slopes to its
// neighbours (the end points take the slope of their one segment).
#include <span>
#include <vector>

#include "platform/math/Vec.h"

namespace Game {

class LineSmoother {
public:
    LineSmoother() = delete;

    // Every input point; between points i and i + 1, k - 1 curve points, k being the whole
    // number of segment sizes in their distance, cut to maxSegments / (pairs) when all pairs
    // at that k would exceed maxSegments. A segment size of 0 adds nothing.
    static std::vector<engine::Vec3> SmoothLine(std::span<const engine::Vec3> inputPoints, float segmentSize,
                                                int maxSegments);
    // The same into output (cleared first), which keeps its storage between calls.
    static void SmoothLine(std::span<const engine::Vec3> inputPoints, float segmentSize, int maxSegments,
                           std::vector<engine::Vec3>& output);
    // The subdivision count between two neighbours, as above.
    static int SegmentCount(float distance, float segmentSize, int maxSegments, size_t pointCount);
};

}  // namespace Game
