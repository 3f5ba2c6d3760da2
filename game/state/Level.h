#pragma once
// One level of the catalogue: its kind, the scene loaded alone, an optional scene loaded on
// top of it, its location and its marker and label offsets on the world map.
//
// Two levels are equal when their main scene references and their added scene references
// are equal (references compare by scene name; two empty ones are equal), whatever their
// other fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/engine/SceneReference.h"
#include "game/state/Location.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Game {

// Story levels count as always available and are never counted, timed or scored.
enum class LevelType : int32_t { Gameplay = 0, Story = 1 };
ENGINE_ENUM(LevelType, "Game.LevelType", Gameplay, Story)

class Level {
    ENGINE_TYPE(Level, engine::NoBase, "Game.Level");

public:
    Level() = default;
    Level(Game::LevelType levelType, std::string mainScene, std::string addedScene = {},
          engine::Ref<Game::Location> location = {})
        : _levelType(levelType),
          _mainScene(std::move(mainScene)),
          _addedScene(std::move(addedScene)),
          _location(std::move(location)) {}

    Game::LevelType LevelType() const noexcept { return _levelType; }
    engine::Ref<Game::Location> Location() const noexcept { return _location; }
    const std::string& MainSceneName() const noexcept { return _mainScene.SceneName(); }
    const std::string& AddedSceneName() const noexcept { return _addedScene.SceneName(); }
    bool HasAddedScene() const noexcept { return !_addedScene.SceneName().empty(); }
    engine::Vec3 WorldMapMarkerOffset() const noexcept { return _markerOffset; }
    engine::Vec2 WorldMapLabelOffset() const noexcept { return _labelOffset; }
    // The catalogue's first and last available gameplay levels.
    bool IsFirstLevel() const;
    bool IsFinalLevel() const;

    bool Equals(const Level& other) const;
    friend bool operator==(const Level& a, const Level& b) { return a.Equals(b); }
    // (main hash * 397) ^ added hash, an empty reference giving 0.
    size_t GetHashCode() const;
    // "main[ + added][ (location)]".
    std::string ToString() const;

private:
    Game::LevelType _levelType = Game::LevelType::Gameplay;
    Framework::SceneReference _mainScene;
    Framework::SceneReference _addedScene;
    engine::Ref<Game::Location> _location;
    engine::Vec3 _markerOffset;
    engine::Vec2 _labelOffset;
};

// == for levels held by pointer: two nulls are equal, one null is not.
bool LevelsEqual(const Level* a, const Level* b);

}  // namespace Game
