/*
 * Turns points, rays, segments, planes and angles into projections, distances, directions,
 * rotations and intersection results. The functions keep no state: results leave by return value
 * or out argument, and the larger ones are built from the smaller, so a segment projection first
 * projects on the whole line and then classifies the foot. Ray formulas use the direction as it
 * stands, so their parameters are true distances only when it has unit length. The extension class
 * methods at the end mostly hand their arguments to the MathUtils function that does the work.
 */
#include "framework/math/MathUtilsGeometry.h"

#include <cmath>

#include "framework/math/MathUtilsScalar.h"
#include "framework/math/PlaneExtensions.h"
#include "framework/math/QuaternionExtensions.h"
#include "framework/math/RayExtensions.h"
#include "framework/math/VectorExtensions.h"
#include "platform/core/Error.h"

namespace Framework {

using engine::Plane;
using engine::Quat;
using engine::Ray;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;
namespace m = engine::math;

namespace MathUtils {

// ---- Points, distances and projections ----

Vec3 ProjectPointOnRay(const Ray& ray, const Vec3& point) {
    return ray.origin + ray.direction * Vec3::Dot(point - ray.origin, ray.direction);
}

// Projects on the segment's whole line first, then replaces a foot outside the segment by the
// nearer end. For a segment from (0,0,0) to (1,0,0) and the point (3,2,0), the foot is (3,0,0),
// the check gives 1 and the end is returned. A segment of zero length gives its start.
Vec3 ProjectPointOnLineSegment(const Line3& line, const Vec3& point) {
    const Vec3 foot = ProjectPointOnRay(line.ToRay(), point);
    switch (CheckPointRelativeToLineSegment(line, foot)) {
        case 0: return foot;
        case 1: return line._end;
        default: return line._start;
    }
}

// The dot product finds the side of the start, then the distance from the start is compared with
// the segment's length. That distance includes any sideways offset, so the point has to lie on the
// segment's line already, as the foot passed by ProjectPointOnLineSegment does.
int CheckPointRelativeToLineSegment(const Line3& line, const Vec3& point) {
    const Vec3 v = line._end - line._start;
    const Vec3 w = point - line._start;
    if (Vec3::Dot(w, v) > 0.0f) return w.Length() <= v.Length() ? 0 : 1;
    return -1;
}

// Points on the plane satisfy n·p + distance = 0, so the bracket is the signed height to take off
// along n. With normal (0,1,0), distance -2 and point (5,7,1), the height is 7 - 2 = 5 and the
// result (5,2,1).
Vec3 ProjectPointOnPlane(const Plane& plane, const Vec3& point) {
    const Vec3 n = plane.normal.Normalized();
    return point - n * (Vec3::Dot(n, point) + plane.distance);
}

// The plane's distance plays no part, because a direction has no position. The normal is used
// unnormalised here, unlike in ProjectPointOnPlane, so it must have unit length.
Vec3 ProjectVectorOnPlane(const Plane& plane, const Vec3& vector) {
    return vector - plane.normal * Vec3::Dot(vector, plane.normal);
}

// The length of the cross product is |direction| * |offset| * sin(angle), which equals the
// perpendicular distance when the direction has unit length.
float ShortestDistanceFromPointToRay(const Vec3& point, const Ray& ray) {
    return Vec3::Cross(ray.direction, point - ray.origin).Length();
}

bool IsPointOnRay(const Vec3& point, const Ray& ray) {
    return Vec3::Cross(ray.direction, point - ray.origin).SqrLength() < 0.001f;
}

bool IsPointOnLineSegment(const Line3& line, const Vec3& point) {
    return (point - ProjectPointOnLineSegment(line, point)).SqrLength() < 0.001f;
}

float VectorMagnitudeInDirection(const Vec3& vector, const Vec3& direction) {
    return vector.Length() * Vec3::Dot(vector.Normalized(), direction.Normalized());
}

float DistanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return m::Sqrt(dx * dx + dz * dz);
}

int32_t ManhattanDistance(Vec2i a, Vec2i b) {
    // Differences are taken in 64 bits, since two 32-bit coordinates can lie further apart than 32
    // bits hold.
    const int64_t dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
    const int64_t sum = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    // A sum too large for 32 bits wraps: a distance of 2147483648 comes out as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}

float ManhattanDistance(Vec2 a, Vec2 b) { return m::Abs(a.x - b.x) + m::Abs(a.y - b.y); }

Vec3 Max(const Vec3& a, const Vec3& b) { return b.SqrLength() > a.SqrLength() ? b : a; }

Vec3 Max(const Vec3& a, const Vec3& b, const Vec3& c) { return Max(Max(a, b), c); }

Vec3 Max(std::span<const Vec3> vectors) {
    // The first element seeds the search below, so there must be one.
    if (vectors.empty()) throw engine::IndexOutOfRange();
    Vec3 best = vectors[0];
    for (size_t i = 1; i < vectors.size(); ++i) best = Max(best, vectors[i]);
    return best;
}

// ---- Angles between vectors ----

float DotProductAngle(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    // The inputs are expected to have unit length, as nothing normalises them.
    const float d = m::Clamp(Vec3::Dot(a, b), -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(d)));
}

// The angle itself has no sign; the side of normal on which a x b falls supplies it. With normal
// (0,0,1), from (1,0,0) to (0,1,0) is +pi/2 and the reverse -pi/2. Parallel and opposite vectors
// have a zero cross product and count as positive.
float VectorAngleSigned(const Vec3& a, const Vec3& b, const Vec3& normal) {
    const float angle = m::Acos(Vec3::Dot(a.Normalized(), b.Normalized()));
    return Vec3::Dot(normal, Vec3::Cross(a, b)) >= 0.0f ? angle : -angle;
}

// Returns a scalar triple product, not an angle: for unit vectors at right angles to a unit normal
// it is the sine of the signed angle from a to b. For a = (1,0,0), b = (0,1,0), normal (0,0,1) it
// is 1.
float DotProductSigned(const Vec3& a, const Vec3& b, const Vec3& normal) {
    return Vec3::Dot(b, Vec3::Cross(normal, a));
}

// The angle to the normal taken from a right angle, so it is positive on the normal's side and 0
// within the plane. Both vector and normal must have unit length.
float VectorPlaneAngle(const Vec3& vector, const Plane& plane) {
    return PI_OVER_TWO - m::Acos(Vec3::Dot(vector, plane.normal));
}

// ---- Points and directions from angles ----

Vec3 GetPointOnCircle(const Vec3& center, float radius, const Vec3& normal, float angle) {
    const float a = angle * m::kDeg2Rad;
    // The circle is built in the local x-y plane, whose z axis the look rotation then lays along
    // normal.
    return center + Quat::LookAlong(normal) * Vec3{radius * m::Sin(a), radius * m::Cos(a), 0.0f};
}

Vec3 GetPointOnCircle(const Vec3& center, float radius, float angle) {
    const float a = angle * m::kDeg2Rad;
    return center + Vec3{radius * m::Sin(a), radius * m::Cos(a), 0.0f};
}

Vec3 GetPointOnUnitCircle(float angle, const Vec3& normal) {
    const float a = angle * m::kDeg2Rad;
    return Quat::LookAlong(normal) * Vec3{m::Sin(a), m::Cos(a), 0.0f};
}

Vec3 GetEulerDirection(const Vec3& eulerAngles) { return GetEulerDirection(eulerAngles.x, eulerAngles.y, eulerAngles.z); }

// eulerX is the elevation toward +z and eulerY the turn from +x toward +y, so (0, 0) gives (1,0,0)
// and eulerX = 90 gives (0,0,1). This differs from the rotation used by GetOrbitalPosition. eulerZ
// has no effect.
Vec3 GetEulerDirection(float eulerX, float eulerY, float /*eulerZ*/) {
    const float x = eulerX * m::kDeg2Rad, y = eulerY * m::kDeg2Rad;
    return Vec3{m::Cos(y) * m::Cos(x), m::Sin(y) * m::Cos(x), m::Sin(x)}.Normalized();
}

Vec3 GetOrbitalPosition(const Vec3& focalPoint, float distance, float horizontalAngle, float verticalAngle) {
    // Without the clamp the orbit would pass over the pole and come down the other side upside
    // down.
    const float pitch = m::Clamp(verticalAngle, -90.0f, 90.0f);
    return focalPoint + Quat::FromEuler(pitch, horizontalAngle, 0.0f) * Vec3{0.0f, 0.0f, -distance};
}

void GetComponentAnglesSigned(const Vec3& from, const Vec3& to, float& horizontalAngle, float& verticalAngle) {
    // In this frame `from` is the +z axis, so x and y are the sideways and upward parts of `to`.
    const Vec3 u = Quat::LookAlong(from).Inverse() * to;
    // The plain arctangent of a ratio stays within +-90 degrees: the parts (1, 1) and (-1, -1) for
    // x and z both give 45.
    horizontalAngle = m::Atan(u.x / u.z) * m::kRad2Deg;
    verticalAngle = m::Atan(u.y / m::Sqrt(u.x * u.x + u.z * u.z)) * m::kRad2Deg;
}

void GetComponentAngles(const Vec3& from, const Vec3& to, float& horizontalAngle, float& verticalAngle) {
    GetComponentAnglesSigned(from, to, horizontalAngle, verticalAngle);
    horizontalAngle = m::Abs(horizontalAngle);
    verticalAngle = m::Abs(verticalAngle);
}

Vec3 ClampVectorToDirection(const Vec3& vector, const Vec3& clampDirection, float maxAngleDifference) {
    if (Vec3::Angle(vector, clampDirection) <= maxAngleDifference) return vector;
    // The axis turns vector toward clampDirection, so the negative angle turns clampDirection back
    // toward vector by the allowed amount. The original length is restored afterwards: a vector of
    // length 2 at 90 degrees with a limit of 30 ends at 30 degrees, still of length 2.
    const Quat turn = Quat::FromAxisAngle(Vec3::Cross(vector, clampDirection), -maxAngleDifference);
    return (turn * clampDirection).Normalized() * vector.Length();
}

// The right factor acts first: it undoes the world frame, then the left one applies the wanted
// frame. Swapping them gives another rotation.
Quat LookRotationExtended(const Vec3& forward, const Vec3& up, const Vec3& worldForward, const Vec3& worldUp) {
    return Quat::LookAlong(forward, up) * Quat::LookAlong(worldForward, worldUp).Inverse();
}

Quat Sterp(const Quat& a, const Quat& b, const Vec3& twistAxis, float t) {
    // q placed to the left of a gives b. Swing and twist are then interpolated apart, and a is not
    // multiplied back in.
    const Quat q = b * a.Inverse();
    Quat swing, twist;
    QuaternionExtensions::Decompose(q, twistAxis, swing, twist);
    return Quat::Slerp(Quat::Identity(), twist, t) * Quat::Slerp(Quat::Identity(), swing, t);
}

// ---- Intersections ----

bool CheckRayPlaneIntersection(const Ray& ray, const Plane& plane, Vec3& intersectionPoint) {
    intersectionPoint = Vec3{};
    const Vec3 origin = PlaneExtensions::GetOrigin(plane);
    const float den = Vec3::Dot(ray.direction, plane.normal);
    // Compared with exactly zero, so a ray almost parallel to the plane still succeeds and can
    // give a very distant point.
    if (den == 0.0f) return false;
    // Any point of the plane serves as origin here. A ray from (0,5,0) along (0,-1,0) against the
    // plane y = 0 has den = -1 and s = -5 / -1 = 5, which lands on (0,0,0).
    const float s = Vec3::Dot(origin - ray.origin, plane.normal) / den;
    intersectionPoint = ray.origin + VectorExtensions::WithMagnitude(ray.direction, s);
    return true;
}

bool CheckRayRayIntersection(const Ray& rayA, const Ray& rayB, Vec3& intersectionPoint) {
    intersectionPoint = Vec3{};
    const Vec3 w = rayB.origin - rayA.origin;
    const Vec3 c = Vec3::Cross(rayA.direction, rayB.direction);
    // Zero when the line between the origins lies in the plane spanned by both directions. The
    // limit applies to the raw product, so it grows stricter as the origins move apart.
    const float planar = Vec3::Dot(w, c);
    if (planar >= 0.001f || planar <= -0.001f) return false;
    const float sqr = c.SqrLength();
    // With A from (0,0,0) along +x and B from (2,-3,0) along +y, c is (0,0,1), s = 2 and u = 3, so
    // they meet at (2,0,0).
    const float s = Vec3::Dot(Vec3::Cross(w, rayB.direction), c) / sqr;
    const float u = Vec3::Dot(Vec3::Cross(w, rayA.direction), c) / sqr;
    // Parallel rays give 0 / 0, which fails both tests.
    if (!(s >= 0.0f && u >= 0.0f)) return false;
    intersectionPoint = rayA.origin + rayA.direction * s;
    return true;
}

bool CheckClosestPointsOnTwoRays(const Ray& rayA, const Ray& rayB, Vec3& closestPointOnRayA, Vec3& closestPointOnRayB) {
    closestPointOnRayA = Vec3{};
    closestPointOnRayB = Vec3{};
    const Vec3 dA = rayA.direction, dB = rayB.direction;
    const float a = Vec3::Dot(dA, dA), b = Vec3::Dot(dA, dB), e = Vec3::Dot(dB, dB);
    // This is the squared length of dA x dB, zero for parallel directions; it must be tested
    // before the divisions below.
    const float d = a * e - b * b;
    if (d == 0.0f) return false;
    const Vec3 r = rayA.origin - rayB.origin;
    const float c = Vec3::Dot(dA, r), f = Vec3::Dot(dB, r);
    // s and u are not clamped. For A from (0,0,0) along +x and B from (1,2,3) along +y, s = 1 and
    // u = -2, giving (1,0,0) and (1,0,3), the second behind B's origin.
    const float s = (b * f - c * e) / d;
    const float u = (a * f - b * c) / d;
    closestPointOnRayA = rayA.origin + dA * s;
    closestPointOnRayB = rayB.origin + dB * u;
    return true;
}

bool CheckPlanePlaneIntersection(const Plane& planeA, const Plane& planeB, Ray& intersectingRay) {
    intersectingRay = Ray(Vec3{}, Vec3{0, 1, 0});
    const Vec3 line = Vec3::Cross(planeA.normal, planeB.normal);
    // A direction within plane B at right angles to the common line; walking along it from a point
    // of B reaches plane A.
    const Vec3 inB = Vec3::Cross(planeB.normal, line);
    const float den = Vec3::Dot(planeA.normal, inB);
    // den equals the squared length of `line`, so with unit normals planes less than about 1.8
    // degrees apart are refused.
    if (m::Abs(den) <= 0.001f) return false;
    const Vec3 oA = PlaneExtensions::GetOrigin(planeA), oB = PlaneExtensions::GetOrigin(planeB);
    // For the planes x = 1 and y = 2 with origins (1,0,0) and (0,2,0), inB is (1,0,0) and s = 1,
    // so the line passes through (1,2,0).
    const float s = Vec3::Dot(planeA.normal, oA - oB) / den;
    intersectingRay = Ray(oB + inB * s, line);
    return true;
}

bool LineSegementsIntersect(const Line2& lineA, const Line2& lineB, Vec2& intersectionPoint,
                            bool considerCollinearOverlapAsIntersection) {
    intersectionPoint = Vec2{};
    const Vec2 p = lineA._start, r = lineA._end - p;
    const Vec2 q = lineB._start, s = lineB._end - q;
    const float rxs = VectorExtensions::Cross(r, s);
    const float qpxr = VectorExtensions::Cross(q - p, r);
    const bool parallel = m::NearlyEqual(rxs, 0.0f);
    if (parallel && m::NearlyEqual(qpxr, 0.0f)) {
        if (!considerCollinearOverlapAsIntersection) return false;
        const float qpr = Vec2::Dot(q - p, r), pqs = Vec2::Dot(p - q, s);
        return (0.0f <= qpr && qpr <= Vec2::Dot(r, r)) || (0.0f <= pqs && pqs <= Vec2::Dot(s, s));
    }
    // Must come before the divisions by rxs.
    if (parallel) return false;
    // t runs along lineA and u along lineB, each 0 to 1 within its segment. For (0,0)-(4,0) and
    // (1,-1)-(1,1), rxs = 8, t = 2 / 8 and u = 4 / 8, so the point is (1,0).
    const float t = VectorExtensions::Cross(q - p, s) / rxs;
    const float u = qpxr / rxs;
    if (0.0f <= u && u <= 1.0f && 0.0f <= t && t <= 1.0f) {
        intersectionPoint = p + r * t;
        return true;
    }
    return false;
}

bool LineSegementsIntersect(const Line2& lineA, const Line2& lineB, bool considerCollinearOverlapAsIntersection) {
    Vec2 ignored;
    return LineSegementsIntersect(lineA, lineB, ignored, considerCollinearOverlapAsIntersection);
}

}  // namespace MathUtils

