/*
 * Gathers the interactables below its object once at creation, then forwards each interaction to
 * them after dealing with the tutorial prompt.
 */
#include "game/player/Interactable.h"

#include "game/player/IDamagable.h"
#include "game/player/ServiceSlots.h"
#include "game/state/TutorialPrompt.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void Interactable::OnCreate() {
    _interactables.clear();
    for (IInteractable* interactable : Owner().FindAllInChildren<IInteractable>())
        _interactables.emplace_back(dynamic_cast<engine::Component*>(interactable));
}

void Interactable::Interact() {
    const ServiceSlots& slots = ServiceSlots::Get();
    // Both slots are tested before being called, so an unfilled slot only skips the dismissal.
    if (_interactionTutorial && slots.currentTutorial && slots.dismissPrompt &&
        slots.currentTutorial() == _interactionTutorial)
        slots.dismissPrompt(_interactionTutorial);
    for (size_t i = 0; i < _interactables.size(); ++i) {
        // Casting a null pointer gives null, so an empty entry is passed over.
        if (auto* interactable = dynamic_cast<IInteractable*>(_interactables[i].TryGet())) interactable->OnInteraction();
    }
}

ENGINE_DESCRIBE(Interactable) { ENGINE_FIELD(_interactionTutorial); }

}  // namespace Game
