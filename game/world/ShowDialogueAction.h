#pragma once
// Shows a dialogue line with its speaker through the HUD; nothing without a HUD.
#include "game/world/TriggerComponent.h"

namespace Game {

class StoryCharacter;

class ShowDialogueAction final : public TriggerAction {
    ENGINE_TYPE(ShowDialogueAction, TriggerAction, "Game.ShowDialogueAction");

public:
    static constexpr size_t kDescriptionLength = 30;

    ShowDialogueAction() = default;
    ShowDialogueAction(const ShowDialogueAction& other)
        : TriggerAction(other), _character(other._character), _text(other._text) {}

    void Execute() override;
    // The speaker's name, ": " and the shortened text; the shortened text alone without one.
    std::string GetDescription() const override;
    // The first 30 characters and "..." for a longer text; the text itself otherwise.
    static std::string GetTruncatedText(std::string_view text);

    engine::Ref<StoryCharacter> _character;
    std::string _text;
};

}  // namespace Game
