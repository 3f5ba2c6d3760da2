/*
 * Declares a prompt type with a text and two flags, one static accessor per prompt and a list of
 * them, plus a mask type over those prompts.
 */
#pragma once
// The tutorial prompts: named texts that the tutorial manager shows and dismisses.
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"

namespace Game {

class TutorialPrompt final : public Framework::ScriptableEnum {
    ENGINE_TYPE(TutorialPrompt, Framework::ScriptableEnum, "Game.TutorialPrompt");

public:
    std::string Text;
    bool ShowEveryTime = false;
    bool PlaySound = true;

    // A new prompt needs an accessor here and a matching named-value entry in the source file.
    static engine::Ref<TutorialPrompt> Drinking();
    static engine::Ref<TutorialPrompt> Kicking();
    static engine::Ref<TutorialPrompt> Shooting();
    static engine::Ref<TutorialPrompt> Throwing();
    static const std::vector<engine::Ref<TutorialPrompt>>& AllTutorialPrompts();
};

class TutorialPromptMask final : public Framework::ScriptableEnumMask<TutorialPrompt> {
    ENGINE_TYPE(TutorialPromptMask, engine::NoBase, "Game.TutorialPromptMask");
};

}  // namespace Game
