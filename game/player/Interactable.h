#pragma once
// Makes a level object a target of the player's interaction and passes the interaction to
// every IInteractable on the object and its children.
#include <vector>

#include "platform/scene/SceneTypes.h"

namespace Game {

class TutorialPrompt;

class Interactable final : public engine::Behaviour {
    ENGINE_TYPE(Interactable, engine::Behaviour, "Game.Interactable");

public:
    const engine::Ref<TutorialPrompt>& InteractionTutorial() const noexcept { return _interactionTutorial; }

    // Dismisses its prompt when it is the one shown, then tells every gathered interactable,
    // in gathered order.
    void Interact();

    engine::Ref<TutorialPrompt> _interactionTutorial;

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Component>> _interactables;
};

}  // namespace Game
