#pragma once
// The base of everything the player or an enemy holds and uses. It owns being loose in the
// level, held by an enemy or by the player, thrown or dropped, the optional ammunition, the
// automatic pickup of a resting weapon the player walks over, and the layers and physics
// modes of each state.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Camera;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Game {

class AmmoStorage;
class DamageType;
class Enemy;
class HoldableObjectType;
class IPlayer;
class PhysicsObject;

class Weapon : public engine::Behaviour {
    ENGINE_TYPE(Weapon, engine::Behaviour, "Game.Weapon");

public:
    // Seconds of game time after a throw before the weapon can be picked up again.
    static constexpr float kPickupDelayAfterThrow = 0.5f;

    // The throw of weapons and empty containers alike. The direction from `from` at what lies
    // under the camera's crosshair within 100 m, else the camera's forward.
    static engine::Vec3 ThrowDirection(const engine::Camera& camera, const engine::Vec3& from);
    // Sends the body along the direction at 25 m/s, spinning about `spinAxis` with no angular
    // drag; a routine on `host` eases the spin 0.2 s of game time later.
    static void LaunchThrown(engine::Rigidbody& body, const engine::Vec3& direction, const engine::Vec3& spinAxis,
                             engine::Behaviour& host);

    // Into the player's hands; `spawnedInHands` for the level's starting weapon.
    void Pickup(bool spawnedInHands) { OnPickedUp(spawnedInHands); }
    // Let go without a throw; from the player's hands it first moves to the throw offset.
    void Drop();

    virtual void OnPickedUp(bool spawnedInHands);
    // Released by the hand rig's throw.
    virtual void OnThrown();
    virtual void OnDropped();
    virtual void PullTrigger() {}
    virtual void ReleaseTrigger() {}
    virtual void TryReload() {}

    const engine::Ref<HoldableObjectType>& GetHoldableObjectType() const noexcept { return _holdableObjectType; }
    engine::Rigidbody* RigidBody() const noexcept;
    AmmoStorage* GetAmmoStorage() const noexcept;
    engine::Collider* PickupTrigger() const noexcept;
    const engine::Ref<SoundManager::EffectSoundBank>& PickupSound() const noexcept { return _pickupSound; }
    bool RequiresAmmo() const noexcept { return GetAmmoStorage() != nullptr; }
    // Without a storage always; otherwise the storage's answer.
    bool HasSomeAmmo() const noexcept;
    bool HeldByEnemy() const noexcept;
    bool HeldByPlayer() const noexcept { return static_cast<bool>(_player); }
    // A pickup trigger, and the last throw is more than half a second of game time ago.
    bool CanBePickedUp() const noexcept;
    // The holding enemy; null when none holds it.
    Enemy* HoldingEnemy() const noexcept;

    engine::Ref<HoldableObjectType> _holdableObjectType;
    engine::Ref<engine::SceneObject> _renderModel;
    engine::Ref<engine::Collider> _pickupTrigger;
    engine::Ref<SoundManager::EffectSoundBank> _pickupSound;
    engine::Ref<SoundManager::EffectSoundBank> _throwSound;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnTriggerStay(engine::Collider& other) override;

    IPlayer* HoldingPlayer() const noexcept;

private:
    // The object and its descendants, then the pickup trigger's object back on Trigger.
    void SetLayer(int layer);
    // Kinematic, continuous speculative, no interpolation.
    void MakeHeld();
    // Dynamic, continuous dynamic, interpolated.
    void MakeLoose();
    void SetDamageType(const engine::Ref<DamageType>& type);
    void SetRenderModelVisible(bool visible);
    void SetPickupTriggerEnabled(bool enabled);
    // Leaves the parent, keeping the world pose, with unit local scale.
    void Unparent();
    static engine::Routine EaseThrowSpin(engine::Ref<engine::Rigidbody> body);

    engine::Ref<AmmoStorage> _ammoStorage;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Component> _player;
    engine::Ref<Enemy> _enemy;
    engine::Ref<PhysicsObject> _physicsObject;
    float _lastThrownTime = -1.0f;
};

}  // namespace Game
