#include "game/world/Door.h"

#include "game/player/Damage.h"
#include "game/player/ExplodingDoorAbility.h"
#include "game/player/IPlayer.h"
#include "game/player/Player.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

bool Door::CanSeperateRooms() const noexcept {
    return _solidity == WallSolidity::Solid || _solidity == WallSolidity::CanSeeThrough;
}

engine::Rigidbody* Door::Body() const noexcept { return _rigidbody.TryGet(); }

void Door::OnCreate() {}

void Door::OnFixedStep() {}

void Door::OnFrame() {}

void Door::OnContactBegin(const engine::Collision& collision) { static_cast<void>(collision); }

bool Door::ShouldBreakOnCollision(const engine::Collision& collision) const {
    static_cast<void>(collision);
    return false;
}

void Door::OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                    engine::Collider* collider) {
    static_cast<void>(attack);
    static_cast<void>(position);
    static_cast<void>(direction);
    static_cast<void>(collider);
}

void Door::OnExplosionNearby(const engine::Vec3& position, const Explosion& explosion, engine::Component* source) {
    static_cast<void>(position);
    static_cast<void>(explosion);
    static_cast<void>(source);
}

void Door::Open(const engine::Vec3& direction, float forceMultiplier, const engine::Vec3& breakForce,
                const engine::Ref<DamageType>& damageType) {
    static_cast<void>(direction);
    static_cast<void>(forceMultiplier);
    static_cast<void>(breakForce);
    static_cast<void>(damageType);
}

engine::Routine Door::AfterOpening(engine::Ref<Door> self) {
    static_cast<void>(self);
    co_return;
}

void DoorLock::OnCreate() {}

void DoorLock::Unlock() {}

engine::Routine DoorLock::UnlockLater(engine::Ref<DoorLock> self) {
    static_cast<void>(self);
    co_return;
}

void Door::Break(const engine::Vec3& breakForce, const engine::Ref<DamageType>& damageType) {
    engine::SceneObject* broken = _brokenDoor.TryGet();
    if (!_canBreak || !broken) return;
    _canBreak = false;
    SoundManager::ImpactSoundBankExtenstions::Play(_breakSound, GetTransform().Position(), 5.0f);
    broken->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    broken->SetActive(true);
    if (engine::SceneObject* fixed = _fixedDoor.TryGet()) fixed->SetActive(false);
    for (engine::Rigidbody* body : broken->FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include)) {
        body->AddForce(breakForce, engine::ForceMode::Impulse);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
    }
    if (damageType && damageType == DamageType::Collision())
        if (IPlayer* player = IPlayer::LevelPlayer())
            if (const Player* p = dynamic_cast<const Player*>(player))
                if (ExplodingDoorAbility* ability = p->GetAbility<ExplodingDoorAbility>())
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
