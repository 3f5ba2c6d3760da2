/*
 * Defines the one named speaker, gathers the speakers into a list, and describes the fields of the
 * type and its mask.
 */
#include "game/state/StoryCharacter.h"

#include "game/state/NamedValue.h"

namespace Game {

GAME_NAMED_VALUE(StoryCharacter, ThePMan, "The P Man")

GAME_ALL_VALUES(StoryCharacter, AllStoryCharacters)

ENGINE_DESCRIBE(StoryCharacter) {
    ENGINE_FIELD(DialogueName);
    ENGINE_FIELD(Colour);
}
ENGINE_DESCRIBE(StoryCharacterMask) { StoryCharacterMask::DescribeMaskFields(type); }

}  // namespace Game
