/*
 * Casts a ray along the object's forward axis each frame and keeps the result and its distance in
 * public fields.
 */
#include "game/player/DepthOfFieldController.h"

#include "platform/math/Scalar.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {

constexpr float kProbeDistance = 100.0f;
constexpr float kMinFocusSpeed = 1.0f;
constexpr float kMaxFocusSpeed = 100.0f;

}  // namespace

// Brings loaded data into range: 0 becomes 1 and 250 becomes 100.
void DepthOfFieldController::AfterLoad() { focusSpeed = engine::math::Clamp(focusSpeed, kMinFocusSpeed, kMaxFocusSpeed); }

void DepthOfFieldController::OnFrame() {
    raycast = engine::Ray(GetTransform().Position(), GetTransform().Forward());
    engine::RaycastHit found;
    isHit = engine::Physics::Raycast(raycast.origin, raycast.direction, found, kProbeDistance);
    if (isHit) {
        hit.point = found.point;
        hit.normal = found.normal;
        hit.distance = found.distance;
        hitDistance = engine::Vec3::Distance(raycast.origin, found.point);
    } else if (hitDistance < kProbeDistance) {
        // With nothing in reach the distance grows by one unit per frame instead of jumping to the
        // limit. It stops at the first value of 100 or more, so 99.5 ends at 100.5. The last hit's
        // point and normal are kept meanwhile.
        hitDistance += 1.0f;
    }
}

ENGINE_DESCRIBE(DepthOfFieldController) {
    ENGINE_FIELD(focusSpeed);
    ENGINE_FIELD(maxFocusDistance);
}

}  // namespace Game
