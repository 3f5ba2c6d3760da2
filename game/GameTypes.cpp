#include "game/GameTypes.h"

#include "game/state/StateTypes.h"
#include "platform/reflect/Reflect.h"

namespace Game {

void RegisterTypes() { RegisterStateTypes(); }

}  // namespace Game
