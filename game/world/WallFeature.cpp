/*
 * Describes the snap modes and player-collision flag as the type's fields.
 */
#include "game/world/WallFeature.h"

namespace Game {

ENGINE_DESCRIBE(WallFeature) {
    ENGINE_FIELD(_lateralSnapMode);
    ENGINE_FIELD(_verticalSnapMode);
    ENGINE_FIELD(_collideWithPlayer);
}

}  // namespace Game
