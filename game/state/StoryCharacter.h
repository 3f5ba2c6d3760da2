#pragma once
// The speakers of dialogue lines, with the name and colour of their name plate.
#include <string>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/math/Color.h"

namespace Game {

class StoryCharacter final : public Framework::ScriptableEnum {
    ENGINE_TYPE(StoryCharacter, Framework::ScriptableEnum, "Game.StoryCharacter");

public:
    std::string DialogueName;
    engine::Color Colour;

    static engine::Ref<StoryCharacter> ThePMan();
    static const std::vector<engine::Ref<StoryCharacter>>& AllStoryCharacters();
};

class StoryCharacterMask final : public Framework::ScriptableEnumMask<StoryCharacter> {
    ENGINE_TYPE(StoryCharacterMask, engine::NoBase, "Game.StoryCharacterMask");
};

}  // namespace Game
