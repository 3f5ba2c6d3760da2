#include "game/world/LightBehaviour.h"

#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace Game {

engine::Light* LightBehaviour::GetLight() const { return Owner().Get<engine::Light>(); }

}  // namespace Game
