#include "game/enemies/EnemyAim.h"

#include "platform/scene/Transform.h"

namespace Game {

engine::Vec3 EnemyAim::FireDirection() const {
    return _fireDirection.SqrLength() > 0.0f ? _fireDirection.Normalized() : GetTransform().Forward();
}

ENGINE_DESCRIBE(EnemyAim) {
    ENGINE_FIELD(_fireDirection);
    ENGINE_FIELD(_accuracyConeAngle);
}

}  // namespace Game
