/*
 * Hands registration on to the state, player, enemy and world groups, in that order.
 */
#include "game/GameTypes.h"

#include "game/enemies/EnemyTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/state/StateTypes.h"
#include "game/world/WorldTypes.h"
#include "platform/reflect/Reflect.h"

namespace Game {

void RegisterTypes() {
    RegisterStateTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterWorldTypes();
}

}  // namespace Game
