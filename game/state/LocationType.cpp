/*
 * Defines the three named location types, the list of them all, and the stored fields of the type
 * and its mask.
 */
#include "game/state/LocationType.h"

#include "game/state/NamedValue.h"

namespace Game {

GAME_NAMED_VALUE(LocationType, Apartments, "Apartments")
GAME_NAMED_VALUE(LocationType, Offices, "Offices")
GAME_NAMED_VALUE(LocationType, Sewers, "Sewers")
GAME_ALL_VALUES(LocationType, AllLocationTypes)

ENGINE_DESCRIBE(LocationType) { ENGINE_FIELD(LevelEndScreens); }
ENGINE_DESCRIBE(LocationTypeMask) { LocationTypeMask::DescribeMaskFields(type); }

}  // namespace Game
