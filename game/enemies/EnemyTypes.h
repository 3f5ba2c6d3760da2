#pragma once

namespace Game {

// Registers the enemy types.
void RegisterEnemyTypes();

}  // namespace Game
