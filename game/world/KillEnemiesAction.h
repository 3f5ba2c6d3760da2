#pragma once
// Wakes each of its enemies, kills it and tips it over by a random turn of up to 20 degrees
// about its own x and z axes.
#include <vector>

#include "game/world/TriggerComponent.h"

namespace Game {

class Enemy;

class KillEnemiesAction final : public TriggerAction {
    ENGINE_TYPE(KillEnemiesAction, TriggerAction, "Game.KillEnemiesAction");

public:
    static constexpr float kMaxTilt = 20.0f;

    KillEnemiesAction() = default;
    KillEnemiesAction(const KillEnemiesAction& other) : TriggerAction(other), _enemies(other._enemies) {}

    void Execute() override;
    std::string GetDescription() const override { return "Kill Enemies"; }

    std::vector<engine::Ref<Enemy>> _enemies;
};

}  // namespace Game
