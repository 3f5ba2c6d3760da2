/*
 * Sets off the door's blast in the ability's name and then asks the scene's effects manager for
 * the default visuals.
 */
#include "game/player/ExplodingDoorAbility.h"

#include "game/player/EffectsManager.h"
#include "platform/core/Log.h"

namespace Game {

void ExplodingDoorAbility::CreateExplosion(const engine::Vec3& position) {
    // The harm comes first and does not depend on the effects manager; without one, only the sound
    // and visuals are lost.
    _explosion.Explode(position, this, kPlayerDamage, kEnemyDamage);
    if (EffectsManager* effects = EffectsManager::FindInstance().TryGet())
        effects->CreateExplosionEffect(position);
    else
        engine::Log::Once("exploding-door-effects", engine::LogLevel::Error, "Exploding door without an effects manager",
                          this);
}

ENGINE_DESCRIBE(ExplodingDoorAbility) { ENGINE_FIELD(_explosion); }

}  // namespace Game
