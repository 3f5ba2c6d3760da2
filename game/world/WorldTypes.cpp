#include "game/world/WorldTypes.h"

#include "game/world/CullingManager.h"
#include "game/world/Door.h"
#include "game/world/FloorTile.h"
#include "game/world/LevelPortal.h"
#include "game/world/LightBehaviour.h"
#include "game/world/PhysicsObject.h"
#include "game/world/RoomManager.h"
#include "game/world/WallFeature.h"
#include "game/world/WorldMaterial.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldSurface.h"

namespace Game {

void RegisterWorldTypes() {
    engine::TypeOf<LightBehaviour>();
    engine::TypeOf<WorldObject>();
    engine::TypeOf<PhysicsObject>();
    engine::TypeOf<WallFeature>();
    engine::TypeOf<WorldMaterial>();
    engine::TypeOf<WorldSurface>();
    engine::TypeOf<Door>();
    engine::TypeOf<DoorFrame>();
    engine::TypeOf<DoorLock>();
    engine::TypeOf<BakedRoomData>();
    engine::TypeOf<FloorTile>();
    engine::TypeOf<RoomManager>();
    engine::TypeOf<CullingManager>();
    engine::TypeOf<LevelPortal>();
}

}  // namespace Game
