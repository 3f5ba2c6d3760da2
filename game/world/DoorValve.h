#pragma once
// A valve wheel that unlocks doors: the first kick turns the wheel two turns back, unlocks its
// door locks and starts its ceiling pipes; later kicks only give it its after-kick material.
#include <vector>

#include "game/player/IDamagable.h"
#include "game/world/CeilingPipe.h"
#include "game/world/Door.h"
#include "game/world/WorldMaterial.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Transform.h"

namespace Game {

class DoorValve final : public engine::Behaviour, public IKickListener {
    ENGINE_TYPE(DoorValve, engine::Behaviour, "Game.DoorValve");

public:
    static constexpr float kWheelTurn = -720.0f;
    static constexpr float kWheelTurnDuration = 1.5f;

    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    bool HasBeenKicked() const noexcept { return _hasBeenKicked; }

    std::vector<engine::Ref<DoorLock>> _doorsToUnlock;
    std::vector<engine::Ref<CeilingPipe>> _ceilingPipesToTrigger;
    engine::Ref<WorldMaterial> _postKickWorldMaterial;
    engine::Ref<engine::Transform> _wheel;

private:
    bool _hasBeenKicked = false;
};

}  // namespace Game
