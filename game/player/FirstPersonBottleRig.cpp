/*
 * Runs the end of a drink in first person: the held bottle or can is thrown away as a separate
 * physics object. Starting the hand animation starts a routine that sleeps until the animation
 * reports its events, so recoil and release follow the hand's motion. The can's routine also swaps
 * the whole model for the crushed one on the way. Both finish in the same throwing function, which
 * builds, checks and launches the container.
 */
#include "game/player/FirstPersonBottleRig.h"

#include "game/player/Damage.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "game/world/PhysicsObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {
constexpr float kThrowPitch = 25.0f;

// Passes on the held object's type, which may be null; without a player there is no recoil.
void RecoilIfStill(const FirstPersonRig& rig) {
    if (const Player* player = Player::Instance().TryGet())
        FirstPersonRig::AddThrowRecoil(*player, rig.GetHoldableObjectType().TryGet());
}

// Accepts an absent object and touches the active flag only when it would change.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.TryGet(); o != nullptr && o->IsActiveFlag() != shown) o->SetActive(shown);
}
}  // namespace

// Returns the flying container, or an empty reference when no template is set, nothing was
// instantiated or the copy has no rigid body. The sound plays first, so it is heard even when the
// throw fails.
engine::Ref<engine::SceneObject> ThrowEmptyContainer(FirstPersonRig& rig,
                                                     const engine::Ref<engine::Template>& containerTemplate,
                                                     const engine::Ref<SoundManager::EffectSoundBank>& sound) {
    SoundManager::EffectSoundBankExtenstions::Play(sound);
    if (!containerTemplate) {
        engine::Log::Error("Thrown container: no template on " + rig.Owner().Name(), &rig.Owner());
        return {};
    }
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the rig's own transform supplies the view axes for both the start
    // point and the direction.
    const engine::Transform& view = camera != nullptr ? camera->GetTransform() : rig.GetTransform();
    const HoldableObjectType* type = rig.GetHoldableObjectType().TryGet();
    // With no held type, a default-constructed one supplies the offset, so the fallback follows
    // the default in that class.
    const engine::Vec3 offset = type != nullptr ? type->ThrowOffset : HoldableObjectType().ThrowOffset;
    const engine::Vec3 position =
        view.Position() + view.Right() * offset.x + view.Up() * offset.y + view.Forward() * offset.z;
    const Player* player = Player::Instance().TryGet();
    const engine::Quat facing = player != nullptr ? player->GetTransform().Rotation() : rig.GetTransform().Rotation();
    // The 25 degree pitch is multiplied on the right, so it turns about the player's own right
    // axis and not the world's.
    const engine::Quat rotation = facing * engine::Quat::FromEuler(kThrowPitch, 0.0f, 0.0f);

    engine::Ref<engine::SceneObject> container = containerTemplate->Instantiate(position, rotation);
    if (!container) return {};
    engine::Rigidbody* body = container->Get<engine::Rigidbody>();
    PhysicsObject* physics = container->Get<PhysicsObject>();
    // A copy that cannot be launched is destroyed, or it would stay hanging where it was spawned.
    if (body == nullptr) {
        engine::Log::Error("Thrown container " + container->Name() + " has no rigid body; it is not thrown", &rig.Owner());
        engine::Destroy(engine::Ref<engine::Object>(container.TryGet()));
        return {};
    }
    // A missing physics object is reported but does not stop the throw: the container still flies.
    if (physics != nullptr)
        physics->SetDamageType(DamageType::Throw());
    else
        engine::Log::Error("Thrown container " + container->Name() + " has no physics object; it deals no throw damage",
                           &rig.Owner());
    container->GetTransform().SetLocalScale(engine::Vec3::One());

    const engine::Vec3 direction = camera != nullptr ? Weapon::ThrowDirection(*camera, position) : view.Forward();
    // A kinematic body ignores forces, so this has to precede the launch. Continuous detection
    // keeps a small fast body from passing through thin walls between steps.
    body->SetKinematic(false);
    body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousDynamic);
    // The spin eases on the container itself, so a rig hidden meanwhile does not keep it spinning.
    engine::Behaviour& host = physics != nullptr ? static_cast<engine::Behaviour&>(*physics) : rig;
    Weapon::LaunchThrown(*body, direction, rotation * engine::Vec3::Right(), host);
    return container;
}

void FirstPersonBottleRig::OnHandAnimationStart(const engine::Ref<HandRigAnimation>&,
                                                const engine::Ref<engine::SceneObject>&) {
    StartRoutine(ThrowAfterDrink(this));
}

// The reference is a by-value parameter, so it lives in the routine's own frame. The rig can be
// destroyed during any wait, hence the test after each one before it is used again.
engine::Routine FirstPersonBottleRig::ThrowAfterDrink(engine::Ref<FirstPersonBottleRig> self) {
    co_yield self->WaitForAnimationEvent(AnimationEvent::ThrowStart);
    if (!self) co_return;
    RecoilIfStill(*self);
    co_yield self->WaitForAnimationEvent(AnimationEvent::ThrowRelease);
    if (!self) co_return;
    ThrowEmptyContainer(*self, self->_thrownBottleTemplate, self->_throwSound);
}

void FirstPersonCanRig::OnHandAnimationStart(const engine::Ref<HandRigAnimation>&,
                                             const engine::Ref<engine::SceneObject>&) {
    StartRoutine(CrushAndThrow(this));
}

engine::Routine FirstPersonCanRig::CrushAndThrow(engine::Ref<FirstPersonCanRig> self) {
    // Resets both models first, because an earlier run ends with the two of them hidden or may
    // have stopped halfway.
    SetShown(self->_uncrushedCan, true);
    SetShown(self->_crushedCan, false);
    co_yield self->WaitForAnimationEvent(AnimationEvent::CrushCan);
    if (!self) co_return;
    SoundManager::EffectSoundBankExtenstions::Play(self->_crushSound);
    SetShown(self->_crushedCan, true);
    SetShown(self->_uncrushedCan, false);
    // The events are awaited in turn, crush, throw start, release, so the animation has to raise
    // them in that order for the can to leave the hand.
    co_yield self->WaitForAnimationEvent(AnimationEvent::ThrowStart);
    if (!self) co_return;
    RecoilIfStill(*self);
    co_yield self->WaitForAnimationEvent(AnimationEvent::ThrowRelease);
    if (!self) co_return;
    // The held can disappears just before its flying copy is made, so the two are not seen
    // together.
    SetShown(self->_crushedCan, false);
    ThrowEmptyContainer(*self, self->_thrownCanTemplate, self->_throwSound);
}

ENGINE_DESCRIBE(FirstPersonBottleRig) {
    ENGINE_FIELD(_thrownBottleTemplate);
    ENGINE_FIELD(_throwSound);
}

ENGINE_DESCRIBE(FirstPersonCanRig) {
    ENGINE_FIELD(_uncrushedCan);
    ENGINE_FIELD(_crushedCan);
    ENGINE_FIELD(_thrownCanTemplate);
    ENGINE_FIELD(_throwSound);
    ENGINE_FIELD(_crushSound);
}

}  // namespace Game
