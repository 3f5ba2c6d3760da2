/*
 * Passes each hit on to the gameplay manager and ignores the damage details; without a manager the
 * hit is dropped.
 */
#include "game/world/Toilet.h"

#include "game/state/GameplayManager.h"

namespace Game {

void Toilet::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                           engine::Collider*) {
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnToiletBroken();
}

ENGINE_DESCRIBE(Toilet) { type.Implements<IDamagable>(); }

}  // namespace Game
