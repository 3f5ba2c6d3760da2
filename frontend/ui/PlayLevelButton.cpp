/*
 * Turns a click into a level load by asking the enclosing location panel which level button is
 * selected at that moment.
 */
#include "frontend/ui/PlayLevelButton.h"

#include "frontend/ui/LevelButton.h"
#include "frontend/ui/WorldMapLocationPanel.h"
#include "frontend/ui/WorldMapSound.h"
#include "game/state/GameState.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void PlayLevelButton::OnCreate() {
    ButtonBehaviour::OnCreate();
    // The search includes inactive parents, so the panel is found even while it is hidden.
    _locationPanel = Owner().FindInParents<WorldMapLocationPanel>(engine::Inactive::Include);
}

void PlayLevelButton::OnClick() {
    ButtonBehaviour::OnClick();
    if (WorldMapSound* sound = WorldMapSound::Instance().TryGet()) sound->OnLevelStarted();
    const WorldMapLocationPanel* panel = _locationPanel.TryGet();
    const LevelButton* button = panel ? panel->SelectedLevelButton() : nullptr;
    // Without a panel or a selected button, no level is loaded.
    if (button) Game::GameState::LoadLevel(button->Level());
}

}  // namespace Frontend
