/*
 * Turns contacts into impact sounds and damage. A contact can hurt the other object, through the
 * damageable components on the collider's object and its ancestors, and separately the object's
 * own parts, collected at creation. Targets already hurt are remembered until the next fixed step,
 * so several contacts within one step hurt each of them once.
 */
#include "game/world/PhysicsObject.h"

#include <algorithm>

#include "framework/engine/LayerMaskExtensions.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/WorldMaterial.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

constexpr float kMinDirectionSpeed = 0.00001f;

// Walks from the object up to the root, so a hit on a child collider also reaches a damageable
// component on a parent. The output is cleared first because the caller reuses one buffer.
void GatherInParents(engine::SceneObject& object, std::vector<IDamagable*>& out) {
    out.clear();
    for (engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) t->Owner().AppendAll(out);
}

}  // namespace

// Copies the settings only. The body, the own parts and the processed list start empty, and
// creation finds the copy's own.
PhysicsObject::PhysicsObject(const PhysicsObject& other)
    : WorldObject(other),
      _damageType(other._damageType),
      _kickForceMultiplier(other._kickForceMultiplier),
      ShootForceMultiplier(other.ShootForceMultiplier),
      _canCauseDamage(other._canCauseDamage),
      _canDamageSelf(other._canDamageSelf) {}

void PhysicsObject::OnCreate() {
    _rigidbody = Owner().Get<engine::Rigidbody>();
    _processedDamagables.reserve(8);
    _damagableScratch.reserve(8);
    if (!_canDamageSelf) return;
    // Kept as component references rather than interface pointers, so that a part destroyed later
    // can be noticed; a damageable that is not a component is left out.
    for (IDamagable* damagable : Owner().FindAllInChildren<IDamagable>(engine::Inactive::Include))
        if (auto* component = dynamic_cast<engine::Component*>(damagable)) _myDamagables.emplace_back(component);
}

void PhysicsObject::OnFixedStep() {
    if (!_hasProcessedDamagables) return;
    _processedDamagables.clear();
    _hasProcessedDamagables = false;
}

// Compares addresses only and never follows the stored pointers.
bool PhysicsObject::WasProcessed(const IDamagable* damagable) const {
    return std::find(_processedDamagables.begin(), _processedDamagables.end(), damagable) !=
           _processedDamagables.end();
}

void PhysicsObject::OnContactBegin(const engine::Collision& collision) {
    // Objects on the enemy layer leave before the sound, so they neither play impacts nor deal
    // damage from here.
    if (Owner().Layer() == Layer::Enemy) return;
    const engine::Vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts[0].point;
    const float relativeSqr = collision.relativeVelocity.SqrLength();
    if (const Game::WorldMaterial* material = _material.TryGet())
        SoundManager::ImpactSoundBankExtenstions::Play(material->ImpactSound, point, collision.relativeVelocity.Length());
    const engine::Rigidbody* body = _rigidbody.TryGet();
    engine::Vec3 direction;
    if (body) {
        const engine::Vec3 velocity = body->Velocity();
        // Very slow bodies are not normalised, since a length near zero gives no usable direction.
        if (velocity.Length() > kMinDirectionSpeed) direction = velocity.Normalized();
    }
    if (_canCauseDamage && collision.collider != nullptr) {
        const Damage damage(COLLISION_DAMAGE, _damageType ? _damageType : DamageType::Collision());
        // Comparing squares saves a square root: a relative speed of 8 gives 64 and hurts, 7 gives
        // 49 and does not. A kinematic body never hurts others here.
        const bool canHurt = body != nullptr && !body->IsKinematic() && relativeSqr >= MIN_DAMAGE_VELOCITY_SQR &&
                             Framework::LayerMaskExtensions::Contains(LayerMasks::ThingsThatCanBeDamagedByPhysicsObjects,
                                                                      collision.collider->Owner().Layer());
        if (canHurt) {
            GatherInParents(collision.collider->Owner(), _damagableScratch);
            for (IDamagable* damagable : _damagableScratch) {
                if (!damage.CanDamage(damagable) || WasProcessed(damagable)) continue;
                damagable->OnDamageTaken(damage, point, direction, this, collision.collider);
                _processedDamagables.push_back(damagable);
                _hasProcessedDamagables = true;
            }
        }
    }
    // Self-damage has looser rules: it needs no rigid body and checks neither the other object's
    // layer nor the processed list. It uses the collision damage type even when another type is
    // set.
    if (_canDamageSelf && !_myDamagables.empty() && relativeSqr >= MIN_DAMAGE_VELOCITY_SQR) {
        const Damage damage(COLLISION_DAMAGE, DamageType::Collision());
        for (size_t i = 0; i < _myDamagables.size(); ++i)
            if (auto* damagable = dynamic_cast<IDamagable*>(_myDamagables[i].TryGet()))
                damagable->OnDamageTaken(damage, point, direction, this, collision.thisCollider);
    }
}

ENGINE_DESCRIBE(PhysicsObject) {
    ENGINE_FIELD(_damageType);
    ENGINE_FIELD(_kickForceMultiplier);
    ENGINE_FIELD(ShootForceMultiplier);
    ENGINE_FIELD(_canCauseDamage);
    ENGINE_FIELD(_canDamageSelf);
    ENGINE_METHOD(SetDamageType);
}

}  // namespace Game
