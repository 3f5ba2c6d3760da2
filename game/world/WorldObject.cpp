#include "game/world/WorldObject.h"

namespace Game {

void WorldObject::OnKicked(const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&, engine::Collider*) {}

}  // namespace Game
