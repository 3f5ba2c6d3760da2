/*
 * Hands every listed snake the same target reference, not a position; an empty list does nothing.
 */
#include "game/world/SetSnakeTargetAction.h"

#include "game/enemies/Snake.h"

namespace Game {

void SetSnakeTargetAction::Execute() {
    for (size_t i = 0; i < _snakes.size(); ++i) _snakes[i].Get().SetTarget(_target);
}

ENGINE_DESCRIBE(SetSnakeTargetAction) {
    ENGINE_FIELD(_snakes);
    ENGINE_FIELD(_target);
}

}  // namespace Game
