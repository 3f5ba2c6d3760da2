#pragma once
// Tries to fire every frame while the pause menu is not showing, so it fires in the first
// frame in which its conditions pass.
#include "game/world/Trigger.h"

namespace Game {

class EveryFrameTrigger final : public Trigger {
    ENGINE_TYPE_NO_MEMBERS(EveryFrameTrigger, Trigger, "Game.EveryFrameTrigger");

public:
    EveryFrameTrigger() = default;
    EveryFrameTrigger(const EveryFrameTrigger& other) : Trigger(other) {}

    std::string GetDescription() const override { return "Every frame"; }

protected:
    void OnFrame() override;
};

}  // namespace Game
