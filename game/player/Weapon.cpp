/*
 * Moves a weapon between lying loose, being held by an enemy and being held by the player. Each
 * change adjusts the same parts: parent, pose, layer, body mode, damage type, model visibility and
 * pickup trigger. OnCreate chooses the starting state from the object's parents, and later
 * pickups, throws and drops go through the virtual handlers. _player and _enemy record the holder,
 * so a drop has to read them before it clears them. Once loose, the fixed step ends throw damage
 * and the trigger callback offers the weapon to a player touching it.
 */
#include "game/player/Weapon.h"

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/SceneObjectExtensions.h"
#include "game/enemies/Enemy.h"
#include "game/player/AmmoStorage.h"
#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/IPlayer.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/PhysicsObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

constexpr float kThrowSpeed = 25.0f;
constexpr float kThrowSpin = 25.0f;
constexpr float kThrowTilt = 25.0f;
constexpr float kThrowAimDistance = 100.0f;
constexpr float kThrowMaxAngularSpeed = 30.0f;
constexpr float kSettledMaxAngularSpeed = 7.0f;
constexpr float kSettledAngularDrag = 0.05f;
constexpr float kSpinEaseDelay = 0.2f;
constexpr float kDropImpulseMin = 1.0f;
constexpr float kDropImpulseMax = 3.0f;
constexpr float kDropTorque = 30.0f;
constexpr float kAutoPickupMaxSpeed = 1.0f;

// The main camera's point at the type's throw offset; the weapon's own position without one.
engine::Vec3 ThrowPoint(const engine::Camera* camera, const HoldableObjectType* type, const engine::Vec3& fallback) {
    if (!camera) return fallback;
    const engine::Vec3 offset = type ? type->ThrowOffset : HoldableObjectType().ThrowOffset;
    return camera->GetTransform().LocalToWorldPoint(offset);
}

}  // namespace

engine::Rigidbody* Weapon::RigidBody() const noexcept { return _rigidbody.TryGet(); }
AmmoStorage* Weapon::GetAmmoStorage() const noexcept { return _ammoStorage.TryGet(); }
engine::Collider* Weapon::PickupTrigger() const noexcept { return _pickupTrigger.TryGet(); }
Enemy* Weapon::HoldingEnemy() const noexcept { return _enemy.TryGet(); }
bool Weapon::HeldByEnemy() const noexcept { return static_cast<bool>(_enemy); }
IPlayer* Weapon::HoldingPlayer() const noexcept { return dynamic_cast<IPlayer*>(_player.TryGet()); }

bool Weapon::HasSomeAmmo() const noexcept {
    const AmmoStorage* storage = GetAmmoStorage();
    return !storage || storage->HasSomeAmmo();
}

// The test is strict: after a throw at 10.0 s it is still false at 10.5 s and true just after. A
// weapon never thrown passes from time 0, because the starting value of -1 gives 0 - (-1) = 1,
// more than 0.5. Drops leave the time alone, so they cause no delay.
bool Weapon::CanBePickedUp() const noexcept {
    return PickupTrigger() && engine::Time::Now() - _lastThrownTime > kPickupDelayAfterThrow;
}

void Weapon::OnCreate() {
    _ammoStorage = Owner().Get<AmmoStorage>();
    _rigidbody = Owner().FindInChildren<engine::Rigidbody>();
    _player = dynamic_cast<engine::Component*>(Owner().FindInParents<IPlayer>(engine::Inactive::Include));
    _enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
    _physicsObject = Owner().Get<PhysicsObject>();
    if (!_rigidbody) engine::Log::Error("Weapon without a rigid body: " + Name(), &Owner());
    if (_enemy) {
        SetLayer(Layer::Enemy);
        SetPickupTriggerEnabled(false);
        MakeHeld();
    } else {
        SetLayer(Layer::PropNonColliding);
        MakeLoose();
    }
}

void Weapon::SetLayer(int layer) {
    Framework::SceneObjectExtensions::SetLayerRecursively(Owner(), layer);
    // The recursive call also changes the trigger when it sits below this object, so the trigger's
    // own layer has to be restored afterwards.
    if (engine::Collider* trigger = PickupTrigger()) trigger->Owner().SetLayer(Layer::Trigger);
}

