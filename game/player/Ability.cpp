#include "game/player/Ability.h"

namespace Game {

ENGINE_DESCRIBE(ShortAbility) { ENGINE_FIELD(_height); }
ENGINE_DESCRIBE(LowGravityAbility) {
    ENGINE_FIELD(_playerGravityMultiplier);
    ENGINE_FIELD(_jumpMultiplier);
    ENGINE_FIELD(_gravityMultiplier);
}

}  // namespace Game
