#pragma once
// A ragdoll bone of a humanoid enemy: its body, its mass by bone type, and its collisions,
// which it reports to the enemy.
#include "game/enemies/IEnemyPart.h"
#include "game/enemies/PhysicsRigBone.h"

namespace Game {

class Enemy;

class HumanoidPart final : public PhysicsRigBone, public IEnemyPart {
    ENGINE_TYPE(HumanoidPart, PhysicsRigBone, "Game.HumanoidPart");

public:
    HumanoidPart() = default;
    HumanoidPart(const HumanoidPart&) = default;

    // 1 head, torso and custom; 0.5 arm and leg; 0.2 hand and foot. Throws ArgumentOutOfRange
    // for other values.
    static float GetMass(PhysicsRigBoneType boneType);

    Enemy* GetEnemy() const noexcept;
    // Kinematic, continuous speculative, angular drag 0.3, its type's mass; the part's
    // objects go on the enemy layer.
    void OnRigRebuilt() override;
    bool IsHead() const override { return BoneType() == PhysicsRigBoneType::Head; }
    engine::Rigidbody* PartRigidbody() const override;

protected:
    void OnCreate() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace Game
