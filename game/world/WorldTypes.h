#pragma once

namespace Game {

// Registers the level-world types.
void RegisterWorldTypes();

}  // namespace Game
