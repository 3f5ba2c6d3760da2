/*
 * Runs the base frame step even behind the pause menu; an unset slot counts as not showing.
 */
#include "game/world/EveryFrameTrigger.h"

#include "game/player/ServiceSlots.h"

namespace Game {

void EveryFrameTrigger::OnFrame() {
    Trigger::OnFrame();
    const auto& isPauseMenuShowing = ServiceSlots::Get().isPauseMenuShowing;
    if (isPauseMenuShowing && isPauseMenuShowing()) return;
    TryTrigger();
}

}  // namespace Game