// The collision mode changes before the body turns kinematic, and MakeLoose ends kinematic before
// it sets its mode, so neither asks for ContinuousDynamic on a body it has made kinematic.
void Weapon::MakeHeld() {
    engine::Rigidbody* body = RigidBody();
    if (!body) return;
    body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
    body->SetInterpolation(engine::BodyInterpolation::None);
    body->SetKinematic(true);
}

void Weapon::MakeLoose() {
    engine::Rigidbody* body = RigidBody();
    if (!body) return;
    body->SetKinematic(false);
    body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousDynamic);
    body->SetInterpolation(engine::BodyInterpolation::Interpolate);
}

void Weapon::SetDamageType(const engine::Ref<DamageType>& type) {
    if (PhysicsObject* physicsObject = _physicsObject.TryGet()) physicsObject->SetDamageType(type);
}

void Weapon::SetRenderModelVisible(bool visible) {
    if (engine::SceneObject* model = _renderModel.TryGet()) model->SetActive(visible);
}

void Weapon::SetPickupTriggerEnabled(bool enabled) {
    if (engine::Collider* trigger = PickupTrigger()) trigger->SetEnabled(enabled);
}

void Weapon::Unparent() {
    GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    GetTransform().SetLocalScale(engine::Vec3(1.0f, 1.0f, 1.0f));
}

// The move comes first, because OnDropped unparents with the world pose kept and then forgets the
// player. A weapon in an enemy's hands falls from where it is.
void Weapon::Drop() {
    if (_player) {
        const HoldableObjectType* type = _holdableObjectType.TryGet();
        GetTransform().SetPosition(ThrowPoint(engine::Camera::Main(), type, GetTransform().Position()));
    }
    OnDropped();
}

void Weapon::OnPickedUp(bool /*spawnedInHands*/) {
    IPlayer* player = IPlayer::LevelPlayer();
    _player = player ? &IPlayer::AsComponent(*player) : nullptr;
    if (engine::Component* holder = _player.TryGet()) GetTransform().SetParent(&holder->GetTransform(), engine::KeepWorld::No);
    GetTransform().SetLocalPosition(engine::Vec3());
    GetTransform().SetLocalRotation(engine::Quat::Identity());
    GetTransform().SetLocalScale(engine::Vec3(1.0f, 1.0f, 1.0f));
    if (engine::Rigidbody* body = RigidBody()) {
        body->SetVelocity(engine::Vec3());
        body->SetAngularVelocity(engine::Vec3());
    }
    SetDamageType(DamageType::Collision());
    SetPickupTriggerEnabled(false);
    MakeHeld();
    SetRenderModelVisible(false);
    SetLayer(Layer::Player);
}

void Weapon::OnThrown() {
    if (_throwSound) SoundManager::EffectSoundBankExtenstions::Play(_throwSound);
    _player = nullptr;
    _lastThrownTime = engine::Time::Now();
    SetDamageType(DamageType::Throw());

    Unparent();
    const engine::Camera* camera = engine::Camera::Main();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(ThrowPoint(camera, _holdableObjectType.TryGet(), transform.Position()));
    // Multiplying on the right turns the weapon about its own right axis. That leaves the axis
    // itself unchanged, so the launch spin below continues about the same axis as this tilt.
    transform.SetRotation(transform.Rotation() * engine::Quat::FromAxisAngle(engine::Vec3::Right(), kThrowTilt));

    const engine::Vec3 direction = camera ? ThrowDirection(*camera, transform.Position()) : transform.Forward();
    SetLayer(Layer::PropNonColliding);
    MakeLoose();
    // The launch follows MakeLoose, since a kinematic body is not moved by a velocity.
    if (engine::Rigidbody* body = RigidBody()) LaunchThrown(*body, direction, transform.Right(), *this);
    SetRenderModelVisible(true);
    SetPickupTriggerEnabled(true);
}

