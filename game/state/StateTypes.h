#pragma once

namespace Game {

// Registers the game-state types and keeps their start-up hooks linked.
void RegisterStateTypes();

}  // namespace Game
