/*
 * Runs a door from closed to open to broken, and the lock that can hold it shut. A kick or a
 * nearby explosion opens a closed door: Open frees the body, throws it and alerts rooms, enemies
 * and abilities. Breaking is allowed at once for a brittle door and after a delay for others; from
 * then on a kick, a blast or a hard enough impact swaps the door for its broken pieces. The flags
 * _hasOpened and _canBreak carry this state, and each routine looks its object up again after
 * waiting, since it may be gone.
 */
#include "game/world/Door.h"

#include <cmath>

#include "framework/engine/SceneObjectExtensions.h"
#include "game/player/Ability.h"
#include "game/player/BulletTimeAbility.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Damage.h"
#include "game/player/ExplodingDoorAbility.h"
#include "game/player/Explosion.h"
#include "game/player/Player.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/ServiceSlots.h"
#include "game/enemies/AlertLevel.h"
#include "game/state/Cheats.h"
#include "game/state/GameState.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/state/TutorialPrompt.h"
#include "game/world/PhysicsObject.h"
#include "game/world/RoomManager.h"
#include "game/world/WorldObject.h"
#include "platform/math/Random.h"
#include "platform/nav/NavObstacle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

bool Door::CanSeperateRooms() const noexcept {
    return _solidity == WallSolidity::Solid || _solidity == WallSolidity::CanSeeThrough;
}

engine::Rigidbody* Door::Body() const noexcept { return _rigidbody.TryGet(); }

void Door::OnCreate() {
    engine::SceneObject& owner = Owner();
    // Inactive children are searched as well, so a part that is switched off at level start is
    // still found.
    engine::Rigidbody* body = owner.FindInChildren<engine::Rigidbody>(engine::Inactive::Include);
    _rigidbody = body;
    _doorColliders.clear();
    if (body) {
        // The limit has to be set on the body before Open applies its torque, because it caps the
        // spin the door can reach.
        body->SetMaxAngularVelocity(kMaxAngularVelocity);
        for (engine::Collider* collider : body->Owner().FindAllInChildren<engine::Collider>(engine::Inactive::Include))
            _doorColliders.emplace_back(collider);
    }
    _obstacle = owner.FindInChildren<engine::NavObstacle>(engine::Inactive::Include);
    // The panel sits inside its frame, so contacts between the two would hold it or throw it off
    // course as it opens. Every pair of door and frame collider is excluded, skipping empty
    // references.
    for (const engine::Ref<engine::Collider>& door : _doorColliders)
        for (const engine::Ref<engine::Collider>& frame : _frameColliders)
            if (engine::Collider* a = door.TryGet())
                if (engine::Collider* b = frame.TryGet()) engine::Physics::IgnoreCollision(*a, *b, true);
    // Kept as the reference point for how far the body has travelled before an impact may break
    // it.
    _startPosition = GetTransform().Position();
    if (PhysicsObject* physics = owner.FindInChildren<PhysicsObject>(engine::Inactive::Include))
        physics->SetDamageType(DamageType::Door());
    // The mere presence of a lock component below the door makes it locked; the lock later finds
    // the door by searching its parents.
    _isLocked = owner.FindInChildren<DoorLock>(engine::Inactive::Include) != nullptr;
}

void Door::OnFixedStep() {
    // Sampled every fixed step, because by the time a contact is reported the collision has
    // already changed the body's own velocity. The impact tests and the break force need the speed
    // from before the hit.
    if (const engine::Rigidbody* body = _rigidbody.TryGet()) _velocity = body->Velocity();
}

void Door::OnFrame() {
    if (!_hasOpened || !_canBreak) return;
    engine::SceneObject& owner = Owner();
    // Open puts the door on this layer. Moving it to the other layer below makes this test fail
    // from then on, so the change happens once.
    if (owner.Layer() != Layer::Prop) return;
    const engine::Transform& t = GetTransform();
    const engine::Vec3 origin = t.Position();
    const engine::Vec3 top = origin + t.Up();
    // A standing door has the point one unit along its up axis well above its origin; once it lies
    // flat both are low. Testing both keeps an upright door with a low origin colliding.
    if (origin.y < kLyingHeight && top.y < kLyingHeight)
        Framework::SceneObjectExtensions::SetLayerRecursively(owner, Layer::PropNonColliding);
}

