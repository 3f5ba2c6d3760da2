/*
 * Switches two lists of objects on and off, and builds a readable summary from the same lists.
 */
#include "game/world/ActivateDeactivateAction.h"

#include "framework/data/CollectionExtensions.h"

namespace Game {

void ActivateDeactivateAction::Execute() {
    // The size is read on each pass and no iterator is held, so the loop itself survives a list
    // that changes during SetActive.
    for (size_t i = 0; i < _activateObjects.size(); ++i) _activateObjects[i].Get().SetActive(true);
    for (size_t i = 0; i < _deactivateObjects.size(); ++i) _deactivateObjects[i].Get().SetActive(false);
}

std::string ActivateDeactivateAction::GetDescription() const {
    using Framework::CollectionExtensions::GetElementNamesAsString;
    std::string out;
    if (!_activateObjects.empty()) out = Prefixed("Activate: ", GetElementNamesAsString(_activateObjects));
    if (!_deactivateObjects.empty()) {
        // The line break is added only when an activate part stands before it.
        if (!out.empty()) out += "\n";
        out += Prefixed("Deactivate: ", GetElementNamesAsString(_deactivateObjects));
    }
    return out;
}

ENGINE_DESCRIBE(ActivateDeactivateAction) {
    ENGINE_FIELD(_activateObjects);
    ENGINE_FIELD(_deactivateObjects);
}

}  // namespace Game
