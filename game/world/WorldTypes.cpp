/*
 * Names the level-world types one after another to engine::TypeOf inside a single function, and
 * connects the slots of two of them on the way. The results of TypeOf are discarded, so the calls
 * are made for their effect alone. The function takes no input and keeps no state of its own; the
 * order of the statements is the order of registration. Each template argument must be declared by
 * one of the headers included here, which is why this file depends on so many of them.
 */
#include "game/world/WorldTypes.h"

#include "game/world/ActivateDeactivateAction.h"
#include "game/world/ActivateObjectByShoeType.h"
#include "game/world/AirconBladeRotation.h"
#include "game/world/AlwaysFaceCamera.h"
#include "game/world/AnsweringMachine.h"
#include "game/world/AreaTrigger.h"
#include "game/world/AudioSynch.h"
#include "game/world/AutoClosingDoorBehaviour.h"
#include "game/world/BreakableProp.h"
#include "game/world/BurningBarrel.h"
#include "game/world/CeilingPipe.h"
#include "game/world/ChangeSongAction.h"
#include "game/world/CullingManager.h"
#include "game/world/DecalBrush.h"
#include "game/world/DestroyAfter.h"
#include "game/world/Door.h"
#include "game/world/DoorOcclusion.h"
#include "game/world/DoorValve.h"
#include "game/world/EditableMaterialRenderer.h"
#include "game/world/EveryFrameTrigger.h"
#include "game/world/ExplodingBarrel.h"
#include "game/world/FadeCameraAction.h"
#include "game/world/FlickeringLights.h"
#include "game/world/FloorTile.h"
#include "game/world/FollowOnTrigger.h"
#include "game/world/GameEndPhone.h"
#include "game/world/GradientFog.h"
#include "game/world/HangingWire.h"
#include "game/world/HingeHelper.h"
#include "game/world/InfiniteRoad.h"
#include "game/world/KillEnemiesAction.h"
#include "game/world/LampSwinger.h"
#include "game/world/LevelPortal.h"
#include "game/world/LightBehaviour.h"
#include "game/world/LogDebugMessageAction.h"
#include "game/world/MultiCondition.h"
#include "game/world/ObjectKickedTrigger.h"
#include "game/world/OnStartTrigger.h"
#include "game/world/PhysicsObject.h"
#include "game/world/PlaySoundAction.h"
#include "game/world/PlaySoundOnClick.h"
#include "game/world/RandomizeSceneObject.h"
#include "game/world/ReturnCameraToPlayerPositionAction.h"
#include "game/world/RoomManager.h"
#include "game/world/ScaleCurve.h"
#include "game/world/ScreenBlurRefraction.h"
#include "game/world/SetCameraPositionAction.h"
#include "game/world/SetPlayerControlModeAction.h"
#include "game/world/SetPlayerPositionAction.h"
#include "game/world/SetSnakeTargetAction.h"
#include "game/world/ShowDialogueAction.h"
#include "game/world/ShowTutorialAction.h"
#include "game/world/SnapToGrid.h"
#include "game/world/Toilet.h"
#include "game/world/Trigger.h"
#include "game/world/TriggerComponent.h"
#include "game/world/VendingMachine.h"
#include "game/world/Wall.h"
#include "game/world/WallFeature.h"
#include "game/world/WooferBounce.h"
#include "game/world/WorbleEffect.h"
#include "game/world/WorldMaterial.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldSurface.h"

