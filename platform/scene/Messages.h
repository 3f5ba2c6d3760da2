#pragma once
// Messages by name: a named call, with at most one argument, to the components of a scene
// object that register a method of that name (ENGINE_METHOD). It serves host messages,
// animation events, data-bound button listeners and delayed calls.
//
// Every component of the object is asked, in component order; each one's first method of
// that name (its own type's before its bases') is called: with the argument when it takes
// one, without when it takes none. A method that returns a routine has it started on that
// component. Each call runs inside its own try/catch; an argument of the wrong kind is
// logged as an InvalidCast. A message nobody takes logs a warning.
#include <optional>
#include <string_view>

#include "platform/reflect/Value.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// True when at least one component took the message.
bool SendByName(SceneObject& target, std::string_view method, const std::optional<Value>& arg = std::nullopt);
// True when SendByName would find a component to take the message (a method of that name
// taking the argument, or none when there is none), without calling it or logging.
bool HasMessageReceiver(const SceneObject& target, std::string_view method, bool withArgument);
// To the first active object of that exact name (loaded scenes in order, then the persistent
// scene); a warning when there is none.
bool SendToObjectByName(std::string_view objectName, std::string_view method,
                        const std::optional<Value>& arg = std::nullopt);

}  // namespace engine
