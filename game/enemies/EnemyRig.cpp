#include "game/enemies/EnemyRig.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

namespace Game {

engine::Vec3 EnemyRig::GetCenterPosition() const { return GetTransform().Position(); }

engine::Animator* EnemyRig::GetAnimator() const {
    return Owner().FindInChildren<engine::Animator>(engine::Inactive::Include);
}

void EnemyRig::FireTrigger(const char* trigger) const {
    if (engine::Animator* animator = GetAnimator()) animator->FireTrigger(trigger);
}

ENGINE_DESCRIBE(HumanoidRig) { ENGINE_FIELD(_chest); }

}  // namespace Game