// The ray comes from the camera but the result starts at `from`, so a weapon released off to the
// side still heads for the point aimed at. A hit at (0, 0, 10) with `from` at (1, 0, 0) gives (-1,
// 0, 10), normalised.
engine::Vec3 Weapon::ThrowDirection(const engine::Camera& camera, const engine::Vec3& from) {
    const engine::Ray aim = Framework::MiscExtensions::GetForwardRay(camera);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(aim.origin, aim.direction, hit, kThrowAimDistance,
                                 LayerMasks::ThingsPlayerProjectilesCanHit))
        return (hit.point - from).Normalized();
    return camera.GetTransform().Forward();
}

void Weapon::LaunchThrown(engine::Rigidbody& body, const engine::Vec3& direction, const engine::Vec3& spinAxis,
                          engine::Behaviour& host) {
    body.SetAngularDrag(0.0f);
    // The cap is raised before the spin is set, or a settled cap of 7 would hold back the spin of
    // 25.
    body.SetMaxAngularVelocity(kThrowMaxAngularSpeed);
    body.SetVelocity(direction * kThrowSpeed);
    body.SetAngularVelocity(spinAxis * kThrowSpin);
    host.StartRoutine(EaseThrowSpin(engine::Ref<engine::Rigidbody>(&body)));
}

// The body is looked up again after the wait, because it may be gone by then. At 25 m/s an
// unobstructed throw has covered about 5 m when the cap falls from 30 to 7.
engine::Routine Weapon::EaseThrowSpin(engine::Ref<engine::Rigidbody> body) {
    co_yield engine::WaitSeconds{kSpinEaseDelay};
    if (engine::Rigidbody* b = body.TryGet()) {
        b->SetMaxAngularVelocity(kSettledMaxAngularSpeed);
        b->SetAngularDrag(kSettledAngularDrag);
    }
}

void Weapon::OnDropped() {
    SetLayer(Layer::PropNonColliding);
    // This has to run before _enemy is cleared at the end: what a shield bearer drops becomes a
    // Glock for whoever picks it up.
    if (const Enemy* enemy = HoldingEnemy(); enemy && enemy->HasShield()) _holdableObjectType = HoldableObjectType::Glock();
    SetRenderModelVisible(true);
    SetPickupTriggerEnabled(true);
    SetDamageType(DamageType::Collision());
    Unparent();
    MakeLoose();
    // Only a drop by the player gets a push and a random tumble; an enemy's weapon simply falls.
    // MakeLoose has already run, so the body responds to forces.
    if (_player) {
        if (engine::Rigidbody* body = RigidBody()) {
            const engine::Camera* camera = engine::Camera::Main();
            const engine::Vec3 forward = camera ? camera->GetTransform().Forward() : GetTransform().Forward();
            body->AddForce(forward * engine::Random::Range(kDropImpulseMin, kDropImpulseMax), engine::ForceMode::Impulse);
            body->AddTorque(engine::Random::PointInUnitBall() * kDropTorque);
        }
    }
    _player = nullptr;
    _enemy = nullptr;
}

// Throw damage lasts until the weapon comes to rest: OnThrown sets it, and the first fixed step
// that finds the body asleep puts collision damage back.
void Weapon::OnFixedStep() {
    const engine::Rigidbody* body = RigidBody();
    if (body && body->IsSleeping()) SetDamageType(DamageType::Collision());
}

// Checked for as long as the overlap lasts, so a weapon landing at the player's feet is offered
// once its speed falls below 1 m/s. A held weapon or a dead player ends the check early.
void Weapon::OnTriggerStay(engine::Collider& other) {
    if (other.Owner().Layer() != Layer::Player || _player || _enemy) return;
    const engine::Rigidbody* body = RigidBody();
    if (!body || body->Velocity().Length() >= kAutoPickupMaxSpeed) return;
    IPlayer* player = other.Owner().FindInParents<IPlayer>();
    if (!player) player = IPlayer::LevelPlayer();
    if (!player) return;
    const Health* health = player->PlayerHealth();
    if (!health || !health->IsAlive()) return;
    player->TryPickupWeapon(*this);
}

ENGINE_DESCRIBE(Weapon) {
    ENGINE_FIELD_ALIAS(_holdableObjectType, "_weaponType");
    ENGINE_FIELD(_renderModel);
    ENGINE_FIELD(_pickupTrigger);
    ENGINE_FIELD(_pickupSound);
    ENGINE_FIELD(_throwSound);
}

}  // namespace Game
