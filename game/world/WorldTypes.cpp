#include "game/world/WorldTypes.h"

#include "game/world/ActivateDeactivateAction.h"
#include "game/world/ChangeSongAction.h"
#include "game/world/FadeCameraAction.h"
#include "game/world/KillEnemiesAction.h"
#include "game/world/LogDebugMessageAction.h"
#include "game/world/MultiCondition.h"
#include "game/world/PlaySoundAction.h"
#include "game/world/ReturnCameraToPlayerPositionAction.h"
#include "game/world/SetCameraPositionAction.h"
#include "game/world/SetPlayerControlModeAction.h"
#include "game/world/SetPlayerPositionAction.h"
#include "game/world/SetSnakeTargetAction.h"
#include "game/world/ShowDialogueAction.h"
#include "game/world/ShowTutorialAction.h"
#include "game/world/AnsweringMachine.h"
#include "game/world/AreaTrigger.h"
#include "game/world/Door.h"
#include "game/world/EveryFrameTrigger.h"
#include "game/world/FollowOnTrigger.h"
#include "game/world/ExplodingBarrel.h"
#include "game/world/LightBehaviour.h"
#include "game/world/ObjectKickedTrigger.h"
#include "game/world/OnStartTrigger.h"
#include "game/world/PhysicsObject.h"
#include "game/world/Wall.h"
#include "game/world/Trigger.h"
#include "game/world/TriggerComponent.h"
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
    engine::TypeOf<StaticObject>();
    engine::TypeOf<RoofTile>();
    engine::TypeOf<Wall>();
    engine::TypeOf<ExplodingBarrel>();
    engine::TypeOf<PropaneTank>();
    engine::TypeOf<TriggerComponent>();
    engine::TypeOf<GizmoImportance>();
    engine::TypeOf<TriggerGizmoVisibility>();
    engine::TypeOf<TriggerCondition>();
    engine::TypeOf<TriggerAction>();
    engine::TypeOf<Trigger>();
    engine::TypeOf<AreaTrigger>();
    engine::TypeOf<EveryFrameTrigger>();
    engine::TypeOf<OnStartTrigger>();
    engine::TypeOf<ObjectKickedTrigger>();
    engine::TypeOf<FollowOnTrigger>();
    engine::TypeOf<AnsweringMachine>();
    engine::TypeOf<ActivateDeactivateAction>();
    engine::TypeOf<ChangeSongAction>();
    engine::TypeOf<FadeCameraAction>();
    engine::TypeOf<KillEnemiesAction>();
    engine::TypeOf<LogDebugMessageAction>();
    engine::TypeOf<MultiCondition>();
    engine::TypeOf<PlaySoundAction>();
    engine::TypeOf<ReturnCameraToPlayerPositionAction>();
    engine::TypeOf<SetCameraPositionAction>();
    engine::TypeOf<SetPlayerControlModeAction>();
    engine::TypeOf<SetPlayerPositionAction>();
    engine::TypeOf<SetSnakeTargetAction>();
    engine::TypeOf<ShowDialogueAction>();
    engine::TypeOf<ShowTutorialAction>();
}

}  // namespace Game
