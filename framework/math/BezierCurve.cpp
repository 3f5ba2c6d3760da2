/*
 * Evaluates a cubic Bezier curve in space, measures its arc length and cuts it into pieces of
 * equal arc length. The length is an integral of the first derivative's magnitude.
 * GetTimeAtDistance inverts that length numerically, and DivideCurveIntoEqualSegments calls it
 * once for each cut. GetPosition and GetDirection clamp t to 0..1, while the derivatives and the
 * integrand do not.
 */
#include "framework/math/BezierCurve.h"

#include "platform/core/Error.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::Vec3;

// The end point comes before its control point in the parameters.
BezierCurve::BezierCurve(const Vec3& startPoint, const Vec3& startControlPoint, const Vec3& endPoint,
                         const Vec3& endControlPoint)
    : StartPoint(startPoint), StartControlPoint(startControlPoint), EndControlPoint(endControlPoint),
      EndPoint(endPoint) {}

BezierCurve::BezierCurve(const Vec3& startPoint, const Vec3& endPoint, const Vec3& normal, float perpendicularOffset,
                         float parallelOffset)
    : StartPoint(startPoint), EndPoint(endPoint) {
    const Vec3 dir = (endPoint - startPoint).Normalized();
    // The offset is a true distance only when the normal is of unit length and perpendicular to
    // the direction.
    const Vec3 side = Vec3::Cross(dir, normal) * perpendicularOffset;
    const Vec3 along = dir * parallelOffset;
    StartControlPoint = startPoint + side + along;
    // Both offsets are subtracted here, so the control points lie on opposite sides of the chord.
    // From (0,0,0) to (10,0,0) with normal (0,0,1), perpendicular 2 and parallel 3, they are
    // (3,-2,0) and (7,2,0).
    EndControlPoint = endPoint - side - along;
}

Vec3 BezierCurve::GetPosition(float t) const {
    t = engine::math::Clamp01(t);
    const float u = 1.0f - t;
    const Vec3& p0 = StartPoint;
    const Vec3& p1 = StartControlPoint;
    const Vec3& p2 = EndControlPoint;
    const Vec3& p3 = EndPoint;
    // Repeated linear blending of neighbouring points; at t = 0.5 the four points weigh 1/8, 3/8,
    // 3/8 and 1/8.
    return (((p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t) * u) +
           (((p1 * u + p2 * t) * u + (p2 * u + p3 * t) * t) * t);
}

Vec3 BezierCurve::GetFirstDerivative(float t) const {
    const Vec3& p0 = StartPoint;
    const Vec3& p1 = StartControlPoint;
    const Vec3& p2 = EndControlPoint;
    const Vec3& p3 = EndPoint;
    return (p1 - p0) * 3.0f + (p0 - p1 * 2.0f + p2) * (6.0f * t) + (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * (3.0f * t * t);
}

Vec3 BezierCurve::GetSecondDerivative(float t) const {
    const Vec3& p0 = StartPoint;
    const Vec3& p1 = StartControlPoint;
    const Vec3& p2 = EndControlPoint;
    const Vec3& p3 = EndPoint;
    return (p0 - p1 * 2.0f + p2) * (6.0f * (1.0f - t)) + (p1 - p2 * 2.0f + p3) * (6.0f * t);
}

float BezierCurve::GetArcLengthIntegrand(float t) const { return GetFirstDerivative(t).Length(); }

Vec3 BezierCurve::GetDirection(float t) const {
    return GetFirstDerivative(engine::math::Clamp01(t)).Normalized();
}

float BezierCurve::EstimateLength(int numIntervals, bool highAccuracy) const {
    return EstimateLength(0.0f, 1.0f, numIntervals, highAccuracy);
}

float BezierCurve::EstimateLength(float tStart, float tEnd, int numIntervals, bool highAccuracy) const {
    int n = numIntervals;
    if (highAccuracy) {
        // Simpson's rule needs an even number of intervals, so 9 becomes 10.
        if (n % 2 == 1) ++n;
        const float h = (tEnd - tStart) / static_cast<float>(n);
        float sum = GetArcLengthIntegrand(tStart) + GetArcLengthIntegrand(tEnd);
        float odd = 0.0f;
        for (int i = 1; i < n; i += 2) odd += GetArcLengthIntegrand(tStart + static_cast<float>(i) * h);
        float even = 0.0f;
        for (int i = 2; i < n; i += 2) even += GetArcLengthIntegrand(tStart + static_cast<float>(i) * h);
        // The weights run 1, 4, 2, ..., 4, 1; with n = 4, points 1 and 3 are odd and point 2 is
        // even.
        sum += 4.0f * odd + 2.0f * even;
        return h / 3.0f * sum;
    }
    // Sums straight chords between sampled points, which cut the bends and so tend to fall short
    // of the arc.
    float length = 0.0f;
    Vec3 p = GetPosition(tStart);
    for (int i = 1; i <= n; ++i) {
        const Vec3 q = GetPosition((tEnd - tStart) / static_cast<float>(n) * static_cast<float>(i) + tStart);
        length += (q - p).Length();
        p = q;
    }
    return length;
}

float BezierCurve::GetTimeAtDistance(float distance) const {
    return GetTimeAtDistance(distance, EstimateLength(0.0f, 1.0f, 10, true));
}

float BezierCurve::GetTimeAtDistance(float distance, float totalLength) const {
    float t = distance / totalLength;
    float next = t;
    for (int i = 0; i < 1001; ++i) {
        // A Newton step: the length error at t divided by the speed there. The first guess assumes
        // constant speed, and the loop is capped at 1001 steps.
        next = t - (EstimateLength(0.0f, t, 10, true) - distance) / GetArcLengthIntegrand(t);
        if (engine::math::Abs(next - t) < 0.001f) return t;
        t = next;
    }
    return next;
}

std::vector<Line3> BezierCurve::DivideCurveIntoEqualSegments(int numSegments) const {
    // Checked before the cast to size_t, which would turn a negative count into a huge one.
    if (numSegments < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    const float length = EstimateLength(0.0f, 1.0f, 10, true);
    std::vector<Line3> segments(static_cast<size_t>(numSegments));
    if (numSegments <= 0) return segments;
    Vec3 start = StartPoint;
    const float step = length / static_cast<float>(numSegments);
    float distance = step;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Vec3 end = GetPosition(GetTimeAtDistance(distance, length));
        segments[i] = Line3(start, end);
        // A length of 12 in 4 segments cuts at 3, 6, 9 and 12. Each segment starts at the previous
        // end, so the chain has no gaps.
        distance = step + distance;
        start = end;
    }
    return segments;
}

}  // namespace Framework
