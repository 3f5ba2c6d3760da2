#pragma once
// The gameplay songs: an idle track and looping sections that play in sync. The music
// player that plays them comes with the game's music.
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/audio/AudioClip.h"

namespace Game {

class GameplaySong final : public Framework::ScriptableEnum {
    ENGINE_TYPE(GameplaySong, Framework::ScriptableEnum, "Game.GameplaySong");

public:
    // Of the audible section at full intensity; 0..1.
    float Volume = 1.0f;
    // Of the idle track at zero intensity; 0..1.
    float IdleVolume = 1.0f;
    engine::AudioClipPtr IdleTrack;
    std::vector<engine::AudioClipPtr> Sections;
    // Never drawn at random.
    bool ExcludeFromSongSelection = false;

    static engine::Ref<GameplaySong> SnakeDrone();
    static engine::Ref<GameplaySong> Song1();
    static engine::Ref<GameplaySong> Song2();
    static engine::Ref<GameplaySong> Song3();
    static engine::Ref<GameplaySong> Song4();
    static engine::Ref<GameplaySong> Song5();
    static engine::Ref<GameplaySong> Song6();
    static engine::Ref<GameplaySong> Song7();
    static engine::Ref<GameplaySong> Song8();
    static engine::Ref<GameplaySong> Song9();
    static engine::Ref<GameplaySong> SpaMusic();
    static const std::vector<engine::Ref<GameplaySong>>& AllGameplaySongs();
};

class GameplaySongMask final : public Framework::ScriptableEnumMask<GameplaySong> {
    ENGINE_TYPE(GameplaySongMask, engine::NoBase, "Game.GameplaySongMask");
};

}  // namespace Game
