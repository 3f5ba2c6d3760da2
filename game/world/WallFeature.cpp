#include "game/world/WallFeature.h"

namespace Game {

ENGINE_DESCRIBE(WallFeature) { ENGINE_FIELD(_collideWithPlayer); }

}  // namespace Game
