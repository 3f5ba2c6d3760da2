#include "game/world/WorldTypes.h"

#include "game/world/LightBehaviour.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WallFeature.h"
#include "game/world/WorldObject.h"

namespace Game {

void RegisterWorldTypes() {
    engine::TypeOf<LightBehaviour>();
    engine::TypeOf<WorldObject>();
    engine::TypeOf<PhysicsObject>();
    engine::TypeOf<WallFeature>();
}

}  // namespace Game
