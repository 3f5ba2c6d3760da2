/*
 * On the first frame this looks up the enemy among the shield's parents and has its rig hold the
 * shield in the right hand. The body cached then is the one OnDeath turns loose.
 */
#include "game/enemies/RiotShield.h"

#include "framework/engine/SceneObjectExtensions.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HumanoidRig.h"
#include "game/state/Layer.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void RiotShield::OnFirstFrame() {
    _rigidbody = engine::Ref<engine::Rigidbody>(Owner().Get<engine::Rigidbody>());
    Enemy* enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
    _enemy = engine::Ref<Enemy>(enemy);
    // With no enemy above it, or a rig that is not humanoid, the shield stays where it was placed.
    if (auto* rig = enemy != nullptr ? dynamic_cast<HumanoidRig*>(enemy->Rig()) : nullptr)
        rig->HoldObject(Owner(), Handedness::Right, _positionOffset, engine::Quat::FromEuler(_rotationOffset));
}

void RiotShield::OnDeath(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                         engine::Collider*) {
    engine::Rigidbody* body = _rigidbody.TryGet();
    if (body == nullptr) return;
    Framework::SceneObjectExtensions::SetLayerRecursively(Owner(), Layer::PropNonColliding);
    body->SetKinematic(false);
    // Keeping the world pose makes the shield drop from where it was held.
    GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
}

ENGINE_DESCRIBE(RiotShield) {
    type.Implements<IDeathListener>();
    ENGINE_FIELD(_positionOffset);
    ENGINE_FIELD(_rotationOffset);
}

}  // namespace Game
