/*
 * Copies the input points in order and fills each gap with points on a cubic Hermite curve.
 * SegmentCount decides how finely a gap is divided, and the tangents at its two ends shape the
 * curve. Neighbouring gaps share the tangent at their common point, so the line bends there
 * without a corner.
 */
#include "game/player/LineSmoother.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/Curve.h"
#include "platform/math/Scalar.h"

namespace Game {

namespace {

// Averaged slope at point i over unit parameter steps.
engine::Vec3 Tangent(std::span<const engine::Vec3> p, size_t i) {
    const size_t n = p.size();
    if (n < 2) return engine::Vec3();
    if (i == 0) return p[1] - p[0];
    if (i == n - 1) return p[n - 1] - p[n - 2];
    return (p[i + 1] - p[i - 1]) * 0.5f;
}

}  // namespace

int LineSmoother::SegmentCount(float distance, float segmentSize, int maxSegments, size_t pointCount) {
    const float quotient = distance / segmentSize;
    // An infinite quotient counts as the lowest integer, so nothing is added.
    int k = std::isinf(quotient) ? std::numeric_limits<int>::min() : engine::math::FloatToIntSaturating(quotient);
    const int64_t pairs = pointCount > 1 ? static_cast<int64_t>(pointCount - 1) : 1;
    // The product is taken in 64 bits because k may be near the int limit. With 5 points, a
    // distance of 10, a segment size of 1 and a maximum of 20, 4 * 10 exceeds 20, so k drops from
    // 10 to 5.
    if (static_cast<int64_t>(maxSegments) < pairs * static_cast<int64_t>(k))
        k = static_cast<int>(static_cast<int64_t>(maxSegments) / pairs);
    return k;
}

void LineSmoother::SmoothLine(std::span<const engine::Vec3> inputPoints, float segmentSize, int maxSegments,
                              std::vector<engine::Vec3>& output) {
    // The input must not view this vector, since clearing it would end the points' lifetime before
    // they are read.
    output.clear();
    const size_t n = inputPoints.size();
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec3& a = inputPoints[i];
        output.push_back(a);
        if (i + 1 >= n) break;
        const engine::Vec3& b = inputPoints[i + 1];
        const int k = SegmentCount(engine::Vec3::Distance(a, b), segmentSize, maxSegments, n);
        // Also catches the zero and negative counts, which leave the gap a straight step.
        if (k <= 1) continue;
        const engine::Vec3 ta = Tangent(inputPoints, i);
        const engine::Vec3 tb = Tangent(inputPoints, i + 1);
        // Both ends are left out because the outer loop adds them as input points: k = 4 gives
        // 0.25, 0.5 and 0.75.
        for (int j = 1; j < k; ++j) {
            const engine::HermiteBasis h = engine::HermiteBasis::At(static_cast<float>(j) / static_cast<float>(k));
            output.push_back(a * h.h00 + ta * h.h10 + b * h.h01 + tb * h.h11);
        }
    }
}

std::vector<engine::Vec3> LineSmoother::SmoothLine(std::span<const engine::Vec3> inputPoints, float segmentSize,
                                                   int maxSegments) {
    std::vector<engine::Vec3> output;
    SmoothLine(inputPoints, segmentSize, maxSegments, output);
    return output;
}

}  // namespace Game
