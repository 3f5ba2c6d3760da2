#pragma once
// Tries to fire once, in its first frame, after every object of the scene was created.
#include "game/world/Trigger.h"

namespace Game {

class OnStartTrigger final : public Trigger {
    ENGINE_TYPE_NO_MEMBERS(OnStartTrigger, Trigger, "Game.OnStartTrigger");

public:
    OnStartTrigger() = default;
    OnStartTrigger(const OnStartTrigger& other) : Trigger(other) {}

    std::string GetDescription() const override { return "On Start"; }

protected:
    void OnFirstFrame() override { TryTrigger(); }
};

}  // namespace Game
