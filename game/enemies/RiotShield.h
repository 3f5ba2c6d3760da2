#pragma once
// A riot shield held by an enemy: in the right hand while the enemy lives; on its death it
// drops away as a loose prop.
#include "game/player/IDamagable.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Rigidbody;
}

namespace Game {

class Enemy;

class RiotShield final : public engine::Behaviour, public IDeathListener {
    ENGINE_TYPE(RiotShield, engine::Behaviour, "Game.RiotShield");

public:
    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;

    engine::Vec3 _positionOffset;
    engine::Vec3 _rotationOffset;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace Game