void Door::OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& /*position*/, const engine::Vec3& direction,
                    engine::Collider* /*collider*/) {
    if (_isLocked && !Cheats::GodMode) return;
    const engine::Vec3 breakForce = direction * attack.PropKnockback;
    const engine::Ref<DamageType> kick = DamageType::Kick();
    // The first kick only opens, and passes its break force along for a brittle door. Later kicks
    // can break the door once _canBreak is set.
    if (!_hasOpened) {
        const Player* player = Player::Instance().TryGet();
        float multiplier = 1.0f;
        if (player) {
            // The power kick takes precedence: with both abilities its own multiplier is used, and
            // the 2 of the charge kick is not added.
            if (const PowerKickAbility* power = player->GetAbility<PowerKickAbility>())
                multiplier = power->DoorKnockBackMultiplier;
            else if (player->HasAbility<ChargeKickAbility>())
                multiplier = 2.0f;
        }
        // The door flies the way the player faces rather than along the kick, which still directs
        // the break force.
        const engine::Vec3 forward = player ? player->GetTransform().Forward() : direction;
        Open(forward, multiplier, breakForce, kick);
    } else if (_canBreak && _brokenDoor) {
        Break(breakForce, kick);
    }
}

void Door::OnExplosionNearby(const engine::Vec3& position, const Explosion& explosion, engine::Component* /*source*/) {
    if (!(explosion.DoorOpeningRadius > 0.0f)) return;
    const engine::Vec3 toDoor = GetTransform().Position() - position;
    const float d = toDoor.Length();
    if (d > explosion.DoorOpeningRadius) return;
    // A blast right at the door's position has no direction, and dividing by its length would
    // fail. The zero vector gives no break force, and Open then picks the side opposite to the
    // body's forward.
    const engine::Vec3 u = d <= 0.00001f ? engine::Vec3() : toDoor / d;
    // Without a damage radius there is no falloff to speak of: no break force.
    const float falloff = explosion.DamageRadius > 0.0f ? 1.0f - d / explosion.DamageRadius : 0.0f;
    // The force fades linearly with distance: with a damage radius of 4, a distance of 1 and a
    // force of 100, the door gets 75.
    const engine::Vec3 breakForce = u * (falloff * explosion.Force);
    const engine::Ref<DamageType> type = DamageType::Explosion();
    if (!_hasOpened)
        Open(u, 1.0f, breakForce, type);
    else if (_canBreak)
        Break(breakForce, type);
}

void Door::Open(const engine::Vec3& direction, float forceMultiplier, const engine::Vec3& breakForce,
                const engine::Ref<DamageType>& damageType) {
    if (_hasOpened) return;
    GameState::LogEvent("Door Breached", this);
    // Set before anything else is notified, so a call that leads back here returns at the guard
    // above.
    _hasOpened = true;
    const ServiceSlots& slots = ServiceSlots::Get();
    if (slots.dismissPrompt) slots.dismissPrompt(TutorialPrompt::Kicking());

    const engine::Transform& t = GetTransform();
    const engine::Vec3 position = t.Position();
    if (RoomManager* rooms = RoomManager::Instance().TryGet()) {
        // Probing a short way to both sides finds the two rooms the door joins. Either may be
        // null, as with a door at the edge of the level.
        Room* front = rooms->GetRoom(position + t.Forward() * kRoomProbeDistance);
        Room* back = rooms->GetRoom(position - t.Forward() * kRoomProbeDistance);
        if (front) rooms->BreachRoom(front, false);
        if (back) rooms->BreachRoom(back, false);
    }

    SoundManager::EffectSoundBankExtenstions::Play(_openSound, position);
    if (slots.alertNearbyEnemies) slots.alertNearbyEnemies(position, _alertRadius, AlertLevel::Curious, true);
    // With the door out of the way, its obstacle must no longer block navigation through the
    // opening.
    if (_obstacle) engine::Destroy(engine::Ref<engine::Object>(_obstacle.TryGet()));

    engine::Rigidbody* body = _rigidbody.TryGet();
    const engine::Vec3 f = body ? body->Owner().GetTransform().Forward() : t.Forward();
    // Chooses the face of the door that points along the push, so it always leaves square to its
    // plane to some degree. With forward (0, 0, 1) and a push of (0, 0, -1) the dot product is -1
    // and s becomes (0, 0, -1).
    const engine::Vec3 s = engine::Vec3::Dot(f, direction) > 0.0f ? f : -f;
    engine::Vec3 v = (s + Flat(direction)).Normalized();
    // A slight lift is mixed in and the length restored to 1, so _openForce alone sets the speed.
    // The example above ends near (0, 0.1, -0.995).
    v = (v + engine::Vec3(0.0f, 0.1f, 0.0f)).Normalized();

    Owner().SetLayer(Layer::Prop);
    if (engine::SceneObject* fixed = _fixedDoor.TryGet())
        Framework::SceneObjectExtensions::SetLayerRecursively(*fixed, Layer::Prop);
    const engine::Vec2 disc = engine::Random::PointInUnitDisc();
    const float side = disc.x > 0.0f ? 1.0f : (disc.x < 0.0f ? -1.0f : 0.0f);
    // The sign of a random point decides the way it tumbles and the range its strength: an
    // _openRotation of 10 gives 5 to 10 either way.
    const float spin = side * engine::Random::Range(0.5f, 1.0f) * _openRotation;
    if (body) {
        // A kinematic body ignores forces, so this must come before the push. The push is a
        // velocity change, which makes the result independent of the door's mass.
        body->SetKinematic(false);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
        body->AddForce(v * (_openForce * forceMultiplier), engine::ForceMode::VelocityChange);
        body->AddTorque(engine::Vec3(spin, 0.0f, 0.0f), engine::ForceMode::VelocityChange);
    }

    if (_isBrittle) {
        // Break refuses while _canBreak is false, so a brittle door sets it here instead of
        // waiting for the routine.
        _canBreak = true;
        Break(breakForce, damageType);
    }
    // A brittle door passes false, so the routine does not set _canBreak again after Break has
    // cleared it.
    StartRoutine(AfterOpening(this, !_isBrittle));

    if (const Player* player = Player::Instance().TryGet())
        if (BulletTimeAbility* bulletTime = player->GetAbility<BulletTimeAbility>()) bulletTime->OnDoorOpened();
    if (GameplayManager* gameplay = GameplayManager::Instance().TryGet()) gameplay->OnDoorOpened();
}

