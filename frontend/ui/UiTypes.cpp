/*
 * Gathers the front end's start-up work in one function: it touches the reflection entry of each
 * listed type, then connects the pause menu and the tutorial prompts to the slots that game code
 * calls. It keeps no state of its own.
 */
#include "frontend/ui/UiTypes.h"

#include "frontend/ui/AchievementProgressBox.h"
#include "frontend/ui/AmmoCounter.h"
#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/Crosshair.h"
#include "frontend/ui/DiagramLine.h"
#include "frontend/ui/DiegeticUIElement.h"
#include "frontend/ui/EndGameScreen.h"
#include "frontend/ui/HUD.h"
#include "frontend/ui/ImageWithUnderlay.h"
#include "frontend/ui/InteractableMarker.h"
#include "frontend/ui/LevelButton.h"
#include "frontend/ui/LevelEndScreen.h"
#include "frontend/ui/LevelSelectButton.h"
#include "frontend/ui/LevelSelectScreen.h"
#include "frontend/ui/LocationLabel.h"
#include "frontend/ui/MedalNotification.h"
#include "frontend/ui/PauseMenu.h"
#include "frontend/ui/PlayLevelButton.h"
#include "frontend/ui/ScaleOnSelect.h"
#include "frontend/ui/ScalePulse.h"
#include "frontend/ui/SewerLevelSelectScreen.h"
#include "frontend/ui/ShoeCollectionButton.h"
#include "frontend/ui/ShoeCollectionScreen.h"
#include "frontend/ui/TextPulse.h"
#include "frontend/ui/TitleScreen.h"
#include "frontend/ui/TutorialManager.h"
#include "frontend/ui/UIColorChanger.h"
#include "frontend/ui/UIImageAnimator.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapCamera.h"
#include "frontend/ui/WorldMapLevelPanel.h"
#include "frontend/ui/WorldMapLocation.h"
#include "frontend/ui/WorldMapLocationPanel.h"
#include "frontend/ui/WorldMapSound.h"
#include "platform/reflect/Reflect.h"

namespace Frontend {

// A new behaviour or reflected enum of the front end needs its header above and a line here. The
// list is alphabetical, with nested types right after the type that holds them, which makes a gap
// easy to spot.
void RegisterUiTypes() {
    engine::TypeOf<AchievementProgressBox>();
    engine::TypeOf<AmmoCounter>();
    engine::TypeOf<AmmoCounterBullet>();
    engine::TypeOf<ButtonBehaviour>();
    // Nested types have their own reflection entries, so naming the outer type is not relied on to
    // bring them in.
    engine::TypeOf<ButtonBehaviour::EventListener>();
    engine::TypeOf<ButtonBehaviour::PointerEventType>();
    engine::TypeOf<Crosshair>();
    engine::TypeOf<DiagramLine>();
    engine::TypeOf<DiegeticUIElement>();
    engine::TypeOf<DiegeticUIElement::Anchor>();
    engine::TypeOf<EndGameScreen>();
    engine::TypeOf<HUD>();
    engine::TypeOf<ImageWithUnderlay>();
    engine::TypeOf<InteractableMarker>();
    engine::TypeOf<LevelButton>();
    engine::TypeOf<LevelEndScreen>();
    engine::TypeOf<LevelSelectButton>();
    engine::TypeOf<LevelSelectScreen>();
    // This and LocationUnlockState are the states that WorldMap works out for levels and
    // locations.
    engine::TypeOf<LevelUnlockState>();
    engine::TypeOf<LocationLabel>();
    engine::TypeOf<LocationUnlockState>();
    engine::TypeOf<MedalNotification>();
    engine::TypeOf<PauseMenu>();
    engine::TypeOf<PlayLevelButton>();
    engine::TypeOf<ScaleOnSelect>();
    engine::TypeOf<ScalePulse>();
    engine::TypeOf<SewerLevelSelectScreen>();
    engine::TypeOf<ShoeCollectionButton>();
    engine::TypeOf<ShoeCollectionScreen>();
    engine::TypeOf<TextPulse>();
    engine::TypeOf<TitleScreen>();
    // The manager, the text line and the trigger share one header but are three separate types, so
    // each has its own line.
    engine::TypeOf<TutorialManager>();
    engine::TypeOf<TutorialText>();
    engine::TypeOf<TutorialTrigger>();
    engine::TypeOf<UIColorChanger>();
    engine::TypeOf<UIImageAnimator>();
    engine::TypeOf<WorldMap>();
    engine::TypeOf<WorldMapCamera>();
    engine::TypeOf<WorldMapLevelPanel>();
    engine::TypeOf<WorldMapLocation>();
    engine::TypeOf<WorldMapLocationPanel>();
    engine::TypeOf<WorldMapSound>();
    // Connecting needs no scene object for the prompts, because their handlers find the current
    // instances on each call. Until TutorialManager::ConnectSlots has run, its handlers are not in
    // the service slots.
    PauseMenu::ConnectSlots();
    TutorialManager::ConnectSlots();
}

}  // namespace Frontend
