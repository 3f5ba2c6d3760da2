/*
 * Finds its components on creation, pulses the flare until the trigger has fired, and answers
 * kicks according to that same state. HasTriggered decides both, so the flare and the kick
 * behaviour change together.
 */
#include "game/world/AnsweringMachine.h"

#include <string>

#include "framework/math/MathUtilsScalar.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/world/PhysicsObject.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Renderer.h"

namespace Game {

void AnsweringMachine::OnCreate() {
    _rigidbody = engine::Ref<engine::Rigidbody>(Owner().Get<engine::Rigidbody>());
    _flare = engine::Ref<engine::LensFlare>(Owner().FindInChildren<engine::LensFlare>(engine::Inactive::Include));
    _physicsObject = engine::Ref<PhysicsObject>(Owner().Get<PhysicsObject>());
}

void AnsweringMachine::OnFrame() {
    // The base step runs first, and also when there is no flare.
    Trigger::OnFrame();
    engine::LensFlare* flare = _flare.TryGet();
    if (!flare) return;
    if (HasTriggered())
        flare->SetEnabled(false);
    else
        flare->brightness = 1.0f + engine::math::Saturate(Framework::MathUtils::NormalizedSin(engine::Time::Now() * 5.0f));
}

void AnsweringMachine::OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position,
                                const engine::Vec3& direction, engine::Collider*) {
    // Tested before TryTrigger, so the kick that fires the trigger doesn't also knock the machine
    // away.
    if (HasTriggered()) {
        attack.ApplyPropKnockback(_rigidbody.Get(), _physicsObject.TryGet(), position, direction);
        return;
    }
    TryTrigger();
    engine::Renderer& button = _buttonRenderer.Get();
    std::vector<std::shared_ptr<engine::Material>> materials = button.SharedMaterials();
    // The trigger has been tried by this point; a renderer with fewer than two materials throws
    // before its list is changed.
    if (materials.size() < 2) throw engine::IndexOutOfRange();
    materials[1] = _buttonOffMaterial;
    // The changed list has to be handed back to the renderer to take effect.
    button.SetSharedMaterials(std::move(materials));
}

std::vector<TriggerGizmo> AnsweringMachine::GetTriggerGizmos() const {
    return {TriggerGizmo::MakeDottedLine(GetTransform().Position(), GizmoImportance::NotImportant)};
}

ENGINE_DESCRIBE(AnsweringMachine) {
    ENGINE_FIELD(_buttonRenderer);
    type.Implements<IKickListener>();
    type.Implements<IDrawTriggerGizmos>();
}

}  // namespace Game
