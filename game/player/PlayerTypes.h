#pragma once

namespace Game {

// Registers the player's types and fills the slots they serve.
void RegisterPlayerTypes();

}  // namespace Game
