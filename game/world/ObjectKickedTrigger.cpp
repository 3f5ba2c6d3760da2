/*
 * Links a world object's kick signal to the trigger, so that a kick leads straight to an attempt
 * to fire. The object is optional, and each method copes without one.
 */
#include "game/world/ObjectKickedTrigger.h"

#include "game/world/WorldObject.h"

namespace Game {

void ObjectKickedTrigger::OnCreate() {
    // The link is made only here, so an object assigned after creation is not listened to.
    if (WorldObject* object = _object.TryGet())
        object->OnObjectKicked.Connect(engine::Ref<ObjectKickedTrigger>(this), &ObjectKickedTrigger::OnObjectKicked);
}

void ObjectKickedTrigger::OnObjectKicked(const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&,
                                         engine::Collider*) {
    // The details of the kick are dropped; whether the trigger really fires is left to the base
    // class.
    TryTrigger();
}

std::string ObjectKickedTrigger::GetDescription() const {
    const WorldObject* object = _object.TryGet();
    return object ? Prefixed("Kick Trigger: ", object->Name()) : std::string();
}

std::vector<TriggerGizmo> ObjectKickedTrigger::GetTriggerGizmos() const {
    const WorldObject* object = _object.TryGet();
    if (!object) return {};
    return {TriggerGizmo::MakeDottedLine(object->GetTransform().Position(), GizmoImportance::NotImportant)};
}

ENGINE_DESCRIBE(ObjectKickedTrigger) {
    ENGINE_FIELD(_object);
    type.Implements<IDrawTriggerGizmos>();
}

}  // namespace Game