namespace Game {

// Nothing here discovers types by itself: a new world type needs its header included above and a
// line of its own in this list. There is no guard against a repeated call, which would run the
// TypeOf lines and both ConnectSlots calls again.
void RegisterWorldTypes() {
    engine::TypeOf<LightBehaviour>();
    engine::TypeOf<WorldObject>();
    engine::TypeOf<PhysicsObject>();
    engine::TypeOf<WallFeature>();
    engine::TypeOf<WorldMaterial>();
    // This is the base class of RoofTile, which follows further down, so the base is named before
    // the derived type. Keep that order when moving lines.
    engine::TypeOf<WorldSurface>();
    engine::TypeOf<Door>();
    // DoorFrame and DoorLock have no include of their own name above. Their declarations arrive
    // through other headers in the list, so an include that seems to serve a single type may be
    // carrying several; check this function before removing one.
    engine::TypeOf<DoorFrame>();
    engine::TypeOf<DoorLock>();
    engine::TypeOf<BakedRoomData>();
    engine::TypeOf<FloorTile>();
    engine::TypeOf<RoomManager>();
    engine::TypeOf<CullingManager>();
    engine::TypeOf<CullingDistance>();
    engine::TypeOf<ICullable>();
    engine::TypeOf<LevelPortal>();
    engine::TypeOf<AutoClosingDoorBehaviour>();
    engine::TypeOf<DoorOcclusion>();
    engine::TypeOf<DoorValve>();
    engine::TypeOf<DoorMechanism_behavior>();
    engine::TypeOf<HingeHelper>();
    engine::TypeOf<StaticObject>();
    // RoofTile adds no members to WorldSurface, but it is a separate type with its own name,
    // "Game.RoofTile". The line for WorldSurface does not name it, so it needs this one.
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
    engine::TypeOf<VendingMachine>();
    engine::TypeOf<Toilet>();
    engine::TypeOf<BreakableProp>();
    engine::TypeOf<GangPlanks>();
    engine::TypeOf<GameEndPhone>();
    engine::TypeOf<BurningBarrel>();
    engine::TypeOf<CeilingPipe>();
    // Both calls are static, so no barrel or material object has to exist yet. They come after the
    // TypeOf lines of their own classes, WorldMaterial near the top and ExplodingBarrel some lines
    // above. The types listed below this point have not yet been named by this function when the
    // slots are connected, so a slot that came to depend on one of them would need that line moved
    // up.
    ExplodingBarrel::ConnectSlots();
    WorldMaterial::ConnectSlots();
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
    engine::TypeOf<ActivateObjectByShoeType>();
    engine::TypeOf<AirconBladeRotation>();
    engine::TypeOf<AllPropsSpawner>();
    engine::TypeOf<AlwaysFaceCamera>();
    engine::TypeOf<AlwaysFaceDirection>();
    engine::TypeOf<AudioSpectrum>();
    engine::TypeOf<AudioSynch>();
    engine::TypeOf<AudioSynchColor>();
    engine::TypeOf<AudioSynchScaler>();
    engine::TypeOf<CorniceBrush>();
    engine::TypeOf<DecalBrush>();
    engine::TypeOf<DestroyAfter>();
    engine::TypeOf<EditableMaterialRenderer>();
    engine::TypeOf<EditorProp>();
    engine::TypeOf<FaceCameraYAxis>();
    engine::TypeOf<FadeLightWithCurve>();
    engine::TypeOf<FlickeringLights>();
    engine::TypeOf<GradientFog>();
    engine::TypeOf<HangingWire>();
    engine::TypeOf<InfiniteRoad>();
    engine::TypeOf<LampSwinger>();
    engine::TypeOf<PlaySoundOnClick>();
    engine::TypeOf<RandomizeRotation>();
    engine::TypeOf<RandomizeSceneObject>();
    engine::TypeOf<ScaleCurve>();
    engine::TypeOf<ScreenBlurRefraction>();
    engine::TypeOf<SnapConnector>();
    engine::TypeOf<SnapToGrid>();
    engine::TypeOf<WeightedRandomizeSceneObject>();
    engine::TypeOf<WooferBounce>();
    engine::TypeOf<WorbleEffect>();
    // Like several names above, this one has no include of its own and comes in through another
    // header.
    engine::TypeOf<VerticalWallSnapMode>();
}

}  // namespace Game
