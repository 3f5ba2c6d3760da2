/*
 * Runs the shoe collection from two pools, one of shoe buttons and one of achievement boxes.
 * OnCreate makes the pools, OnFirstFrame fills the grid and opens a first shoe, and each later
 * click comes back through OnShoeCollectionButtonClicked, which redraws the details. Viewing a
 * shoe changes only _selectedShoeType; the save is written when the select button is clicked.
 * Leaving by either route loads the world map.
 */
#include "frontend/ui/ShoeCollectionScreen.h"

#include "game/state/Achievement.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/SaveSystem.h"
#include "game/state/ShoeType.h"
#include "platform/core/Error.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {
constexpr int32_t kShoeCollectionState = 6;
constexpr int32_t kStartingPoolSize = 3;
}  // namespace

// A copy keeps the settings; its pools are made afresh when it comes alive.
ShoeCollectionScreen::ShoeCollectionScreen(const ShoeCollectionScreen& other)
    : SingletonBehaviour(other),
      _shoeCollectionButtonPrototype(other._shoeCollectionButtonPrototype),
      _achievementProgressBoxPrototype(other._achievementProgressBoxPrototype),
      _selectedShoeNameText(other._selectedShoeNameText),
      _selectedShoeIcon(other._selectedShoeIcon),
      _shoeLockedIcon(other._shoeLockedIcon),
      _selectedShoeDescriptionText(other._selectedShoeDescriptionText),
      _selectShoeButton(other._selectShoeButton) {}

void ShoeCollectionScreen::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Only the registered instance makes pools; a duplicate stays without them.
    if (Instance().TryGet() != this) return;
    // A pool exists only if its prototype is assigned, so code that uses one tests for it first.
    if (engine::SceneObject* prototype = _shoeCollectionButtonPrototype.TryGet())
        _shoeCollectionButtons.emplace(*prototype, kStartingPoolSize);
    if (engine::SceneObject* prototype = _achievementProgressBoxPrototype.TryGet())
        _achievementProgressBoxes.emplace(*prototype, kStartingPoolSize);
}

ShoeCollectionButton& ShoeCollectionScreen::Button(int32_t index) const {
    // Without a pool no index can be valid, so this is reported as an index out of range instead
    // of reading an empty optional.
    if (!_shoeCollectionButtons) throw engine::ArgumentOutOfRange("index", "the screen has no shoe buttons");
    return _shoeCollectionButtons->GetElement(index);
}

AchievementProgressBox& ShoeCollectionScreen::Box(int32_t index) const {
    if (!_achievementProgressBoxes) throw engine::ArgumentOutOfRange("index", "the screen has no achievement boxes");
    return _achievementProgressBoxes->GetElement(index);
}

void ShoeCollectionScreen::OnFirstFrame() {
    const engine::Ref<Game::ShoeType> selected = Game::SaveSystem::GetSelectedShoeType();
    bool selectedListed = false;
    if (const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance(); config && _shoeCollectionButtons) {
        // Clearing first means the grid holds just the shoes added below.
        _shoeCollectionButtons->Clear();
        for (const engine::Ref<Game::ShoeType>& shoe : config->Shoes) {
            // Empty entries and shoes not available in this build get no button, so button indices
            // need not match the indices in the config's list.
            if (!shoe || !shoe->IsAvailableInCurrentBuild()) continue;
            ShoeCollectionButton& button = _shoeCollectionButtons->Add();
            button.Setup(shoe);
            button.SetIsSelected(shoe == selected);
            // Remembers whether the saved shoe really got a button; it may be saved but not
            // available in this build.
            selectedListed = selectedListed || shoe == selected;
        }
    }
    // Opens the saved shoe if it is in the grid, otherwise the first one listed. If the config
    // holds shoes A, B and C, C is saved and C is not available, A opens. With no buttons at all
    // nothing is opened.
    if (selected && selectedListed)
        OnShoeCollectionButtonClicked(selected);
    else if (ButtonCount() > 0)
        OnShoeCollectionButtonClicked(Button(0).ShoeType());
    // The slot is tested first, because it may not have been filled.
    if (const auto& change = Game::GameSlots::Get().changeHostState) change(kShoeCollectionState);
}

void ShoeCollectionScreen::OnFrame() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnBackButtonClicked();
}

// Serves both the opening choice and later clicks. An empty reference is allowed: it clears the
// name, icon and description, leaves no boxes and disables the select button.
void ShoeCollectionScreen::OnShoeCollectionButtonClicked(const engine::Ref<Game::ShoeType>& shoeType) {
    _selectedShoeType = shoeType;
    const Game::ShoeType* shoe = shoeType.TryGet();
    if (engine::Text* name = _selectedShoeNameText.TryGet()) name->SetText(shoe ? shoe->DisplayName : "");
    if (engine::Image* icon = _selectedShoeIcon.TryGet()) icon->SetSprite(shoe ? shoe->Icon.TryGet() : nullptr);
    if (engine::Text* text = _selectedShoeDescriptionText.TryGet()) text->SetText(shoe ? shoe->Description : "");

    // The boxes are in use (active) before they are set up, so their colour changers take part.
    if (_achievementProgressBoxes) {
        // The boxes of the shoe shown before are released first, so the count follows the new
        // shoe: going from one with 4 achievements to one with 2 leaves 2 boxes in use.
        _achievementProgressBoxes->Clear();
        if (shoe)
            for (const engine::Ref<Game::Achievement>& achievement : shoe->AchievementsRequiredToUnlock)
                if (const Game::Achievement* a = achievement.TryGet()) _achievementProgressBoxes->Add().Setup(*a);
    }

    // A locked shoe can be looked at but not chosen, and this is where that rule is kept:
    // OnSelectShoeButtonClicked does not test the lock again.
    if (engine::Button* select = _selectShoeButton.TryGet()) select->SetInteractable(shoe && shoe->IsUnlocked());
    // Every button is updated, not just the clicked one, so the earlier selection loses its mark.
    for (int32_t i = 0; i < ButtonCount(); ++i) {
        ShoeCollectionButton& button = Button(i);
        button.SetIsSelected(button.ShoeType() == shoeType);
    }
}

void ShoeCollectionScreen::OnSelectShoeButtonClicked() {
    // The choice is saved before the world map is loaded, so it is already in place when the map
    // starts.
    Game::SaveSystem::SaveSelectedShoe(_selectedShoeType.TryGet());
    Game::GameState::LoadWorldMap();
}

// Leaves without saving, so the shoe saved earlier stays the selected one.
void ShoeCollectionScreen::OnBackButtonClicked() { Game::GameState::LoadWorldMap(); }

ENGINE_DESCRIBE(ShoeCollectionScreen) {
    ENGINE_FIELD(_shoeCollectionButtonPrototype);
    ENGINE_FIELD(_achievementProgressBoxPrototype);
    ENGINE_FIELD(_selectedShoeNameText);
    ENGINE_FIELD(_selectedShoeIcon);
    ENGINE_FIELD(_shoeLockedIcon);
    ENGINE_FIELD(_selectedShoeDescriptionText);
    ENGINE_FIELD(_selectShoeButton);
    ENGINE_METHOD(OnSelectShoeButtonClicked);
    ENGINE_METHOD(OnBackButtonClicked);
}

}  // namespace Frontend
