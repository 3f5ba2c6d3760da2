#pragma once
// Swings an opened door shut again: once the player has stayed away from it long enough, the
// door joint's angular drive stiffens towards its closing spring. A kick lets the door go and
// pushes it.
#include "game/player/IDamagable.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Transform.h"

namespace Game {

class Door;

class AutoClosingDoorBehaviour final : public engine::Behaviour, public IKickListener {
    ENGINE_TYPE(AutoClosingDoorBehaviour, engine::Behaviour, "Game.AutoClosingDoorBehaviour");

public:
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;

    bool IsPlayerClearOfDoor() const noexcept { return _isPlayerClearOfDoor; }
    float CloseDelayTimer() const noexcept { return _closeDelayTimer; }

    float _playerDetectRadius = 3.0f;
    float _closeDelay = 1.0f;
    float _closeDriveSpring = 100.0f;
    float _closeDriveIncreaseRate = 50.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetDriveSpring(float spring);
    float DriveSpring() const;

    engine::Ref<Door> _door;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::SixDofJoint> _doorJoint;
    engine::Ref<engine::Transform> _playerTransform;
    bool _isPlayerClearOfDoor = false;
    float _closeDelayTimer = 0.0f;
};

}  // namespace Game
