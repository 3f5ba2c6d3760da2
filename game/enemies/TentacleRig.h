#pragma once
// The rig of a tentacle enemy.
#include "game/enemies/EnemyRig.h"

namespace Game {

class TentacleRig final : public EnemyRig {
    ENGINE_TYPE_NO_MEMBERS(TentacleRig, EnemyRig, "Game.TentacleRig");

public:
    bool CanBeInterruptedNow() const override { return true; }
    bool IsCorpseMoving() const override { return false; }
    engine::Vec3 GetCenterPosition() const override { return GetTransform().Position(); }
    void SetDancing(bool dance) override { _isDancing = dance; }
    void Die() override {}

    bool _isDancing = false;
};

}  // namespace Game