engine::Routine Door::AfterOpening(engine::Ref<Door> self, bool becomeBreakable) {
    co_yield engine::WaitSeconds{kBreakableDelay};
    Door* door = self.TryGet();
    if (!door) co_return;
    if (becomeBreakable) door->_canBreak = true;
    // Only the remainder is waited, which puts the friction change kFrictionDelay after the
    // opening and not after the first wait.
    co_yield engine::WaitSeconds{kFrictionDelay - kBreakableDelay};
    door = self.TryGet();
    if (!door) co_return;
    for (const engine::Ref<engine::Collider>& ref : door->_doorColliders)
        if (engine::Collider* collider = ref.TryGet()) collider->SetMaterial(door->_doorFriction);
}

void Door::OnContactBegin(const engine::Collision& collision) {
    // Half the speed from before the impact is handed to the pieces, so they carry on in the
    // door's direction.
    if (ShouldBreakOnCollision(collision)) Break(_velocity * 0.5f, DamageType::Collision());
}

bool Door::ShouldBreakOnCollision(const engine::Collision& collision) const {
    const engine::Rigidbody* body = _rigidbody.TryGet();
    // The contact list must not be empty, since its first entry is read further down.
    if (!_canBreak || !body || body->IsKinematic() || collision.contacts.empty()) return false;
    const bool breakable = (LayerMasks::ThingsThatDoorsCanBreakAgainst & (1u << collision.layer)) != 0;
    // A fixed prop: on the prop layer with no body of its own.
    const bool staticProp = collision.layer == Layer::Prop && collision.rigidbody == nullptr;
    if (!breakable && !staticProp) return false;
    if (_velocity.Length() < kMinBreakSpeed) return false;
    // Height is left out, so a door that merely drops or topples in place has not travelled. This
    // keeps it from shattering on the walls around its own opening.
    if ((Flat(body->WorldCenterOfMass()) - Flat(_startPosition)).Length() < kMinBreakTravel) return false;
    const engine::Contact& contact = collision.contacts.front();
    const engine::Vec3 n = contact.normal;
    // The normal points back towards the door, so the negated product is positive when the door
    // moves into the surface and negative when it moves away.
    if (-engine::Vec3::Dot(n, _velocity) < kMinBreakFacing) return false;
    // A prop outside the mask would be missed by the ray below, so it is judged by having a
    // StaticObject on itself or a parent.
    if (staticProp && !breakable)
        return collision.object && collision.object->FindInParents<StaticObject>(engine::Inactive::Include);
    engine::RaycastHit hit;
    // The ray starts 0.25 in front of the contact and runs 0.5 into it, reaching 0.25 past the
    // surface. It reads the normal of the surface itself, which can differ from the contact's at
    // an edge.
    if (!engine::Physics::Raycast(contact.point + n * 0.25f, -n, hit, 0.5f,
                                  LayerMasks::ThingsThatDoorsCanBreakAgainst))
        return false;
    // With the velocity normalized this is the cosine of the impact angle: 1 for a head-on hit,
    // about 0.71 at 45 degrees.
    return -engine::Vec3::Dot(hit.normal, _velocity.Normalized()) >= kMinBreakFacing;
}

