#include "game/GameTypes.h"

#include "platform/reflect/Reflect.h"

namespace Game {

void RegisterTypes() {}

}  // namespace Game
