#pragma once
// One shoe in the shoe collection's grid: its name and icon, and for a locked shoe an overlay
// with its completed achievements out of those it requires. A click shows the shoe on the
// collection screen.
#include "frontend/ui/ButtonBehaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace Game {
class ShoeType;
}

namespace Frontend {

class ShoeCollectionButton final : public ButtonBehaviour {
    ENGINE_TYPE(ShoeCollectionButton, ButtonBehaviour, "Game.ShoeCollectionButton");

public:
    ShoeCollectionButton() = default;
    ShoeCollectionButton(const ShoeCollectionButton&) = default;

    void Setup(const engine::Ref<Game::ShoeType>& shoeType);
    void SetIsSelected(bool selected);
    const engine::Ref<Game::ShoeType>& ShoeType() const noexcept { return _shoeType; }

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::SceneObject> _selectionIndicator;
    engine::Ref<engine::SceneObject> _lockedOverlay;
    engine::Ref<engine::Text> _unlockProgressText;
    engine::Color _lockedColor = engine::Color::White();

protected:
    void OnCreate() override;
    void OnClick() override;

private:
    engine::Ref<Game::ShoeType> _shoeType;
    engine::Color _baseColor = engine::Color::White();
};

}  // namespace Frontend
