/*
 * Holds the one slot table that all callers share.
 */
#include "game/player/ServiceSlots.h"

namespace Game {

ServiceSlots& ServiceSlots::Get() noexcept {
    static ServiceSlots slots;
    return slots;
}

}  // namespace Game
