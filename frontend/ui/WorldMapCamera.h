#pragma once
// The world map's camera: drifts over the city on Perlin noise around its base pose and, with
// a location selected, flies to an orbit around that location's marker, drifting less.
#include "framework/engine/Singleton.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Frontend {

class WorldMapCamera final : public Framework::SingletonBehaviour<WorldMapCamera> {
    ENGINE_TYPE(WorldMapCamera, engine::Behaviour, "Game.WorldMapCamera");

public:
    WorldMapCamera() = default;
    WorldMapCamera(const WorldMapCamera&) = default;

    float DistanceFromTarget() const noexcept { return _distanceFromTarget; }
    float OffsetMultiplier() const noexcept { return _offsetMutiplier; }
    const engine::Vec3& CurrentPosition() const noexcept { return _currentPosition; }
    // The field of view that keeps a 60 degree view at 16:9: 60 × 16/9 ÷ aspect, in 50..75.
    static float FieldOfViewFor(float aspect);

    float _offsetSpeed = 0.0f;
    float _offsetAmount = 0.0f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    engine::Vec3 _basePosition;
    engine::Quat _baseRotation = engine::Quat::Identity();
    engine::Vec3 _currentPosition;
    engine::Quat _currentRotation = engine::Quat::Identity();
    float _distanceFromTarget = 0.0f;
    engine::Vec3 _seed;
    float _offsetMutiplier = 1.0f;
};

}  // namespace Frontend
