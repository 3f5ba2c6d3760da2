/*
 * Hands the message on unchanged, even when it is empty; only the description treats an empty
 * message as a case of its own.
 */
#include "game/world/LogDebugMessageAction.h"

#include "platform/core/Log.h"

namespace Game {

void LogDebugMessageAction::Execute() { engine::Log::Info(_message, this); }

std::string LogDebugMessageAction::GetDescription() const {
    return _message.empty() ? std::string() : Prefixed("Log Message: ", _message);
}

ENGINE_DESCRIBE(LogDebugMessageAction) { ENGINE_FIELD(_message); }

}  // namespace Game