void Door::Break(const engine::Vec3& breakForce, const engine::Ref<DamageType>& damageType) {
    engine::SceneObject* broken = _brokenDoor.TryGet();
    if (!_canBreak || !broken) return;
    // Clearing the flag here limits the door to one break, even when several contacts arrive
    // together.
    _canBreak = false;
    SoundManager::ImpactSoundBankExtenstions::Play(_breakSound, GetTransform().Position(), 5.0f);
    // Detached with its world pose kept, so the pieces stay where the door was and no longer
    // follow it or disappear with a former parent.
    broken->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    broken->SetActive(true);
    if (engine::SceneObject* fixed = _fixedDoor.TryGet()) fixed->SetActive(false);
    for (engine::Rigidbody* body : broken->FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include)) {
        body->AddForce(breakForce, engine::ForceMode::Impulse);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
    }
    // Only a door broken by hitting something can set off the ability; kicks and blasts pass a
    // different damage type.
    if (damageType && damageType == DamageType::Collision())
        if (const Player* player = Player::Instance().TryGet())
            if (ExplodingDoorAbility* ability = player->GetAbility<ExplodingDoorAbility>())
                ability->CreateExplosion(GetTransform().Position() + GetTransform().Up() * 1.25f);
    StartRoutine(HideLater(this));
}

void Door::HideBrokenDoor() {
    if (engine::SceneObject* broken = _brokenDoor.TryGet()) broken->SetActive(false);
}

engine::Routine Door::HideLater(engine::Ref<Door> self) {
    co_yield engine::WaitSeconds{kHideBrokenDelay};
    if (Door* door = self.TryGet()) door->HideBrokenDoor();
}

// Sets the lights to the locked state whatever the scene had saved, so that unlocking has a known
// state to reverse.
void DoorLock::OnCreate() {
    for (const engine::Ref<engine::SceneObject>& light : _lockedDoorLights)
        if (engine::SceneObject* o = light.TryGet()) o->SetActive(true);
    for (const engine::Ref<engine::SceneObject>& light : _unlockedDoorLights)
        if (engine::SceneObject* o = light.TryGet()) o->SetActive(false);
}

void DoorLock::Unlock() { StartRoutine(UnlockLater(this)); }

engine::Routine DoorLock::UnlockLater(engine::Ref<DoorLock> self) {
    // The delay is read from the lock before waiting. The lock is then looked up afresh, and
    // nothing is unlocked if it was destroyed meanwhile.
    if (DoorLock* lock = self.TryGet()) co_yield engine::WaitSeconds{lock->_openDelay};
    DoorLock* lock = self.TryGet();
    if (!lock) co_return;
    // The door is released first; the animations, lights and sound after it only show the change,
    // and a lock without a door above it still plays them.
    if (Door* door = lock->Owner().FindInParents<Door>(engine::Inactive::Include)) door->Unlock();
    for (const engine::Ref<engine::Animator>& animator : lock->_doorLocks)
        if (engine::Animator* a = animator.TryGet()) a->FireTrigger("Open");
    for (const engine::Ref<engine::SceneObject>& light : lock->_lockedDoorLights)
        if (engine::SceneObject* o = light.TryGet()) o->SetActive(false);
    for (const engine::Ref<engine::SceneObject>& light : lock->_unlockedDoorLights)
        if (engine::SceneObject* o = light.TryGet()) o->SetActive(true);
    // Play may return nothing, so the half-second delay is set only on a sound that exists.
    if (auto sound = SoundManager::EffectSoundBankExtenstions::Play(lock->_unlockSound, lock->GetTransform().Position()))
        sound->SetDelay(0.5f);
}

// The locked state is not among the fields, because OnCreate derives it from the door's children.
ENGINE_DESCRIBE(Door) {
    type.Implements<IKickListener>();
    type.Implements<IExplosionListener>();
    ENGINE_FIELD(_frameColliders);
    ENGINE_FIELD(_fixedDoor);
    ENGINE_FIELD(_brokenDoor);
    ENGINE_FIELD(_solidity);
    ENGINE_FIELD(_isBrittle);
    ENGINE_FIELD(_alertRadius);
    ENGINE_FIELD(_openForce);
    ENGINE_FIELD(_openRotation);
    ENGINE_FIELD(_doorFriction);
    ENGINE_FIELD(_openSound);
    ENGINE_FIELD(_breakSound);
}

ENGINE_DESCRIBE(DoorLock) {
    ENGINE_FIELD(_openDelay);
    ENGINE_FIELD(_doorLocks);
    ENGINE_FIELD(_lockedDoorLights);
    ENGINE_FIELD(_unlockedDoorLights);
    ENGINE_FIELD(_unlockSound);
}

}  // namespace Game
