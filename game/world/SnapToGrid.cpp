/*
 * Rounds an object's place and footprint in x and z, while y comes from two fields; in the default
 * rounding mode 2.5 goes to 2 and 3.5 to 4.
 */
#include "game/world/SnapToGrid.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace Game {

void SnapToGrid::Snap() {
    if (!snapToGrid) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 p = t.Position();
    t.SetPosition({std::nearbyint(p.x), _height, std::nearbyint(p.z)});
    const engine::Vec3 s = t.LocalScale();
    t.SetLocalScale({std::nearbyint(s.x), _yScale, std::nearbyint(s.z)});
}

ENGINE_DESCRIBE(SnapToGrid) {
    ENGINE_FIELD(_height);
    ENGINE_FIELD(_yScale);
    ENGINE_FIELD(_xOffset);
    ENGINE_FIELD(snapToGrid);
}

}  // namespace Game
