/*
 * Sets its owner active or inactive once, on the first frame; a later change of the selected shoe
 * isn't followed.
 */
#include "game/world/ActivateObjectByShoeType.h"

#include "game/state/SaveSystem.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void ActivateObjectByShoeType::OnFirstFrame() {
    Owner().SetActive(SaveSystem::GetSelectedShoeType() == _shoeType);
}

ENGINE_DESCRIBE(ActivateObjectByShoeType) { ENGINE_FIELD(_shoeType); }

}  // namespace Game
