/*
 * Hands the chosen mode, duration and delay to the fade-screen slot, skipping the call while that
 * slot is empty; the description reads the mode's name from reflection.
 */
#include "game/world/FadeCameraAction.h"

#include "game/player/ServiceSlots.h"

namespace Game {

void FadeCameraAction::Execute() {
    if (const auto& fadeScreen = ServiceSlots::Get().fadeScreen) fadeScreen(_fade, _duration, _fadeDelay);
}

std::string FadeCameraAction::GetDescription() const {
    return Prefixed("Set Camera Fade: ", engine::TypeOf<FadeMode>().Enum()->NameOf(static_cast<int32_t>(_fade)));
}

ENGINE_DESCRIBE(FadeCameraAction) {
    ENGINE_FIELD(_fade);
    ENGINE_FIELD(_duration);
    ENGINE_FIELD(_fadeDelay);
}

}  // namespace Game
