/*
 * The check runs whenever the component is enabled and sets the object's state both ways, so
 * outside that scene it is switched on again.
 */
#include "frontend/port/isMeleeLevel.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void isMeleeLevel::OnEnabled() {
    engine::Log::Info(">>>>>>>>>>>herr?????e");
    if (video) video->SetActive(engine::SceneManager::ActiveScene().Name() != "Melee Level");
}

ENGINE_DESCRIBE(isMeleeLevel) { ENGINE_FIELD(video); }

}  // namespace Frontend
