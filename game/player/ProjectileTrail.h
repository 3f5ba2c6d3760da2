#pragma once
// The streak an enemy's bullet leaves from the muzzle to its last hit.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class ProjectileTrail final : public engine::Behaviour {
    ENGINE_TYPE(ProjectileTrail, engine::Behaviour, "Game.ProjectileTrail");

public:
    void SetupTrail(const engine::Vec3& startPoint, const engine::Vec3& endPoint);
    engine::Vec3 StartPoint() const noexcept { return _start; }
    engine::Vec3 EndPoint() const noexcept { return _end; }

    float maxDistance = 100.0f;

private:
    engine::Vec3 _start;
    engine::Vec3 _end;
};

}  // namespace Game
