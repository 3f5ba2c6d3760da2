#pragma once
// The shoe selection scene: a grid of every shoe of this build; picking one shows its name,
// icon, description and the achievements it needs with their progress. Only an unlocked shoe
// can be selected; selecting stores it as the player's shoe and returns to the world map, and
// the back button or Escape return without storing.
#include <optional>

#include "framework/engine/ChildPool.h"
#include "framework/engine/Singleton.h"
#include "frontend/ui/AchievementProgressBox.h"
#include "frontend/ui/ShoeCollectionButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Game {
class ShoeType;
}

namespace Frontend {

class ShoeCollectionScreen final : public Framework::SingletonBehaviour<ShoeCollectionScreen> {
    ENGINE_TYPE(ShoeCollectionScreen, engine::Behaviour, "Game.ShoeCollectionScreen");

public:
    ShoeCollectionScreen() = default;
    ShoeCollectionScreen(const ShoeCollectionScreen& other);

    // Shows the shoe, locked or not, with its achievements.
    void OnShoeCollectionButtonClicked(const engine::Ref<Game::ShoeType>& shoeType);
    void OnSelectShoeButtonClicked();
    void OnBackButtonClicked();

    const engine::Ref<Game::ShoeType>& SelectedShoeType() const noexcept { return _selectedShoeType; }
    // The grid's buttons and the shown shoe's boxes in use.
    int32_t ButtonCount() const { return _shoeCollectionButtons ? _shoeCollectionButtons->ElementCount() : 0; }
    ShoeCollectionButton& Button(int32_t index) const;
    int32_t BoxCount() const { return _achievementProgressBoxes ? _achievementProgressBoxes->ElementCount() : 0; }
    AchievementProgressBox& Box(int32_t index) const;

    engine::Ref<engine::SceneObject> _shoeCollectionButtonPrototype;
    engine::Ref<engine::SceneObject> _achievementProgressBoxPrototype;
    engine::Ref<engine::Text> _selectedShoeNameText;
    engine::Ref<engine::Image> _selectedShoeIcon;
    engine::Ref<engine::Sprite> _shoeLockedIcon;  // read by nothing
    engine::Ref<engine::Text> _selectedShoeDescriptionText;
    engine::Ref<engine::Button> _selectShoeButton;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::optional<Framework::ChildPool<ShoeCollectionButton>> _shoeCollectionButtons;
    std::optional<Framework::ChildPool<AchievementProgressBox>> _achievementProgressBoxes;
    engine::Ref<Game::ShoeType> _selectedShoeType;
};

}  // namespace Frontend
