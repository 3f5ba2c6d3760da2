/*
 * Shows one shoe and its lock state, and reports clicks to the collection screen, which decides
 * what is selected and answers through SetIsSelected. Setup can be called again on the same button
 * for another shoe.
 */
#include "frontend/ui/ShoeCollectionButton.h"

#include <string>

#include "frontend/ui/ShoeCollectionScreen.h"
#include "frontend/ui/UIColorChanger.h"
#include "game/state/ShoeType.h"
#include "platform/core/Text.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void ShoeCollectionButton::OnCreate() {
    ButtonBehaviour::OnCreate();
    if (const engine::Text* name = _nameText.TryGet()) _baseColor = name->GetColor();
}

void ShoeCollectionButton::Setup(const engine::Ref<Game::ShoeType>& shoeType) {
    _shoeType = shoeType;
    const Game::ShoeType* shoe = shoeType.TryGet();
    // An empty reference is still stored, but the visuals keep what they showed before.
    if (!shoe) return;
    if (engine::Text* name = _nameText.TryGet()) name->SetText(shoe->DisplayName);
    if (engine::Image* icon = _icon.TryGet()) icon->SetSprite(shoe->Icon.TryGet());

    const bool unlocked = shoe->IsUnlocked();
    if (engine::SceneObject* overlay = _lockedOverlay.TryGet()) overlay->SetActive(!unlocked);
    if (!unlocked)
        if (engine::Text* progress = _unlockProgressText.TryGet()) {
            std::string line = engine::text::IntToText(shoe->GetNumCompletedAchievements());
            line += " <i>I</i> ";
            line += engine::text::IntToText(static_cast<int64_t>(shoe->AchievementsRequiredToUnlock.size()));
            progress->SetText(line);
        }

    // Both cases are handled because a button that is set up again may still carry the locked
    // colour from its previous shoe.
    for (UIColorChanger* changer : Owner().FindAllInChildren<UIColorChanger>()) {
        if (unlocked)
            changer->ResetColor();
        else
            changer->ChangeColor(_lockedColor);
    }
}

void ShoeCollectionButton::SetIsSelected(bool selected) {
    if (engine::SceneObject* indicator = _selectionIndicator.TryGet()) indicator->SetActive(selected);
}

void ShoeCollectionButton::OnClick() {
    // The click passes on the shoe, not the button; the screen finds the matching button by
    // comparing shoes.
    if (ShoeCollectionScreen* screen = ShoeCollectionScreen::Instance().TryGet())
        screen->OnShoeCollectionButtonClicked(_shoeType);
}

ENGINE_DESCRIBE(ShoeCollectionButton) {
    ENGINE_FIELD(_nameText);
    ENGINE_FIELD(_icon);
    ENGINE_FIELD(_selectionIndicator);
    ENGINE_FIELD(_lockedOverlay);
    ENGINE_FIELD(_unlockProgressText);
    ENGINE_FIELD(_lockedColor);
}

}  // namespace Frontend
