/*
 * Computes points on a plane: the one nearest the world origin, and where a ray hits.
 */
#include "framework/math/PlaneExtensions.h"

namespace Framework {

// Needs a unit normal: only then does n . (-n * d) + d come to 0.
engine::Vec3 PlaneExtensions::GetOrigin(const engine::Plane& plane) { return -plane.normal * plane.distance; }

bool MiscExtensions::Raycast(const engine::Plane& plane, const engine::Ray& ray, engine::Vec3& intersectionPoint) {
    intersectionPoint = engine::Vec3{};
    float distance = 0.0f;
    if (!plane.Intersect(ray, distance)) return false;
    intersectionPoint = ray.GetPoint(distance);
    return true;
}

}  // namespace Framework
