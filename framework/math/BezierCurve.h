#pragma once
// A cubic Bezier curve in space, with arc-length queries for moving along it at a steady
// speed. Lengths are integrated afresh on every query; nothing is cached.
#include <vector>

#include "framework/math/Line.h"
#include "platform/math/Vec.h"

namespace Framework {

class BezierCurve {
public:
    engine::Vec3 StartPoint;
    engine::Vec3 StartControlPoint;
    engine::Vec3 EndControlPoint;
    engine::Vec3 EndPoint;

    BezierCurve() = default;
    // Note the argument order: the end point comes before the end control point.
    BezierCurve(const engine::Vec3& startPoint, const engine::Vec3& startControlPoint, const engine::Vec3& endPoint,
                const engine::Vec3& endControlPoint);
    // Control points offset to opposite sides of the chord by cross(direction, normal) *
    // perpendicularOffset and along it by parallelOffset: an S-shaped curve.
    BezierCurve(const engine::Vec3& startPoint, const engine::Vec3& endPoint, const engine::Vec3& normal,
                float perpendicularOffset, float parallelOffset);

    // t is clamped to [0, 1].
    engine::Vec3 GetPosition(float t) const;
    // The derivatives take t unclamped.
    engine::Vec3 GetFirstDerivative(float t) const;
    engine::Vec3 GetSecondDerivative(float t) const;
    float GetArcLengthIntegrand(float t) const;
    // The unit tangent at clamp01(t), or zero where the curve does not move.
    engine::Vec3 GetDirection(float t) const;

    float EstimateLength(int numIntervals, bool highAccuracy) const;
    // Simpson's rule on the speed when highAccuracy (odd counts are rounded up), else a sum
    // of chords between clamped positions.
    float EstimateLength(float tStart, float tEnd, int numIntervals, bool highAccuracy) const;

    // The parameter at an arc length from the start (Newton's method; not clamped, so a
    // distance beyond the end gives a parameter above 1).
    float GetTimeAtDistance(float distance) const;
    float GetTimeAtDistance(float distance, float totalLength) const;

    // Chords of equal arc length from the start; a negative count throws OverflowError.
    std::vector<Line3> DivideCurveIntoEqualSegments(int numSegments) const;
};

}  // namespace Framework
