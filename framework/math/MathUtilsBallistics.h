#pragma once
// Ballistics and ropes of MathUtils: aiming a projectile at a target on the low arc or at the
// greatest reach, positions along a flight, and a polyline of a hanging rope. A float gravity
// is a signed vertical acceleration of which only the magnitude is used. A target out of
// reach gives NaN, as the formulas do; callers check the range first.
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace Framework::MathUtils {

// The greatest horizontal distance reachable at the target's height with the launch speed.
float CalculateMaxProjectileRange(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                  float launchVelocity, float gravity);
// The elevation in degrees that gives that greatest reach.
float CalculateMaxRangeProjectileAngle(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                       float launchVelocity, float gravity);
// The launch velocity toward the target at that elevation.
engine::Vec3 CalculateMaxRangeProjectileLaunchVelocity(const engine::Vec3& launchPosition,
                                                       const engine::Vec3& targetPosition,
                                                       float launchVelocityMagnitude, float gravity);
// The low-arc elevation in degrees that hits the target.
float CalculateProjectileLaunchAngle(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                     float launchVelocity, float gravity);
// The launch velocity that hits the target on the low arc.
engine::Vec3 CalculateProjectileLaunchVelocity(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                               float launchVelocityMagnitude, float gravity);
engine::Vec3 CalculateProjectilePositionAtTime(const engine::Vec3& launchPosition, const engine::Vec3& launchVelocity,
                                               float time, const engine::Vec3& gravity);
// Positions from time 0 in fixed physics steps while below `time` (time itself excluded).
std::vector<engine::Vec3> CalculateProjectileArc(const engine::Vec3& launchPosition,
                                                 const engine::Vec3& launchVelocity, float time,
                                                 const engine::Vec3& gravity);

// The same, with the physics world's gravity: its y component for the forms above, the whole
// vector for the position and the arc.
float CalculateMaxProjectileRange(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                  float launchVelocity);
float CalculateMaxRangeProjectileAngle(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                       float launchVelocity);
engine::Vec3 CalculateMaxRangeProjectileLaunchVelocity(const engine::Vec3& launchPosition,
                                                       const engine::Vec3& targetPosition,
                                                       float launchVelocityMagnitude);
float CalculateProjectileLaunchAngle(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                     float launchVelocity);
engine::Vec3 CalculateProjectileLaunchVelocity(const engine::Vec3& launchPosition, const engine::Vec3& targetPosition,
                                               float launchVelocityMagnitude);
engine::Vec3 CalculateProjectilePositionAtTime(const engine::Vec3& launchPosition, const engine::Vec3& launchVelocity,
                                               float time);
std::vector<engine::Vec3> CalculateProjectileArc(const engine::Vec3& launchPosition,
                                                 const engine::Vec3& launchVelocity, float time);

// Refills `points` with a polyline of a rope of the given length hanging from start to end,
// ending with end. A rope too short for the gap is drawn straight (start, end).
void CalculateCatenaryPoints(const engine::Vec3& start, const engine::Vec3& end, float length, int32_t segments,
                             std::vector<engine::Vec3>& points);
std::vector<engine::Vec3> CalculateCatenaryPoints(const engine::Vec3& start, const engine::Vec3& end, float length,
                                                  int32_t segments);

}  // namespace Framework::MathUtils
