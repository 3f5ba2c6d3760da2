/*
 * Sets up one bone of a humanoid's ragdoll and links it to its enemy. OnCreate looks up the enemy
 * and the body, OnRigRebuilt gives the body its physics settings and layer, and contacts are
 * passed on to the enemy. The body stays kinematic until HumanoidRig::Die frees it.
 */
#include "game/enemies/HumanoidPart.h"

#include <string>

#include "game/enemies/Enemy.h"
#include "game/state/Layer.h"
#include "platform/core/Error.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

void SetLayerInTree(engine::Transform& t, int layer) {
    t.Owner().SetLayer(layer);
    for (size_t i = 0; i < t.ChildCount(); ++i) SetLayerInTree(t.Child(i), layer);
}

}  // namespace

float HumanoidPart::GetMass(PhysicsRigBoneType boneType) {
    switch (boneType) {
        case PhysicsRigBoneType::Head:
        case PhysicsRigBoneType::Torso:
        case PhysicsRigBoneType::Custom: return 1.0f;
        case PhysicsRigBoneType::Arm:
        case PhysicsRigBoneType::Leg: return 0.5f;
        case PhysicsRigBoneType::Hand:
        case PhysicsRigBoneType::Foot: return 0.2f;
        default: break;
    }
    // Reached only by a value outside the named types; the message carries its number.
    throw engine::ArgumentOutOfRange("boneType", std::to_string(static_cast<int32_t>(boneType)));
}

void HumanoidPart::OnCreate() {
    _enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
    _rigidbody = Owner().Get<engine::Rigidbody>();
}

Enemy* HumanoidPart::GetEnemy() const noexcept { return _enemy.TryGet(); }
engine::Rigidbody* HumanoidPart::PartRigidbody() const { return _rigidbody.TryGet(); }

void HumanoidPart::OnRigRebuilt() {
    // Looked up anew instead of through _rigidbody, so this works even if OnCreate has not run.
    if (engine::Rigidbody* body = Owner().Get<engine::Rigidbody>()) {
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
        body->SetKinematic(true);
        body->SetAngularDrag(0.3f);
        body->SetMass(GetMass(BoneType()));
    }
    // Covers all objects below the bone and is done even without a body.
    SetLayerInTree(GetTransform(), Layer::Enemy);
}

void HumanoidPart::OnContactBegin(const engine::Collision& collision) {
    // A part without an enemy above it drops the contact.
    if (Enemy* enemy = GetEnemy()) enemy->OnPartCollision(collision, *this);
}

ENGINE_DESCRIBE(HumanoidPart) { type.Implements<IEnemyPart>(); }

}  // namespace Game
