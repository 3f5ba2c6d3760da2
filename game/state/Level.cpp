/*
 * Compares levels by their pair of scene names and derives the hash and text from the same object.
 * The first and final checks fetch the boundary level from the game configuration and go through
 * LevelsEqual, so a separate Level object naming the same scenes also counts.
 */
#include "game/state/Level.h"

#include "game/state/GameConfig.h"

namespace Game {

bool Level::IsFirstLevel() const {
    engine::Ref<GameConfig> config = GameConfig::Instance();
    // Without a configuration, or with a null boundary level, the answer is false.
    return config && LevelsEqual(this, config->GetFirstGameplayLevel());
}

bool Level::IsFinalLevel() const {
    engine::Ref<GameConfig> config = GameConfig::Instance();
    return config && LevelsEqual(this, config->GetFinalGameplayLevel());
}

bool Level::Equals(const Level& other) const {
    if (this == &other) return true;
    return _mainScene.SceneName() == other._mainScene.SceneName() &&
           _addedScene.SceneName() == other._addedScene.SceneName();
}

// Multiplying only the main hash makes the result depend on which scene is main.
size_t Level::GetHashCode() const { return (_mainScene.GetHashCode() * 397u) ^ _addedScene.GetHashCode(); }

std::string Level::ToString() const {
    std::string text = MainSceneName();
    if (HasAddedScene()) text += " + " + AddedSceneName();
    if (Game::Location* location = _location.TryGet()) text += " (" + location->Name() + ")";
    return text;
}

bool LevelsEqual(const Level* a, const Level* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

ENGINE_DESCRIBE(Level) {
    ENGINE_FIELD(_levelType);
    ENGINE_FIELD(_mainScene);
    ENGINE_FIELD(_addedScene);
    ENGINE_FIELD(_location);
    ENGINE_FIELD(_markerOffset);
    ENGINE_FIELD(_labelOffset);
}

}  // namespace Game
