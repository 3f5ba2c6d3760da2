#pragma once

namespace Game {

// Registers every game type, so that data files find them by name.
void RegisterTypes();

}  // namespace Game
