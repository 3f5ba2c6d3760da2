#pragma once
// Operations on rays, called as RayExtensions::ToLine(ray, length). All forward to the segment
// types and the ray geometry of MathUtils.
#include "framework/math/Line.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

namespace Framework::RayExtensions {

// The segment from the ray's origin to origin + direction * length.
Line3 ToLine(const engine::Ray& ray, float length);
Line2 ToLine(const engine::Ray2& ray, float length);
bool IntersectsPlane(const engine::Ray& ray, const engine::Plane& plane, engine::Vec3& intersectionPoint);
bool CheckRayRayIntersection(const engine::Ray& ray, const engine::Ray& otherRay, engine::Vec3& intersectionPoint);
// The point of this ray's line closest to the other ray's line.
bool CheckClosestPointToRay(const engine::Ray& ray, const engine::Ray& otherRay, engine::Vec3& closestPoint);

}  // namespace Framework::RayExtensions
