#include "game/state/StateTypes.h"

#include "game/state/Achievement.h"
#include "game/state/Cheats.h"
#include "game/state/GameplaySong.h"
#include "game/state/IInputProvider.h"
#include "game/state/Layer.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelStats.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/SortingLayer.h"
#include "game/state/Tag.h"
#include "game/state/StoryCharacter.h"

namespace Game {

void RegisterStateTypes() {
    engine::TypeOf<LayerName>();
    engine::TypeOf<SortingLayerName>();
    engine::TypeOf<GameStats>();
    engine::TypeOf<LevelStats>();
    engine::TypeOf<Achievement>();
    engine::TypeOf<IInputProvider>();
    engine::TypeOf<StoryCharacter>();
    engine::TypeOf<StoryCharacterMask>();
    engine::TypeOf<GameplaySong>();
    engine::TypeOf<GameplaySongMask>();
    engine::TypeOf<LevelManager>();
    // Referencing the start-up hooks keeps their object files, and so the hooks, linked.
    [[maybe_unused]] void (*volatile layers)() = &Layer::ApplyCollisionSettings;
    [[maybe_unused]] void (*volatile names)() = &LocalizationHelper::RegisterDisplayStrings;
    [[maybe_unused]] void (*volatile cheats)() noexcept = &Cheats::ResetFlags;
}

}  // namespace Game
