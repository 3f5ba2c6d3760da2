#pragma once
// Geometric helpers of MathUtils: projections and distances, intersection tests, angles
// between vectors, points and directions from angles, and two rotation helpers. Tests that
// report a result through out arguments set them to their start values first.
#include <span>

#include "framework/math/Line.h"
#include "platform/math/Plane.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace Framework::MathUtils {

// Points, distances and projections.
// The foot of the perpendicular on the ray's whole line.
engine::Vec3 ProjectPointOnRay(const engine::Ray& ray, const engine::Vec3& point);
// The point of the segment nearest to point.
engine::Vec3 ProjectPointOnLineSegment(const Line3& line, const engine::Vec3& point);
// -1 before the start (the start included), 0 on the segment, 1 beyond the end.
int CheckPointRelativeToLineSegment(const Line3& line, const engine::Vec3& point);
engine::Vec3 ProjectPointOnPlane(const engine::Plane& plane, const engine::Vec3& point);
engine::Vec3 ProjectVectorOnPlane(const engine::Plane& plane, const engine::Vec3& vector);
// Distance from the ray's whole line.
float ShortestDistanceFromPointToRay(const engine::Vec3& point, const engine::Ray& ray);
// Within about 0.0316 of the ray's whole line, behind the origin included.
bool IsPointOnRay(const engine::Vec3& point, const engine::Ray& ray);
// Within about 0.0316 of the segment.
bool IsPointOnLineSegment(const Line3& line, const engine::Vec3& point);
// The signed length of vector along direction.
float VectorMagnitudeInDirection(const engine::Vec3& vector, const engine::Vec3& direction);
// Distance on the ground plane.
float DistanceXZ(const engine::Vec3& pointA, const engine::Vec3& pointB);
int32_t ManhattanDistance(engine::Vec2i a, engine::Vec2i b);
float ManhattanDistance(engine::Vec2 a, engine::Vec2 b);
// The longest by squared length; ties keep the earlier argument.
engine::Vec3 Max(const engine::Vec3& a, const engine::Vec3& b);
engine::Vec3 Max(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c);
// Throws engine::IndexOutOfRange for an empty array.
engine::Vec3 Max(std::span<const engine::Vec3> vectors);

// Angles between vectors, in radians.
float DotProductAngle(const engine::Vec3& vectorA, const engine::Vec3& vectorB);
float VectorAngleSigned(const engine::Vec3& vectorA, const engine::Vec3& vectorB, const engine::Vec3& normal);
float DotProductSigned(const engine::Vec3& vectorA, const engine::Vec3& vectorB, const engine::Vec3& normal);
float VectorPlaneAngle(const engine::Vec3& vector, const engine::Plane& plane);

// Points and directions from angles in degrees.
// A circle at right angles to normal; angle 0 lies along the look rotation's up.
engine::Vec3 GetPointOnCircle(const engine::Vec3& center, float radius, const engine::Vec3& normal, float angle);
// A circle in the x-y plane: 0 at +y, 90 at +x.
engine::Vec3 GetPointOnCircle(const engine::Vec3& center, float radius, float angle);
// The unit circle at right angles to normal, around the origin.
engine::Vec3 GetPointOnUnitCircle(float angle, const engine::Vec3& normal);
engine::Vec3 GetEulerDirection(const engine::Vec3& eulerAngles);
engine::Vec3 GetEulerDirection(float eulerX, float eulerY, float eulerZ);
// focalPoint + (yaw horizontalAngle, pitch verticalAngle clamped to +-90) applied to (0, 0, -distance).
engine::Vec3 GetOrbitalPosition(const engine::Vec3& focalPoint, float distance, float horizontalAngle,
                                float verticalAngle);
// Unsigned horizontal and vertical angles of `to` seen along `from` (a target behind is read
// as its mirror image in front).
void GetComponentAngles(const engine::Vec3& from, const engine::Vec3& to, float& horizontalAngle,
                        float& verticalAngle);
void GetComponentAnglesSigned(const engine::Vec3& from, const engine::Vec3& to, float& horizontalAngle,
                              float& verticalAngle);
// The vector turned toward clampDirection until it lies within maxAngleDifference degrees of it.
engine::Vec3 ClampVectorToDirection(const engine::Vec3& vector, const engine::Vec3& clampDirection,
                                    float maxAngleDifference);
// The rotation that carries the frame (worldForward, worldUp) onto (forward, up).
engine::Quat LookRotationExtended(const engine::Vec3& forward, const engine::Vec3& up,
                                  const engine::Vec3& worldForward, const engine::Vec3& worldUp);
// Swing-twist interpolation from a to b: a relative rotation, identity at t = 0.
engine::Quat Sterp(const engine::Quat& a, const engine::Quat& b, const engine::Vec3& twistAxis, float t);

// Intersections.
// The point may lie behind the ray's origin; false only for a ray parallel to the plane.
bool CheckRayPlaneIntersection(const engine::Ray& ray, const engine::Plane& plane, engine::Vec3& intersectionPoint);
// Where two coplanar rays meet, ahead of both origins.
bool CheckRayRayIntersection(const engine::Ray& rayA, const engine::Ray& rayB, engine::Vec3& intersectionPoint);
// The closest points of the two rays' whole lines; false for parallel rays.
bool CheckClosestPointsOnTwoRays(const engine::Ray& rayA, const engine::Ray& rayB, engine::Vec3& closestPointOnRayA,
                                 engine::Vec3& closestPointOnRayB);
// The line where two planes meet; false for (nearly) parallel planes.
bool CheckPlanePlaneIntersection(const engine::Plane& planeA, const engine::Plane& planeB,
                                 engine::Ray& intersectingRay);
// 2D segments; touching at an end counts. Collinear overlap counts only when asked, and then
// leaves the point at (0, 0).
bool LineSegementsIntersect(const Line2& lineA, const Line2& lineB, engine::Vec2& intersectionPoint,
                            bool considerCollinearOverlapAsIntersection);
bool LineSegementsIntersect(const Line2& lineA, const Line2& lineB,
                            bool considerCollinearOverlapAsIntersection);

}  // namespace Framework::MathUtils
