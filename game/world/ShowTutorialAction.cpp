/*
 * Hands the prompt reference to a callback looked up in the service slots at the moment the action
 * runs; with the slot empty, nothing happens.
 */
#include "game/world/ShowTutorialAction.h"

#include "game/player/ServiceSlots.h"
#include "game/state/TutorialPrompt.h"

namespace Game {

void ShowTutorialAction::Execute() {
    if (const auto& showTutorial = ServiceSlots::Get().showTutorial) showTutorial(_tutorial);
}

std::string ShowTutorialAction::GetDescription() const {
    const TutorialPrompt* prompt = _tutorial.TryGet();
    return prompt ? Prefixed("Show Tutorial: ", prompt->Name()) : std::string();
}

ENGINE_DESCRIBE(ShowTutorialAction) { ENGINE_FIELD(_tutorial); }

}  // namespace Game
