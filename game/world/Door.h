#pragma once
// A door. Closed, its body is kinematic in its frame (locked or not). The first kick, or an
// explosion near enough, opens it: it flies loose, breaches the rooms on both sides, makes
// the enemies nearby curious and counts as opened. Opened, it breaks into its broken variant
// from a later kick, an explosion, a bullet or hitting a wall or fixed prop hard enough.
// Brittle doors break as they open.
//
// DoorFrame marks a door frame; DoorLock, under a door, keeps it locked until unlocked.
#include <vector>

#include "game/player/IDamagable.h"
#include "game/world/Wall.h"
#include "platform/anim/Animator.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class NavObstacle;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Game {

class DamageType;
class Explosion;
class PlayerMeleeAttack;

class Door final : public engine::Behaviour, public IKickListener, public IExplosionListener {
    ENGINE_TYPE(Door, engine::Behaviour, "Game.Door");

public:
    static constexpr float kHideBrokenDelay = 3.0f;
    static constexpr float kMaxAngularVelocity = 100.0f;
    static constexpr float kRoomProbeDistance = 0.25f;
    static constexpr float kFrictionDelay = 0.2f;
    static constexpr float kBreakableDelay = 0.05f;
    static constexpr float kMinBreakSpeed = 5.0f;
    static constexpr float kMinBreakTravel = 0.75f;
    static constexpr float kMinBreakFacing = 0.5f;
    static constexpr float kLyingHeight = 0.1f;

    // Solid and see-through doors separate rooms.
    bool CanSeperateRooms() const noexcept;
    bool HasOpened() const noexcept { return _hasOpened; }
    bool IsLocked() const noexcept { return _isLocked; }
    engine::Rigidbody* Body() const noexcept;
    bool CanBreak() const noexcept { return _canBreak; }

    // A locked door ignores kicks unless god mode is on. Closed, it opens along the player's
    // body forward with the shoes' multiplier; opened, it breaks when it can.
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // Within the explosion's door-opening radius, locked or not, it opens or breaks.
    void OnExplosionNearby(const engine::Vec3& position, const Explosion& explosion, engine::Component* source) override;

    // At most once: breaches the rooms on both sides, alerts, pushes and spins the door loose.
    void Open(const engine::Vec3& direction, float forceMultiplier, const engine::Vec3& breakForce,
              const engine::Ref<DamageType>& damageType);
    // At most once, and only with a broken variant: the break sound, the broken variant shown
    // loose with the force as an impulse on each of its bodies, the intact door hidden; a
    // collision with the exploding-door shoes explodes; the pieces hide after 3 s.
    void Break(const engine::Vec3& breakForce, const engine::Ref<DamageType>& damageType);
    void Unlock() noexcept { _isLocked = false; }
    void HideBrokenDoor();

    // Parts.
    std::vector<engine::Ref<engine::Collider>> _frameColliders;
    engine::Ref<engine::SceneObject> _fixedDoor;
    engine::Ref<engine::SceneObject> _brokenDoor;
    // Behaviour.
    WallSolidity _solidity = WallSolidity::Solid;
    bool _isBrittle = false;
    float _alertRadius = 10.0f;
    float _openForce = 10.0f;
    float _openRotation = 5.0f;
    engine::PhysicsMaterial _doorFriction;
    // Sounds.
    engine::Ref<SoundManager::EffectSoundBank> _openSound;
    engine::Ref<SoundManager::ImpactSoundBank> _breakSound;
    // Set once the door has opened and may break.
    bool _canBreak = false;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    bool ShouldBreakOnCollision(const engine::Collision& collision) const;
    static engine::Routine HideLater(engine::Ref<Door> self);
    static engine::Routine AfterOpening(engine::Ref<Door> self, bool becomeBreakable);

    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Ref<engine::Collider>> _doorColliders;
    engine::Ref<engine::NavObstacle> _obstacle;
    engine::Vec3 _startPosition;
    engine::Vec3 _velocity;
    bool _isLocked = false;
    bool _hasOpened = false;
};

// Marks a door frame object.
class DoorFrame final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(DoorFrame, engine::Behaviour, "Game.DoorFrame");
};

// Keeps the door among its parents locked until unlocked: locked lights on, unlocked lights
// off at creation; unlocking waits its delay, then opens the lock mechanisms and swaps the
// lights with a sound.
class DoorLock final : public engine::Behaviour {
    ENGINE_TYPE(DoorLock, engine::Behaviour, "Game.DoorLock");

public:
    void Unlock();

    float _openDelay = 0.0f;
    std::vector<engine::Ref<engine::Animator>> _doorLocks;
    std::vector<engine::Ref<engine::SceneObject>> _lockedDoorLights;
    std::vector<engine::Ref<engine::SceneObject>> _unlockedDoorLights;
    engine::Ref<SoundManager::EffectSoundBank> _unlockSound;

protected:
    void OnCreate() override;

private:
    static engine::Routine UnlockLater(engine::Ref<DoorLock> self);
};

}  // namespace Game
