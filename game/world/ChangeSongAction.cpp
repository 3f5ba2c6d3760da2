/*
 * Picks between the action's own song and the run's original one, then applies the optional spike
 * to whichever was chosen.
 */
#include "game/world/ChangeSongAction.h"

#include "game/state/GameplaySong.h"
#include "game/state/Music.h"

namespace Game {

void ChangeSongAction::Execute() {
    Music& music = Music::Instance().Get();
    if (_song)
        music.ChangeSong(_song);
    else
        music.ChangeToOriginalSong();
    // The spike comes after the change and does not depend on it.
    if (_spikeIntensity) music.SpikeIntensity();
}

std::string ChangeSongAction::GetDescription() const {
    const GameplaySong* song = _song.TryGet();
    return Prefixed("Change song: ", song ? std::string_view(song->Name()) : std::string_view("Original Song"));
}

ENGINE_DESCRIBE(ChangeSongAction) {
    ENGINE_FIELD(_song);
    ENGINE_FIELD(_spikeIntensity);
}

}  // namespace Game
