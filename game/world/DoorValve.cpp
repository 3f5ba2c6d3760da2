/*
 * Handles kicks on a valve as a one-shot switch: _hasBeenKicked splits the first kick, which works
 * the wheel, locks and pipes, from later ones, which touch only the material.
 */
#include "game/world/DoorValve.h"

#include "framework/math/Easing.h"
#include "game/world/WorldObject.h"
#include "platform/addons/Tween.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void DoorValve::OnKicked(const PlayerMeleeAttack& /*attack*/, const engine::Vec3& /*position*/,
                         const engine::Vec3& /*direction*/, engine::Collider* /*collider*/) {
    if (_hasBeenKicked) {
        if (WorldObject* object = Owner().Get<WorldObject>()) object->SetMaterial(_postKickWorldMaterial);
        return;
    }
    _hasBeenKicked = true;
    // The tween runs on over the following frames, so locks and pipes are set off by the kick
    // itself, not after the 1.5 s turn. Without a wheel they still are.
    if (_wheel)
        engine::Tweens::RotateBy(_wheel, engine::Vec3(0.0f, 0.0f, 1.0f), kWheelTurn, kWheelTurnDuration,
                                 &Framework::Easing::Functions::CubicOut);
    for (const engine::Ref<DoorLock>& lock : _doorsToUnlock)
        if (DoorLock* l = lock.TryGet()) l->Unlock();
    for (const engine::Ref<CeilingPipe>& pipe : _ceilingPipesToTrigger)
        if (CeilingPipe* p = pipe.TryGet()) p->Activate();
}

ENGINE_DESCRIBE(DoorValve) {
    type.Implements<IKickListener>();
    ENGINE_FIELD(_doorsToUnlock);
    ENGINE_FIELD(_ceilingPipesToTrigger);
    ENGINE_FIELD(_postKickWorldMaterial);
    ENGINE_FIELD(_wheel);
}

}  // namespace Game
