/*
 * Writes the level's ambient colour to the engine's global render settings and describes the
 * fields stored with the scene. The settings are global, so they hold until other code sets them.
 */
#include "game/state/LevelManager.h"

#include <limits>

#include "game/world/LevelPortal.h"
#include "platform/render/Light.h"

namespace Game {

void LevelManager::ApplyLightingSettings() const {
    engine::RenderSettings::ambientMode = engine::AmbientMode::Flat;
    engine::Color ambient = _ambientColour;
    // Only the copy becomes opaque; the stored colour keeps its alpha.
    ambient.a = 1.0f;
    engine::RenderSettings::ambientLight = ambient;
    engine::RenderSettings::fog = false;
}

ENGINE_DESCRIBE(LevelManager) {
    ENGINE_FIELD(_ambientColour);
    ENGINE_FIELD(_nearFogColour);
    ENGINE_FIELD(_farFogColour);
    ENGINE_FIELD(_fogDensity).Range(0.0f, std::numeric_limits<float>::infinity());
    ENGINE_FIELD(_fogDistance).Range(0.0f, 1.0f);
    ENGINE_FIELD(_bloodColour);
    ENGINE_FIELD(_song);
    ENGINE_FIELD(_startingWeaponTemplate);
    ENGINE_FIELD(_bakedRoomData);
    ENGINE_FIELD(_entrance);
    ENGINE_FIELD(_exit);
}

}  // namespace Game
