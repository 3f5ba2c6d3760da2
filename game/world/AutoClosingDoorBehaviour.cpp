/*
 * Watches the player's distance once the door has opened and, after an unbroken stay outside the
 * radius, raises the joint's drive spring frame by frame. _isPlayerClearOfDoor separates the two
 * phases: OnFrame counts the delay while it is false and stiffens the spring while it is true.
 * OnKicked drops the flag and the spring together, which puts the door back in the waiting phase.
 */
#include "game/world/AutoClosingDoorBehaviour.h"

#include "game/player/Player.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/world/Door.h"
#include "game/world/PhysicsObject.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Game {

void AutoClosingDoorBehaviour::OnCreate() {
    engine::SceneObject& owner = Owner();
    _door = owner.FindInParents<Door>(engine::Inactive::Include);
    _rigidbody = owner.Get<engine::Rigidbody>();
    _doorJoint = owner.Get<engine::SixDofJoint>();
}

void AutoClosingDoorBehaviour::OnFrame() {
    const Door* door = _door.TryGet();
    if (!door || !door->HasOpened()) return;
    if (!_playerTransform)
        if (const Player* player = Player::Instance().TryGet()) _playerTransform = &player->GetTransform();
    const float step = engine::Time::Step();
    if (!_isPlayerClearOfDoor) {
        const engine::Transform* player = _playerTransform.TryGet();
        if (!player) return;
        const float distance = (player->Position() - GetTransform().Position()).Length();
        if (distance >= _playerDetectRadius) {
            _closeDelayTimer += step;
            // Once set, the flag stays up even if the player comes back; in this class only a kick
            // lowers it.
            if (_closeDelayTimer >= _closeDelay) _isPlayerClearOfDoor = true;
        } else {
            _closeDelayTimer = 0.0f;
        }
        return;
    }
    // With the defaults, 50 per second towards 100, a spring at zero takes two seconds to reach
    // its full value.
    SetDriveSpring(engine::math::MoveTowards(DriveSpring(), _closeDriveSpring, _closeDriveIncreaseRate * step));
}

void AutoClosingDoorBehaviour::OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position,
                                        const engine::Vec3& direction, engine::Collider* /*collider*/) {
    _isPlayerClearOfDoor = false;
    SetDriveSpring(0.0f);
    if (engine::Rigidbody* body = _rigidbody.TryGet())
        attack.ApplyPropKnockback(*body, Owner().FindInChildren<PhysicsObject>(engine::Inactive::Include), position,
                                  direction);
}

float AutoClosingDoorBehaviour::DriveSpring() const {
    const engine::SixDofJoint* joint = _doorJoint.TryGet();
    if (!joint) return 0.0f;
    const engine::SixDofJointSettings& s = joint->Settings();
    // SetDriveSpring gives both non-slerp drives the same value, so the X drive can speak for the
    // pair.
    return s.rotationDriveMode == engine::RotationDriveMode::Slerp ? s.slerpDrive.spring : s.angularXDrive.spring;
}

// The drive the joint's mode uses: the slerp drive, or the twist and swing drives together.
void AutoClosingDoorBehaviour::SetDriveSpring(float spring) {
    engine::SixDofJoint* joint = _doorJoint.TryGet();
    // OnFrame keeps calling this after the spring has reached its target; the comparison spares
    // the joint a settings write on those frames.
    if (!joint || DriveSpring() == spring) return;
    engine::SixDofJointSettings s = joint->Settings();
    if (s.rotationDriveMode == engine::RotationDriveMode::Slerp) {
        s.slerpDrive.spring = spring;
    } else {
        s.angularXDrive.spring = spring;
        s.angularYZDrive.spring = spring;
    }
    joint->SetSettings(s);
}

ENGINE_DESCRIBE(AutoClosingDoorBehaviour) {
    type.Implements<IKickListener>();
    ENGINE_FIELD(_playerDetectRadius);
    ENGINE_FIELD(_closeDelay);
    ENGINE_FIELD(_closeDriveSpring);
    ENGINE_FIELD(_closeDriveIncreaseRate);
}

}  // namespace Game
