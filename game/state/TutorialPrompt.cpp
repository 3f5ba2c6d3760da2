/*
 * Defines the four prompts and their list, and describes the fields of the type and its mask.
 */
#include "game/state/TutorialPrompt.h"

#include "game/state/NamedValue.h"

namespace Game {

// Each entry pairs an accessor declared in the header with its name text.
GAME_NAMED_VALUE(TutorialPrompt, Drinking, "Drinking")
GAME_NAMED_VALUE(TutorialPrompt, Kicking, "Kicking")
GAME_NAMED_VALUE(TutorialPrompt, Shooting, "Shooting")
GAME_NAMED_VALUE(TutorialPrompt, Throwing, "Throwing")
GAME_ALL_VALUES(TutorialPrompt, AllTutorialPrompts)

ENGINE_DESCRIBE(TutorialPrompt) {
    ENGINE_FIELD(Text);
    ENGINE_FIELD(ShowEveryTime);
    ENGINE_FIELD(PlaySound);
}
ENGINE_DESCRIBE(TutorialPromptMask) { TutorialPromptMask::DescribeMaskFields(type); }

}  // namespace Game
