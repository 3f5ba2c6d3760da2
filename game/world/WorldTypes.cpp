#include "game/world/WorldTypes.h"

#include "game/world/AutoClosingDoorBehaviour.h"
#include "game/world/BreakableProp.h"
#include "game/world/BurningBarrel.h"
#include "game/world/CeilingPipe.h"
#include "game/world/CullingManager.h"
#include "game/world/Door.h"
#include "game/world/DoorOcclusion.h"
#include "game/world/DoorValve.h"
#include "game/world/ExplodingBarrel.h"
#include "game/world/FloorTile.h"
#include "game/world/GameEndPhone.h"
#include "game/world/HingeHelper.h"
#include "game/world/LevelPortal.h"
#include "game/world/LightBehaviour.h"
#include "game/world/PhysicsObject.h"
#include "game/world/RoomManager.h"
#include "game/world/Toilet.h"
#include "game/world/Trigger.h"
#include "game/world/TriggerComponent.h"
#include "game/world/VendingMachine.h"
#include "game/world/Wall.h"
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
    engine::TypeOf<AutoClosingDoorBehaviour>();
    engine::TypeOf<DoorOcclusion>();
    engine::TypeOf<DoorValve>();
    engine::TypeOf<DoorMechanism_behavior>();
    engine::TypeOf<HingeHelper>();
    engine::TypeOf<StaticObject>();
    engine::TypeOf<RoofTile>();
    engine::TypeOf<Wall>();
    engine::TypeOf<ExplodingBarrel>();
    engine::TypeOf<PropaneTank>();
    engine::TypeOf<TriggerComponent>();
    engine::TypeOf<TriggerCondition>();
    engine::TypeOf<TriggerAction>();
    engine::TypeOf<Trigger>();
    engine::TypeOf<VendingMachine>();
    engine::TypeOf<Toilet>();
    engine::TypeOf<BreakableProp>();
    engine::TypeOf<GangPlanks>();
    engine::TypeOf<GameEndPhone>();
    engine::TypeOf<BurningBarrel>();
    engine::TypeOf<CeilingPipe>();
    ExplodingBarrel::ConnectSlots();
    WorldMaterial::ConnectSlots();
}

}  // namespace Game
