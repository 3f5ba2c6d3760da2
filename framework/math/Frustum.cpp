/*
 * Builds a perspective view volume from a pose and lens settings, then answers containment,
 * distance and plane intersection queries on it. The constructor computes the eight corners first
 * and derives the six planes from them, so corners and planes describe the same shape. Containment
 * and distance queries read just the planes, while the plane intersection uses the rays along the
 * four side edges. The queries are const and leave the volume as built, so a camera that moves
 * needs a new Frustum.
 */
#include "framework/math/Frustum.h"

#include <initializer_list>

#include "framework/math/PlaneExtensions.h"
#include "framework/math/QuaternionExtensions.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Framework {

using engine::Plane;
using engine::Vec3;

Frustum::Frustum(const engine::Camera& camera)
    : Frustum(camera.GetTransform().Position(), camera.GetTransform().Rotation(), camera.NearClip(),
              camera.FarClip(), camera.FieldOfView(), camera.Aspect()) {}

// The near distance must not be zero: the four near corners would then coincide at the position
// and could not define a near plane.
Frustum::Frustum(const Vec3& position, const engine::Quat& rotation, float nearClipDistance, float farClipDistance,
                 float fieldOfView, float aspectRatio) {
    const Vec3 forward = QuaternionExtensions::GetForwardVector(rotation);
    const Vec3 right = QuaternionExtensions::GetRightVector(rotation);
    const Vec3 up = QuaternionExtensions::GetUpVector(rotation);
    // Converts degrees to radians and halves the angle, giving the half height per unit of
    // distance. At 90 degrees t is 1, so a rectangle 10 units away reaches 10 up and 10 down.
    const float t = engine::math::Tan(fieldOfView * 0.017453292f * 0.5f);

    const Vec3 farCenter = position + forward * farClipDistance;
    const float farHalfHeight = t * farClipDistance;
    const float farHalfWidth = farHalfHeight * aspectRatio;
    _farTopLeftCorner = farCenter + up * farHalfHeight - right * farHalfWidth;
    _farTopRightCorner = farCenter + up * farHalfHeight + right * farHalfWidth;
    _farBottomLeftCorner = farCenter - up * farHalfHeight - right * farHalfWidth;
    _farBottomRightCorner = farCenter - up * farHalfHeight + right * farHalfWidth;

    const Vec3 nearCenter = position + forward * nearClipDistance;
    const float nearHalfHeight = t * nearClipDistance;
    const float nearHalfWidth = nearHalfHeight * aspectRatio;
    _nearTopLeftCorner = nearCenter + up * nearHalfHeight - right * nearHalfWidth;
    _nearTopRightCorner = nearCenter + up * nearHalfHeight + right * nearHalfWidth;
    _nearBottomLeftCorner = nearCenter - up * nearHalfHeight - right * nearHalfWidth;
    _nearBottomRightCorner = nearCenter - up * nearHalfHeight + right * nearHalfWidth;

    // Three corners fix each plane, and their order decides which way its normal faces. The orders
    // here make the normals point inwards, which the queries below rely on; swapping two corners
    // would flip that plane's test.
    _farPlane = Plane(_farTopLeftCorner, _farTopRightCorner, _farBottomRightCorner);
    _nearPlane = Plane(_nearBottomRightCorner, _nearTopRightCorner, _nearTopLeftCorner);
    _leftPlane = Plane(_farTopLeftCorner, _farBottomLeftCorner, _nearBottomLeftCorner);
    _rightPlane = Plane(_farTopRightCorner, _nearTopRightCorner, _nearBottomRightCorner);
    _topPlane = Plane(_farTopRightCorner, _farTopLeftCorner, _nearTopRightCorner);
    _bottomPlane = Plane(_farBottomLeftCorner, _farBottomRightCorner, _nearBottomRightCorner);
}

bool Frustum::ContainsPoint(const Vec3& point, float tolerance) const {
    // Distances are positive on the inner side, so one plane with the point too far behind it
    // settles the answer. A point 0.3 outside a face passes with tolerance 0.5 and fails with 0.1;
    // a point exactly on a face passes with 0.
    for (const Plane* plane : {&_leftPlane, &_rightPlane, &_topPlane, &_bottomPlane, &_nearPlane, &_farPlane})
        if (plane->GetDistanceToPoint(point) + tolerance < 0.0f) return false;
    return true;
}

bool Frustum::ContainsBounds(const engine::Aabb& bounds, float tolerance) const {
    const Vec3 mn = bounds.Min(), mx = bounds.Max();
    const Vec3 corners[] = {{mn.x, mn.y, mn.z}, {mx.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}, {mn.x, mx.y, mn.z},
                            {mx.x, mn.y, mn.z}, {mn.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mn.z}};
    // The volume is convex, so a box lies inside once its eight corners do. A box that merely
    // overlaps the volume, or surrounds it, gives false.
    for (const Vec3& corner : corners)
        if (!ContainsPoint(corner, tolerance)) return false;
    return true;
}

float Frustum::GetSignedDistanceToPoint(const Vec3& point) const {
    float smallest = _farPlane.GetDistanceToPoint(point);
    for (const Plane* plane : {&_nearPlane, &_leftPlane, &_rightPlane, &_topPlane, &_bottomPlane})
        smallest = engine::math::Min(smallest, plane->GetDistanceToPoint(point));
    // The smallest inward distance belongs to the nearest face, or to the one the point is
    // furthest behind. Distances with a minimum of 2 give -2. A point 3 behind one plane and 4
    // behind another gives 4, which can be less than its true distance to the volume's edge.
    return -smallest;
}

bool Frustum::IntersectsPlane(const Plane& plane, Vec3& bottomLeftIntersection, Vec3& topLeftIntersection,
                              Vec3& bottomRightIntersection, Vec3& topRightIntersection) const {
    // Evaluation stops at the first ray that misses, so the later outputs have not been worked out
    // by then.
    if (MiscExtensions::Raycast(plane, BottomLeftRay(), bottomLeftIntersection) &&
        MiscExtensions::Raycast(plane, TopLeftRay(), topLeftIntersection) &&
        MiscExtensions::Raycast(plane, BottomRightRay(), bottomRightIntersection) &&
        MiscExtensions::Raycast(plane, TopRightRay(), topRightIntersection))
        return true;
    // Clears points found before the miss as well, so a caller does not see a partial result.
    bottomLeftIntersection = topLeftIntersection = bottomRightIntersection = topRightIntersection = Vec3();
    return false;
}

}  // namespace Framework
