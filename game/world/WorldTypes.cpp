#include "game/world/WorldTypes.h"

#include "game/world/PhysicsObject.h"
#include "game/world/WallFeature.h"

namespace Game {

void RegisterWorldTypes() {
    engine::TypeOf<PhysicsObject>();
    engine::TypeOf<WallFeature>();
}

}  // namespace Game
