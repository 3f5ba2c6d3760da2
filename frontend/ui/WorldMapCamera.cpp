/*
 * Moves the map camera in two layers: a smoothed pose that chases a target, and a noise drift
 * added only when the transform is written. The target is the pose the camera was placed in, or an
 * orbit around the marker that WorldMap reports as selected. OnCreate has to record the placed
 * pose before OnLateFrame first overwrites the transform.
 */
#include "frontend/ui/WorldMapCamera.h"

#include "framework/math/MathUtilsGeometry.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/Noise.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapLocation.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {
constexpr float kMoveRate = 5.0f;
constexpr float kOffsetRate = 3.0f;
constexpr float kSelectedOffset = 0.25f;
}  // namespace

// A 16:9 window gives 60; 4:3 works out at 80 and is held to 75; 21:9 works out at about 45.7 and
// is raised to 50. The aspect must not be zero.
float WorldMapCamera::FieldOfViewFor(float aspect) {
    return engine::math::Clamp(60.0f * 1.7777778f / aspect, 50.0f, 75.0f);
}

void WorldMapCamera::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Each axis samples the noise from its own start; with one shared seed all three would move in
    // step along a diagonal.
    _seed = {engine::Random::Value() * 5000.0f, engine::Random::Value() * 7000.0f, engine::Random::Value() * 13000.0f};
    _basePosition = GetTransform().Position();
    _baseRotation = GetTransform().Rotation();
    _currentPosition = _basePosition;
    _currentRotation = _baseRotation;
}

void WorldMapCamera::OnFirstFrame() {
    engine::Camera* camera = engine::Camera::Main();
    // A window of no height has no aspect to fit.
    if (!camera || engine::Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    camera->SetFieldOfView(FieldOfViewFor(aspect));
}

void WorldMapCamera::OnLateFrame() {
    engine::Vec3 targetPosition = _basePosition;
    engine::Quat targetRotation = _baseRotation;
    const WorldMap* map = WorldMap::Instance().TryGet();
    const WorldMapLocation* selected = map ? map->SelectedLocation() : nullptr;
    const Game::Location* location = selected ? selected->Location().TryGet() : nullptr;
    if (selected && location) {
        const engine::Vec3 focalPoint = selected->GetTransform().Position();
        const engine::Vec3 orbit = Framework::MathUtils::GetOrbitalPosition(focalPoint, location->CameraDistance,
                                                                           location->CameraAngle.x, location->CameraAngle.y);
        // The aim is fixed before the offset is added, so the offset shifts the marker away from
        // the centre of the view instead of turning the camera back to it. The offset lies in the
        // horizontal plane and turns with the orbit's heading.
        targetRotation = engine::Quat::LookAlong(focalPoint - orbit);
        const engine::Vec3 offset{location->CameraOffset.x, 0.0f, location->CameraOffset.y};
        targetPosition = orbit + engine::Quat::FromAxisAngle(engine::Vec3::Up(), location->CameraAngle.x) * offset;
    }
    _offsetMutiplier = Framework::MathUtils::Approach(_offsetMutiplier, selected ? kSelectedOffset : 1.0f, kOffsetRate);
    _currentPosition = Framework::MathUtils::Approach(_currentPosition, targetPosition, kMoveRate);
    _currentRotation = Framework::MathUtils::SlerpApproach(_currentRotation, targetRotation, kMoveRate);
    // Measured without the drift, so noise alone cannot make the camera look as if it were still
    // travelling.
    _distanceFromTarget = engine::Vec3::Distance(_currentPosition, targetPosition);

    const float time = engine::Time::Now() * _offsetSpeed;
    const float scale = _offsetAmount * _offsetMutiplier;
    const engine::Vec3 drift{Framework::Noise::GetPerlin(time + _seed.x) * scale,
                             Framework::Noise::GetPerlin(time + _seed.y) * scale,
                             Framework::Noise::GetPerlin(time + _seed.z) * scale};
    // The drift stays out of _currentPosition; stored there, it would feed into the next frame's
    // smoothing.
    GetTransform().SetPosition(_currentPosition + drift);
    GetTransform().SetRotation(_currentRotation);
}

ENGINE_DESCRIBE(WorldMapCamera) {
    ENGINE_FIELD(_offsetSpeed);
    ENGINE_FIELD(_offsetAmount);
}

}  // namespace Frontend
