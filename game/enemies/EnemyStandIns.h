#pragma once
// Calls on the rig, the movement and the world materials that the enemy and its states make,
// in one place until those parts offer them; each does the least safe thing meanwhile.
#include <vector>

#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyRig.h"
#include "platform/anim/Animator.h"
#include "platform/math/Vec.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class Damage;
class WorldMaterial;

namespace standin {

inline bool CanBeInterruptedNow(const EnemyRig&) { return true; }
inline bool IsCorpseMoving(const EnemyRig&) { return false; }
inline void Die(EnemyRig&) {}
inline std::vector<engine::Rigidbody*> Bodies(const EnemyRig& rig) {
    return rig.Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include);
}
inline void SetAnimatorBool(const EnemyRig& rig, const char* name, bool value) {
    if (engine::Animator* animator = rig.GetAnimator()) animator->SetParam(std::string_view(name), value);
}
inline void SetDancing(EnemyRig&, bool) {}
inline void SetTaunting(HumanoidRig&, bool) {}
inline void SetDrowning(HumanoidRig&, bool) {}
// Rig roles: none yet answers.
inline bool TryStunRig(EnemyRig&, const Damage&) { return false; }
inline bool CanStun(const EnemyRig&) { return false; }
inline bool TrySurpriseRig(EnemyRig&) { return false; }
inline void Hold(EnemyRig&, engine::SceneObject&) {}

inline void Stop(EnemyMovement&) {}
inline void FaceTowardsPoint(EnemyMovement&, const engine::Vec3&) {}
inline void WalkTowards(EnemyMovement&, const engine::Vec3&) {}
inline void Navigate(EnemyMovement&, const engine::Vec3&, bool) {}
// False, with the partial end at the enemy, while no path is known.
inline bool IsDestinationReachable(EnemyMovement& movement, const engine::Vec3&, engine::Vec3& partialEnd) {
    partialEnd = movement.GetTransform().Position();
    return false;
}

inline void PlayImpact(const engine::Ref<WorldMaterial>&, const engine::Vec3&, float) {}

}  // namespace standin
}  // namespace Game
