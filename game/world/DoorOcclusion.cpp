/*
 * Widens or narrows what is drawn by opening and closing an occlusion portal as an object tagged
 * as the player enters and leaves the trigger, and aims a mechanism's arm at its target.
 */
#include "game/world/DoorOcclusion.h"

#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

// A portal assigned beforehand wins over the one on this object; with neither, the trigger
// handlers still keep isTrigger up to date.
void DoorOcclusion::OnCreate() {
    if (!portal) portal = Owner().Get<engine::OcclusionPortal>();
}

void DoorOcclusion::OnTriggerBegin(engine::Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag)) return;
    isTrigger = true;
    if (engine::OcclusionPortal* p = portal.TryGet()) p->SetOpen(true);
}

void DoorOcclusion::OnTriggerEnd(engine::Collider& other) {
    if (!other.Owner().CompareTag(kPlayerTag)) return;
    isTrigger = false;
    if (engine::OcclusionPortal* p = portal.TryGet()) p->SetOpen(false);
}

void DoorMechanism_behavior::OnFrame() {
    engine::Transform* a = arm.TryGet();
    const engine::Transform* t = target.TryGet();
    if (!a || !t) return;
    // Target minus arm gives the facing direction; reversed, the arm would point away.
    a->SetRotation(engine::Quat::LookAlong(t->Position() - a->Position(), engine::Vec3::Up()));
}

ENGINE_DESCRIBE(DoorOcclusion) {
    ENGINE_FIELD(portal);
}

ENGINE_DESCRIBE(DoorMechanism_behavior) {
    ENGINE_FIELD(arm);
    ENGINE_FIELD(target);
    ENGINE_FIELD(Damping);
}

}  // namespace Game
