/*
 * Requests the type of each game-state class and enum, connects the slots of the gameplay manager
 * and the music, and lastly refers to the start-up functions without calling them. It belongs at
 * start-up, before anything depends on these types or slots.
 */
#include "game/state/StateTypes.h"

#include "game/state/Achievement.h"
#include "game/state/AchievementKinds.h"
#include "game/state/GameplayManager.h"
#include "game/state/Cheats.h"
#include "game/state/DebugInfo.h"
#include "game/state/FadeMode.h"
#include "game/state/GameConfig.h"
#include "game/state/GameState.h"
#include "game/state/GameplaySong.h"
#include "game/state/IInputProvider.h"
#include "game/state/Layer.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelStats.h"
#include "game/state/Loading.h"
#include "game/state/Music.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/Location.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneViewCameraMode.h"
#include "game/state/ShoeType.h"
#include "game/state/TutorialPrompt.h"
#include "game/state/SortingLayer.h"
#include "game/state/Tag.h"
#include "game/state/Terminal.h"
#include "game/state/StoryCharacter.h"

namespace Game {

void RegisterStateTypes() {
    engine::TypeOf<LayerName>();
    engine::TypeOf<SortingLayerName>();
    engine::TypeOf<GameStats>();
    engine::TypeOf<LevelStats>();
    engine::TypeOf<Achievement>();
    // The concrete achievement kinds are registered by their own function, straight after their
    // shared Achievement type.
    RegisterAchievementKinds();
    engine::TypeOf<GameplayManager>();
    GameplayManager::ConnectSlots();
    engine::TypeOf<IInputProvider>();
    engine::TypeOf<StoryCharacter>();
    engine::TypeOf<StoryCharacterMask>();
    engine::TypeOf<GameplaySong>();
    engine::TypeOf<GameplaySongMask>();
    engine::TypeOf<LevelManager>();
    engine::TypeOf<Music>();
    // Until this has run, the game-state slot for stopping the music does not lead to Music.
    Music::ConnectSlots();
    engine::TypeOf<LevelType>();
    engine::TypeOf<Level>();
    engine::TypeOf<Location>();
    engine::TypeOf<LocationMask>();
    engine::TypeOf<LocationType>();
    engine::TypeOf<LocationTypeMask>();
    engine::TypeOf<ShoeType>();
    engine::TypeOf<ShoeTypeMask>();
    engine::TypeOf<TutorialPrompt>();
    engine::TypeOf<TutorialPromptMask>();
    engine::TypeOf<SceneViewCameraMode>();
    engine::TypeOf<SceneViewCameraModeMask>();
    engine::TypeOf<GameConfig>();
    engine::TypeOf<LevelSave>();
    engine::TypeOf<PlayerSave>();
    engine::TypeOf<AchievementSave>();
    engine::TypeOf<Loading>();
    engine::TypeOf<FadeMode>();
    // Referencing the start-up hooks keeps their object files, and so the hooks, linked.
    [[maybe_unused]] void (*volatile layers)() = &Layer::ApplyCollisionSettings;
    // Storing an address in a volatile pointer counts as a visible effect, so the compiler must
    // keep it even though the variable is never read. With a plain pointer the store could be
    // dropped, and the reference that makes the linker take the object file from a library would
    // go with it.
    [[maybe_unused]] void (*volatile names)() = &LocalizationHelper::RegisterDisplayStrings;
    [[maybe_unused]] void (*volatile cheats)() noexcept = &Cheats::ResetFlags;
    [[maybe_unused]] void (*volatile console)() = &Terminal::Init;
    [[maybe_unused]] void (*volatile overlay)() = &DebugInfo::Init;
    [[maybe_unused]] void (*volatile sceneFlow)() = &GameState::RuntimeInitializeOnLoad;
    // A new start-up hook whose object file nothing else refers to needs a line like these.
    [[maybe_unused]] void (*volatile loadingText)() = &Loading::RegisterDisplayStrings;
}

}  // namespace Game
