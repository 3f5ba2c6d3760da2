/*
 * Tries to fire when a collider on the player layer enters, and draws the box's ground outline as
 * a gizmo.
 */
#include "game/world/AreaTrigger.h"

#include "game/state/Layer.h"
#include "platform/physics/Collider.h"

namespace Game {

void AreaTrigger::OnTriggerBegin(engine::Collider& other) {
    if (other.Owner().Layer() == Layer::Player) TryTrigger();
}

std::vector<TriggerGizmo> AreaTrigger::GetTriggerGizmos() const {
    // An empty reference is looked up again on the next call, so a box added later is found.
    if (!_boxCollider) _boxCollider = engine::Ref<engine::BoxCollider>(Owner().Get<engine::BoxCollider>());
    const engine::BoxCollider* box = _boxCollider.TryGet();
    if (!box) return {};
    const engine::Transform& t = GetTransform();
    // Only x and z reach the footprint: a (2, 3, 4) box at scale (1, 1, 0.5) draws 2 by 2.
    const engine::Vec3 size = engine::Vec3::Scale(box->Size(), t.WorldScale());
    return {TriggerGizmo::MakeFootprint(t.LocalToWorldPoint(box->CenterOffset()), {size.x, size.z}, t.Rotation(), true,
                                        GizmoImportance::NotImportant)};
}

ENGINE_DESCRIBE(AreaTrigger) { type.Implements<IDrawTriggerGizmos>(); }

}  // namespace Game
