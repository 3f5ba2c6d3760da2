#pragma once
// A level scene's own settings: lighting, fog, blood colour, song and starting weapon, and
// the level world's baked rooms and its entrance and exit portals. One per level scene.
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/world/Room.h"
#include "game/state/GameplaySong.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class LevelPortal;

class LevelManager final : public Framework::SingletonBehaviour<LevelManager> {
    ENGINE_TYPE(LevelManager, engine::Behaviour, "Game.LevelManager");

public:
    engine::Color NearFogColour() const noexcept { return _nearFogColour; }
    engine::Color FarFogColour() const noexcept { return _farFogColour; }
    float FogDensity() const noexcept { return _fogDensity; }
    float FogDistance() const noexcept { return _fogDistance; }
    engine::Color BloodColour() const noexcept { return _bloodColour; }
    engine::Ref<GameplaySong> Song() const noexcept { return _song; }
    engine::Ref<engine::Template> StartingWeaponTemplate() const noexcept { return _startingWeaponTemplate; }
    const std::vector<BakedRoomData>& GetBakedRoomData() const noexcept { return _bakedRoomData; }
    // Either may be absent.
    engine::Ref<LevelPortal> Entrance() const noexcept { return _entrance; }
    engine::Ref<LevelPortal> Exit() const noexcept { return _exit; }

    // Flat ambient light of the ambient colour (alpha 1) and the engine's own fog off: the
    // game draws its own fog. For scene setup; the game does not call it.
    void ApplyLightingSettings() const;

private:
    engine::Color _ambientColour{0.6289605f, 0.6520114f, 0.6981132f, 1.0f};
    engine::Color _nearFogColour{0.2410626f, 0.0f, 0.245283f, 1.0f};
    engine::Color _farFogColour{0.2410626f, 0.0f, 0.245283f, 1.0f};
    float _fogDensity = 0.07f;
    float _fogDistance = 0.5f;
    engine::Color _bloodColour{0.8679245f, 0.2169811f, 0.6776269f, 1.0f};
    engine::Ref<GameplaySong> _song;
    engine::Ref<engine::Template> _startingWeaponTemplate;

public:
    // Written by the level bake.
    std::vector<BakedRoomData> _bakedRoomData;
    engine::Ref<LevelPortal> _entrance;
    engine::Ref<LevelPortal> _exit;
};

// Level start runs LevelManager, Player, EnemyManager (-300), RoomManager (-200), Enemy,
// then CullingManager (default 0).
ENGINE_EXECUTION_ORDER(LevelManager, -500);

}  // namespace Game