// ---- Forwarders of the extension classes ----

Vec3 VectorExtensions::ProjectedOnRay(const Vec3& point, const Ray& ray) { return MathUtils::ProjectPointOnRay(ray, point); }
Vec3 VectorExtensions::ProjectedOnLineSegment(const Vec3& point, const Line3& line) {
    return MathUtils::ProjectPointOnLineSegment(line, point);
}
float VectorExtensions::AngleWithPlane(const Vec3& vector, const Plane& plane) {
    return MathUtils::VectorPlaneAngle(vector, plane);
}
bool VectorExtensions::IsOnLineSegment(const Vec3& point, const Line3& line) {
    return MathUtils::IsPointOnLineSegment(line, point);
}
bool VectorExtensions::IsOnRay(const Vec3& point, const Ray& ray) { return MathUtils::IsPointOnRay(point, ray); }
float VectorExtensions::DistanceToRay(const Vec3& point, const Ray& ray) {
    return MathUtils::ShortestDistanceFromPointToRay(point, ray);
}

bool PlaneExtensions::IntersectsPlane(const Plane& plane, const Plane& otherPlane, Ray& intersectingRay) {
    return MathUtils::CheckPlanePlaneIntersection(plane, otherPlane, intersectingRay);
}

// length counts in multiples of the direction, so it is the true length only for a unit direction;
// a negative value runs backward from the origin.
Line3 RayExtensions::ToLine(const Ray& ray, float length) {
    return Line3(ray.origin, ray.origin + ray.direction * length);
}
Line2 RayExtensions::ToLine(const engine::Ray2& ray, float length) {
    return Line2(ray.origin, ray.origin + ray.direction * length);
}
bool RayExtensions::IntersectsPlane(const Ray& ray, const Plane& plane, Vec3& intersectionPoint) {
    return MathUtils::CheckRayPlaneIntersection(ray, plane, intersectionPoint);
}
bool RayExtensions::CheckRayRayIntersection(const Ray& ray, const Ray& otherRay, Vec3& intersectionPoint) {
    return MathUtils::CheckRayRayIntersection(ray, otherRay, intersectionPoint);
}
// Only the point on `ray` is handed back; the one on otherRay is dropped.
bool RayExtensions::CheckClosestPointToRay(const Ray& ray, const Ray& otherRay, Vec3& closestPoint) {
    Vec3 onOther;
    return MathUtils::CheckClosestPointsOnTwoRays(ray, otherRay, closestPoint, onOther);
}

}  // namespace Framework
