#include "game/player/ProjectileTrail.h"

namespace Game {

void ProjectileTrail::SetupTrail(const engine::Vec3& startPoint, const engine::Vec3& endPoint) {
    _start = startPoint;
    _end = endPoint;
}

ENGINE_DESCRIBE(ProjectileTrail) { ENGINE_FIELD(maxDistance); }

}  // namespace Game
