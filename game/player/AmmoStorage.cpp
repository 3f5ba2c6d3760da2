/*
 * Counts a weapon's ammunition down from its starting amount, and moves the tutorial on from the
 * shooting prompt to the throwing prompt when a use leaves nothing.
 */
#include "game/player/AmmoStorage.h"

#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "game/state/TutorialPrompt.h"

namespace Game {

void AmmoStorage::OnCreate() { _currentAmmo = _startingAmmo; }

bool AmmoStorage::HasSomeAmmo() const noexcept { return _currentAmmo > 0 || Cheats::InfiniteAmmo; }

void AmmoStorage::ConsumeAmmo() {
    if (!Cheats::InfiniteAmmo) --_currentAmmo;
    if (HasSomeAmmo()) return;
    const ServiceSlots& slots = ServiceSlots::Get();
    // The slots can be empty, so both are tested before either one is called.
    if (slots.hasShownTutorial && slots.showTutorial && slots.hasShownTutorial(TutorialPrompt::Shooting()))
        slots.showTutorial(TutorialPrompt::Throwing());
}

void AmmoStorage::AddAmmo(int32_t amount) { _currentAmmo += amount; }

ENGINE_DESCRIBE(AmmoStorage) { ENGINE_FIELD_ALIAS(_startingAmmo, "_maxAmmo"); }

}  // namespace Game
