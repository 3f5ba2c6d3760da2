#include "game/state/Cheats.h"

#include "platform/core/Reset.h"

namespace Game {

void Cheats::ResetFlags() noexcept {
    GodMode = false;
    InfiniteAmmo = false;
    NoMusic = false;
    NoUI = false;
    StaticEnemies = false;
    PassiveEnemies = false;
    UnlockAllLevels = false;
    UnlockAllShoes = false;
}

namespace {
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { Cheats::ResetFlags(); });
}  // namespace

}  // namespace Game
