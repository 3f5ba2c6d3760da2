/*
 * Reports every drawing mode as inactive and looks up the family's well-known values by asset
 * name.
 */
#include "game/state/SceneViewCameraMode.h"

#include "game/state/NamedValue.h"

namespace Game {

bool SceneViewCameraMode::IsActive() const { return false; }

// Each lookup is cached until the asset store changes; a missing name raises an error on use.
GAME_NAMED_VALUE(SceneViewCameraMode, LightOverlap, "Light Overlap")
GAME_NAMED_VALUE(SceneViewCameraMode, RoomDebug, "Room Debug")
GAME_ALL_VALUES(SceneViewCameraMode, AllSceneViewCameraModes)

ENGINE_DESCRIBE(SceneViewCameraMode) {
    ENGINE_FIELD(Section);
    ENGINE_FIELD(Shader);
    ENGINE_FIELD(ReplacementTag);
}
ENGINE_DESCRIBE(SceneViewCameraModeMask) { SceneViewCameraModeMask::DescribeMaskFields(type); }

}  // namespace Game
