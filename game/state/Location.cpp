/*
 * Defines the named locations, the list of them all, and the stored fields of a location and of
 * its mask.
 */
#include "game/state/Location.h"

#include "game/state/NamedValue.h"

namespace Game {

// These names are also the keys of LocalizationHelper's location table, so LocalizeLocation
// returns a name changed only here untranslated.
GAME_NAMED_VALUE(Location, BayviewHeights, "Bayview Heights")
GAME_NAMED_VALUE(Location, EastbrookApartments, "Eastbrook Apartments")
GAME_NAMED_VALUE(Location, GreenmeadowGutters, "Greenmeadow Gutters")
GAME_NAMED_VALUE(Location, NarcotomiTower, "Narcotomi Tower")
GAME_NAMED_VALUE(Location, SewerTown, "Sewer Town")
GAME_NAMED_VALUE(Location, TheSepticPools, "The Septic Pools")
GAME_NAMED_VALUE(Location, TheSlums, "The Slums")

GAME_ALL_VALUES(Location, AllLocations)

ENGINE_DESCRIBE(Location) {
    ENGINE_FIELD(LocationType);
    ENGINE_FIELD(LabelOffset);
    ENGINE_FIELD(LabelHeadingOffset);
    ENGINE_FIELD(CameraAngle);
    ENGINE_FIELD(CameraOffset);
    ENGINE_FIELD(CameraDistance);
    ENGINE_FIELD(FontSize);
}
ENGINE_DESCRIBE(LocationMask) { LocationMask::DescribeMaskFields(type); }

}  // namespace Game
