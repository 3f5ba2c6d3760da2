/*
 * Holds a skeleton and its props rigid until Disrupt releases them. On creation the bodies are
 * made kinematic and each prop connects to its skeleton's signal and becomes its child. A hit
 * leads to Disrupt, which frees the bodies first and then raises the signal that detaches the
 * props.
 */
#include "game/enemies/Skeleton.h"

#include "game/enemies/Roach.h"
#include "game/player/Damage.h"
#include "game/world/CullingManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

using engine::Vec3;

namespace {
constexpr float kFallenOutHeight = -10.0f;
}

void Skeleton::OnCreate() {
    for (engine::Rigidbody* body : Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
        body->SetKinematic(true);
}

void Skeleton::OnFirstFrame() {
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(this);
}

void Skeleton::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    const DamageType* type = damage.Type.TryGet();
    // A hit without a type still collapses the skeleton.
    if (type != nullptr && type->Name() == "Toxic Waste") return;
    Disrupt();
}

void Skeleton::Disrupt() {
    // Inactive children are included, so bones that are switched off are freed too, matching
    // OnCreate.
    for (engine::Rigidbody* body : Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
        body->SetKinematic(false);
    if (engine::Rigidbody* own = Owner().Get<engine::Rigidbody>()) engine::Destroy(engine::Ref<engine::Object>(own));
    OnDisrupt.Raise();
}

Vec3 Skeleton::GetCullingPosition() {
    // Once collapsed, the bones move by physics and can leave the root behind, so the chest tells
    // better where the skeleton is. The fallen-out test uses the same point.
    if (const engine::Rigidbody* chest = _chestBody.TryGet()) return chest->Position();
    return GetTransform().Position();
}

void Skeleton::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    Owner().SetActive(IsInhabitantOn(isVisible, room, distance, GetCullingPosition().y < kFallenOutHeight));
}

void SkeletonProp::OnCreate() {
    Skeleton* skeleton = _skeleton.TryGet();
    if (skeleton != nullptr) skeleton->OnDisrupt.Connect(engine::Ref<SkeletonProp>(this), &SkeletonProp::OnSkeletonDisrupted);
    _body = Owner().Get<engine::Rigidbody>();
    if (engine::Rigidbody* body = _body.TryGet()) {
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
        body->SetKinematic(true);
    }
    // As a child, the prop is also switched on and off with the skeleton's culling.
    if (skeleton != nullptr) GetTransform().SetParent(&skeleton->GetTransform(), engine::KeepWorld::Yes);
}

void SkeletonProp::OnSkeletonDisrupted() {
    // Detaching ends that link, so the loose prop no longer follows the skeleton or its culling.
    GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    if (engine::Rigidbody* body = _body.TryGet()) body->SetKinematic(false);
}

ENGINE_DESCRIBE(Skeleton) {
    ENGINE_FIELD(_chestBody);
    ENGINE_METHOD(Disrupt);
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

ENGINE_DESCRIBE(SkeletonProp) { ENGINE_FIELD(_skeleton); }

}  // namespace Game
