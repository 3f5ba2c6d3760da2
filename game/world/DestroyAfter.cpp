/*
 * Counts down every frame and destroys the whole owner at zero, so an unset time ends it on its
 * first frame.
 */
#include "game/world/DestroyAfter.h"

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void DestroyAfter::OnFrame() {
    _time -= engine::Time::Step();
    if (_time <= 0.0f) engine::Destroy(&Owner());
}

ENGINE_DESCRIBE(DestroyAfter) { ENGINE_FIELD(_time); }

}  // namespace Game
