/*
 * Runs through the enemies in list order, waking, killing and tilting each in turn. An enemy with
 * no health component stops the run with an exception, leaving the later ones untouched.
 */
#include "game/world/KillEnemiesAction.h"

#include "game/enemies/Enemy.h"
#include "game/player/Health.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"

namespace Game {

void KillEnemiesAction::Execute() {
    for (size_t i = 0; i < _enemies.size(); ++i) {
        Enemy& enemy = _enemies[i].Get();
        enemy.Owner().SetActive(true);
        // The search includes inactive children, so a health component on a part that is switched
        // off is still found.
        Health* health = enemy.Owner().FindInChildren<Health>(engine::Inactive::Include);
        if (!health) throw engine::MissingObject();
        health->Kill();
        const float x = engine::Random::Range(-kMaxTilt, kMaxTilt);
        const float z = engine::Random::Range(-kMaxTilt, kMaxTilt);
        enemy.GetTransform().Rotate(engine::Vec3{x, 0.0f, z}, engine::Space::Self);
    }
}

ENGINE_DESCRIBE(KillEnemiesAction) { ENGINE_FIELD(_enemies); }

}  // namespace Game
