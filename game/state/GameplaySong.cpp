/*
 * Defines the named song accessors and the list of all songs, and describes the fields of songs
 * and song masks to the engine's reflection.
 */
#include "game/state/GameplaySong.h"

#include "game/state/NamedValue.h"
#include "platform/audio/AudioTypes.h"

namespace Game {

// The quoted text is the song's name as data and must keep its spaces: "Snake Drone", not
// SnakeDrone.
GAME_NAMED_VALUE(GameplaySong, SnakeDrone, "Snake Drone")
GAME_NAMED_VALUE(GameplaySong, Song1, "Song 1")
GAME_NAMED_VALUE(GameplaySong, Song2, "Song 2")
GAME_NAMED_VALUE(GameplaySong, Song3, "Song 3")
GAME_NAMED_VALUE(GameplaySong, Song4, "Song 4")
GAME_NAMED_VALUE(GameplaySong, Song5, "Song 5")
GAME_NAMED_VALUE(GameplaySong, Song6, "Song 6")
GAME_NAMED_VALUE(GameplaySong, Song7, "Song 7")
GAME_NAMED_VALUE(GameplaySong, Song8, "Song 8")
GAME_NAMED_VALUE(GameplaySong, Song9, "Song 9")
GAME_NAMED_VALUE(GameplaySong, SpaMusic, "Spa Music")

GAME_ALL_VALUES(GameplaySong, AllGameplaySongs)

ENGINE_DESCRIBE(GameplaySong) {
    // Both volumes are described with the range 0 to 1.
    ENGINE_FIELD(Volume).Range(0, 1);
    ENGINE_FIELD(IdleVolume).Range(0, 1);
    ENGINE_FIELD(IdleTrack);
    ENGINE_FIELD(Sections);
    ENGINE_FIELD(ExcludeFromSongSelection);
}
ENGINE_DESCRIBE(GameplaySongMask) { GameplaySongMask::DescribeMaskFields(type); }

}  // namespace Game
