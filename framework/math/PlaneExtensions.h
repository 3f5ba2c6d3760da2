#pragma once
// Operations on planes (n . p + d = 0), called as PlaneExtensions::GetOrigin(plane), and the
// plane ray cast of MiscExtensions.
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

namespace Framework {

namespace PlaneExtensions {
// -normal * d: the point of the plane nearest the world origin.
engine::Vec3 GetOrigin(const engine::Plane& plane);
// Forwards to MathUtils::CheckPlanePlaneIntersection.
bool IntersectsPlane(const engine::Plane& plane, const engine::Plane& otherPlane, engine::Ray& intersectingRay);
}  // namespace PlaneExtensions

namespace MiscExtensions {
// The point where the ray meets the plane ahead of its origin. intersectionPoint is zero
// unless the result is true; a ray parallel to or pointing away from the plane gives false.
bool Raycast(const engine::Plane& plane, const engine::Ray& ray, engine::Vec3& intersectionPoint);
}  // namespace MiscExtensions

}  // namespace Framework
