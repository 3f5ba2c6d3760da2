#pragma once
// Shows a tutorial prompt through the tutorial manager; nothing without one.
#include "game/world/TriggerComponent.h"

namespace Game {

class TutorialPrompt;

class ShowTutorialAction final : public TriggerAction {
    ENGINE_TYPE(ShowTutorialAction, TriggerAction, "Game.ShowTutorialAction");

public:
    ShowTutorialAction() = default;
    ShowTutorialAction(const ShowTutorialAction& other) : TriggerAction(other), _tutorial(other._tutorial) {}

    void Execute() override;
    // "Show Tutorial: " and the prompt's name; empty without a prompt.
    std::string GetDescription() const override;

    engine::Ref<TutorialPrompt> _tutorial;
};

}  // namespace Game
