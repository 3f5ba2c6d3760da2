#include "game/world/PhysicsObject.h"

#include "game/player/Damage.h"

namespace Game {

ENGINE_DESCRIBE(PhysicsObject) {
    ENGINE_FIELD(_damageType);
    ENGINE_FIELD(_kickForceMultiplier);
    ENGINE_FIELD(ShootForceMultiplier);
}

}  // namespace Game
