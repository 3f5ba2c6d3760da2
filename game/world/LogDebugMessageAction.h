#pragma once
// Writes its message to the log as information.
#include "game/world/TriggerComponent.h"

namespace Game {

class LogDebugMessageAction final : public TriggerAction {
    ENGINE_TYPE(LogDebugMessageAction, TriggerAction, "Game.LogDebugMessageAction");

public:
    LogDebugMessageAction() = default;
    LogDebugMessageAction(const LogDebugMessageAction& other) : TriggerAction(other), _message(other._message) {}

    void Execute() override;
    // "Log Message: " and the message; empty for an empty message.
    std::string GetDescription() const override;

    std::string _message;
};

}  // namespace Game
