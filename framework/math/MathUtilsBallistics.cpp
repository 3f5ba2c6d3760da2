/*
 * Computes launch angles, velocities and sampled paths for projectiles, and the curve of a rope
 * hanging between two points. Velocity functions first find an elevation in degrees and then tilt
 * the horizontal direction to the target by it. Functions with a scalar gravity use its magnitude,
 * while the position and arc functions take a signed vector. Overloads without a gravity argument
 * read the current value from engine::Physics on each call and forward it.
 */
#include "framework/math/MathUtilsBallistics.h"

#include "framework/math/MathUtilsScalar.h"
#include "framework/math/VectorExtensions.h"
#include "platform/core/Time.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Physics.h"

namespace Framework::MathUtils {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
namespace m = engine::math;

namespace {

// The elevation of greatest reach, in radians.
float MaxRangeAngleRadians(const Vec3& launchPosition, const Vec3& targetPosition, float v, float gravity) {
    // Positive when the launch point is the higher one. On level ground it is 0 and the angle is
    // acos(sqrt(1/2)), or 45 degrees; a higher launch point lowers it. The target may be at most
    // v2 / (2g) above the launch point, or the square root below gets a negative argument.
    const float h = 2.0f * m::Abs(gravity) * (launchPosition.y - targetPosition.y);
    const float v2 = v * v;
    return m::Acos(m::Sqrt((v2 + h) / (2.0f * v2 + h)));
}

// The horizontal direction to the target tilted upward by `elevation` degrees.
Vec3 LaunchVelocity(const Vec3& launchPosition, const Vec3& targetPosition, float elevation, float magnitude) {
    const Vec3 dir = VectorExtensions::WithY(targetPosition - launchPosition, 0.0f).Normalized();
    // With the direction first and up second, a positive angle turns the direction upward;
    // swapping the operands would tilt it down. The target needs some horizontal distance from the
    // launch point to supply a direction.
    const Vec3 axis = Vec3::Cross(dir, Vec3::Up());
    return (Quat::FromAxisAngle(axis, elevation) * dir) * magnitude;
}

}  // namespace

float CalculateMaxRangeProjectileAngle(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity,
                                       float gravity) {
    return MaxRangeAngleRadians(launchPosition, targetPosition, launchVelocity, gravity) * m::kRad2Deg;
}

// Only the heights of the two positions enter the result, not the horizontal distance between
// them. Gravity is a divisor and must not be zero.
float CalculateMaxProjectileRange(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity,
                                  float gravity) {
    const float v = launchVelocity;
    const float g = m::Abs(gravity);
    const float h = 2.0f * g * (launchPosition.y - targetPosition.y);
    const float theta = MaxRangeAngleRadians(launchPosition, targetPosition, v, gravity);
    const float sinTheta = m::Sin(theta), cosTheta = m::Cos(theta);
    return (v * cosTheta / g) * (v * sinTheta + m::Sqrt(v * v * Sin2(theta) + h));
}

Vec3 CalculateMaxRangeProjectileLaunchVelocity(const Vec3& launchPosition, const Vec3& targetPosition,
                                               float launchVelocityMagnitude, float gravity) {
    const float elevation =
        MaxRangeAngleRadians(launchPosition, targetPosition, launchVelocityMagnitude, gravity) * m::kRad2Deg;
    return LaunchVelocity(launchPosition, targetPosition, elevation, launchVelocityMagnitude);
}

// Solves the trajectory equation for the tangent of the elevation. Both gravity and the horizontal
// distance must be non-zero, since their product is the divisor.
float CalculateProjectileLaunchAngle(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity,
                                     float gravity) {
    const float v2 = launchVelocity * launchVelocity;
    const float g = m::Abs(gravity);
    const float d = VectorExtensions::WithY(targetPosition - launchPosition, 0.0f).Length();
    const float dy = targetPosition.y - launchPosition.y;
    // The value under the root is negative when the target is beyond reach at this speed.
    const float root = m::Sqrt(v2 * v2 - (g * (2.0f * dy * v2) + gravity * gravity * d * d));
    // Subtracting the root picks the flatter of the two possible arcs. With speed 10, gravity 10
    // and a level target 6 away, the root is 80 and the tangent 20 / 60, about 18.4 degrees;
    // adding it would give about 71.6.
    return m::Atan((v2 - root) / (g * d)) * m::kRad2Deg;
}

Vec3 CalculateProjectileLaunchVelocity(const Vec3& launchPosition, const Vec3& targetPosition,
                                       float launchVelocityMagnitude, float gravity) {
    const float elevation = CalculateProjectileLaunchAngle(launchPosition, targetPosition, launchVelocityMagnitude, gravity);
    return LaunchVelocity(launchPosition, targetPosition, elevation, launchVelocityMagnitude);
}

Vec3 CalculateProjectilePositionAtTime(const Vec3& launchPosition, const Vec3& launchVelocity, float time,
                                       const Vec3& gravity) {
    return launchPosition + launchVelocity * time + gravity * 0.5f * time * time;
}

// Samples the path at fixed-step intervals from the launch position, stopping before `time`, whose
// own position is not added. With a step of 0.02, a time of 0.05 gives samples at 0, 0.02 and
// 0.04. A time of zero or less gives an empty list.
std::vector<Vec3> CalculateProjectileArc(const Vec3& launchPosition, const Vec3& launchVelocity, float time,
                                         const Vec3& gravity) {
    std::vector<Vec3> positions;
    for (float s = 0.0f; s < time;) {
        positions.push_back(launchPosition + launchVelocity * s + s * (gravity * 0.5f * s));
        const float next = s + engine::Time::FixedStep();
        if (next == s) break;  // a huge time: the step no longer moves s in single precision
        s = next;
    }
    return positions;
}

float CalculateMaxProjectileRange(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity) {
    // Only the vertical component of the physics gravity takes part.
    return CalculateMaxProjectileRange(launchPosition, targetPosition, launchVelocity, engine::Physics::Gravity().y);
}

float CalculateMaxRangeProjectileAngle(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity) {
    return CalculateMaxRangeProjectileAngle(launchPosition, targetPosition, launchVelocity,
                                            engine::Physics::Gravity().y);
}

Vec3 CalculateMaxRangeProjectileLaunchVelocity(const Vec3& launchPosition, const Vec3& targetPosition,
                                               float launchVelocityMagnitude) {
    return CalculateMaxRangeProjectileLaunchVelocity(launchPosition, targetPosition, launchVelocityMagnitude,
                                                     engine::Physics::Gravity().y);
}

float CalculateProjectileLaunchAngle(const Vec3& launchPosition, const Vec3& targetPosition, float launchVelocity) {
    return CalculateProjectileLaunchAngle(launchPosition, targetPosition, launchVelocity, engine::Physics::Gravity().y);
}

Vec3 CalculateProjectileLaunchVelocity(const Vec3& launchPosition, const Vec3& targetPosition,
                                       float launchVelocityMagnitude) {
    return CalculateProjectileLaunchVelocity(launchPosition, targetPosition, launchVelocityMagnitude,
                                             engine::Physics::Gravity().y);
}

Vec3 CalculateProjectilePositionAtTime(const Vec3& launchPosition, const Vec3& launchVelocity, float time) {
    return CalculateProjectilePositionAtTime(launchPosition, launchVelocity, time, engine::Physics::Gravity());
}

std::vector<Vec3> CalculateProjectileArc(const Vec3& launchPosition, const Vec3& launchVelocity, float time) {
    return CalculateProjectileArc(launchPosition, launchVelocity, time, engine::Physics::Gravity());
}

// Replaces the contents of `points`. As that happens before the ends are read, `start` and `end`
// must not refer to elements of the same vector.
void CalculateCatenaryPoints(const Vec3& start, const Vec3& end, float length, int32_t segments,
                             std::vector<Vec3>& points) {
    points.clear();
    // A rope shorter than the gap cannot hang, so the result is the straight line between the
    // ends, whatever the segment count.
    if (length < (end - start).Length()) {
        points.push_back(start);
        points.push_back(end);
        return;
    }

    // A vertical plane through both ends: start at x = 0, end along +x, heights unchanged. The
    // turn is a yaw about +y so that a rope running toward -x keeps its heights too.
    const Vec3 across = end - start;
    const float yaw = m::Atan2(across.z, across.x) * m::kRad2Deg;
    // The translation acts first, then the turn. Ends (1, 2, 3) and (1, 5, 7) have a yaw of 90
    // degrees and land at x = 0, y = 2 and x = 4, y = 5.
    const Mat4 toPlane =
        Mat4::Rotate(Quat::FromAxisAngle(Vec3::Up(), yaw)) * Mat4::Translate(Vec3{-start.x, 0.0f, -start.z});
    const Mat4 fromPlane = toPlane.Inverse();
    const Vec3 p1 = toPlane.MulAffine(start), p2 = toPlane.MulAffine(end);
    const float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;

    // The curve's shape follows from sinh(xi) / xi = ratio. The horizontal span is the divisor, so
    // the ends must not lie directly above each other.
    const float ratio = m::Sqrt(length * length - (y2 - y1) * (y2 - y1)) / (x2 - x1);
    // The search starts above zero because xi is a divisor, and climbs in small steps since
    // sinh(xi) / xi grows with xi. A level span of 4 with length 5 has ratio 1.25 and stops near
    // xi = 1.18, making `a` about 1.69.
    float xi = 0.001f;
    while (SinH(xi) / xi < ratio) xi += 0.001f;

    const float a = (x2 - x1) * 0.5f / xi;
    // The x of the lowest point of the curve; with level ends the logarithm is 0 and it lies
    // midway.
    const float x0 = (x1 + x2 - a * m::Log((length + y2 - y1) / (y1 + (length - y2)))) * 0.5f;
    const float y0 = (y1 + y2 - CosH(xi) * length / SinH(xi)) * 0.5f;

    // The step is a share of the rope length but is walked along x, so a slack rope gets fewer
    // points than `segments`: span 4, length 5 and 10 segments step by 0.5, giving 8 points plus
    // the end. The lower limit of 1 prevents division by zero.
    const float step = length / static_cast<float>(m::Max(segments, 1));
    for (float x = x1; x < x2;) {
        points.push_back(fromPlane.MulAffine(Vec3{x, y0 + a * CosH((x - x0) / a), 0.0f}));
        const float next = x + step;
        if (next == x) break;  // the step no longer moves x in single precision
        x = next;
    }
    // The loop stops short of x2, so the exact end is added here.
    points.push_back(end);
}

// Allocates a new vector per call; the overload above lets a caller reuse one.
std::vector<Vec3> CalculateCatenaryPoints(const Vec3& start, const Vec3& end, float length, int32_t segments) {
    std::vector<Vec3> points;
    CalculateCatenaryPoints(start, end, length, segments, points);
    return points;
}

}  // namespace Framework::MathUtils
