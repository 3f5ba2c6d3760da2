/*
 * Holds the program's one slot table, built at first use.
 */
#include "game/player/PlayerSlots.h"

namespace Game {

PlayerSlots& PlayerSlots::Get() noexcept {
    static PlayerSlots slots;
    return slots;
}

}  // namespace Game
