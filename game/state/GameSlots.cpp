/*
 * Holds the one program-wide slot table, created empty on first use.
 */
#include "game/state/GameSlots.h"

#include "game/state/IInputProvider.h"
#include "game/state/LevelStats.h"

namespace Game {

GameSlots& GameSlots::Get() noexcept {
    static GameSlots slots;
    return slots;
}

}  // namespace Game
