#pragma once
// The component through which an enemy's states, movement and weapons reach its animator and
// ragdoll. Least form: the members the player's pieces call.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Animator;
}

namespace Game {

class EnemyRig : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnemyRig, engine::Behaviour, "Game.EnemyRig");

public:
    // The point aim assistance aims at; the rig's own position until a rig kind says otherwise.
    virtual engine::Vec3 GetCenterPosition() const;
    // The animator among the rig's children; null without one.
    engine::Animator* GetAnimator() const;
    // Fires the trigger on the rig's animator; nothing without one.
    void FireTrigger(const char* trigger) const;

protected:
    EnemyRig() = default;
    EnemyRig(const EnemyRig&) = default;
};

// A rig with a human skeleton; least form: the chest part.
class HumanoidRig final : public EnemyRig {
    ENGINE_TYPE(HumanoidRig, EnemyRig, "Game.HumanoidRig");

public:
    engine::Ref<engine::Transform> _chest;
};

}  // namespace Game
