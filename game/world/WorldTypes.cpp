#include "game/world/WorldTypes.h"

#include "game/world/ActivateObjectByShoeType.h"
#include "game/world/AirconBladeRotation.h"
#include "game/world/AlwaysFaceCamera.h"
#include "game/world/AudioSynch.h"
#include "game/world/DecalBrush.h"
#include "game/world/DestroyAfter.h"
#include "game/world/Door.h"
#include "game/world/EditableMaterialRenderer.h"
#include "game/world/FlickeringLights.h"
#include "game/world/GradientFog.h"
#include "game/world/HangingWire.h"
#include "game/world/InfiniteRoad.h"
#include "game/world/LampSwinger.h"
#include "game/world/LightBehaviour.h"
#include "game/world/PhysicsObject.h"
#include "game/world/PlaySoundOnClick.h"
#include "game/world/RandomizeSceneObject.h"
#include "game/world/ScaleCurve.h"
#include "game/world/ScreenBlurRefraction.h"
#include "game/world/SnapToGrid.h"
#include "game/world/WallFeature.h"
#include "game/world/WooferBounce.h"
#include "game/world/WorbleEffect.h"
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
    engine::TypeOf<VerticalWallSnapMode>();
}

}  // namespace Game
