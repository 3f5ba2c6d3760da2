#pragma once
// One numbered level of the selected location on the world map: a text label with a ring
// that sits beside its anchor, on the far side from its spot on the marker, and grows and
// changes colour when selected or under the pointer. A locked level shows a lock and no
// number.
#include <cstdint>

#include "frontend/ui/ImageWithUnderlay.h"
#include "frontend/ui/WorldMap.h"
#include "game/state/Level.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

class WorldMapLocation;
class WorldMapLocationPanel;

class LevelButton final : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerClickHandler {
    ENGINE_TYPE(LevelButton, engine::Behaviour, "Game.LevelButton");

public:
    LevelButton() = default;
    // Copies the settings only: a clone finds its own parts.
    LevelButton(const LevelButton& other);

    // The text is the index + 1, or empty for a locked level.
    void Setup(const Game::Level& level, const WorldMapLocation* location, int32_t levelIndex,
               LevelUnlockState unlockState);

    bool IsMouseOver() const noexcept { return _isMouseOver; }
    bool IsUnlocked() const noexcept { return _unlockState != LevelUnlockState::Locked; }
    bool IsSelected() const;
    bool HasBeenCompleted() const noexcept {
        return _unlockState == LevelUnlockState::JustCompleted || _unlockState == LevelUnlockState::Completed;
    }
    const Game::Level& Level() const noexcept { return _level; }
    int32_t IndexInLocation() const noexcept { return _levelIndex; }
    LevelUnlockState UnlockState() const noexcept { return _unlockState; }
    engine::Text* GetText() const noexcept { return _text.TryGet(); }
    // Locked, else selected, else under the pointer, else the text's own colour.
    engine::Color GetColour() const;

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    float _selectedSize = 0.0f;
    float _mouseOverSize = 0.0f;
    float _borderSize = 120.0f;
    float _selectedBorderSize = 150.0f;
    float _mouseOverBorderSize = 120.0f;
    float _margin = 0.0f;
    float _selectedMargin = 0.0f;
    float _mouseOverMargin = 0.0f;
    engine::Color _selectedColour = engine::Color::White();
    engine::Color _mouseOverColour = engine::Color::White();
    engine::Color _lockedColour = engine::Color::White();
    engine::Ref<engine::Image> _ringImage;
    engine::Ref<ImageWithUnderlay> _ringImageUnderlay;
    engine::Ref<ImageWithUnderlay> _lockImageUnderlay;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Initialize();
    // The selected, mouse-over or plain value.
    float Choose(float selected, float mouseOver, float plain) const;

    bool _initialized = false;
    engine::Ref<engine::Text> _text;
    engine::Ref<WorldMapLocationPanel> _locationPanel;
    float _baseSize = 0.0f;
    // The smoothed font size; the text shows it cut to an integer.
    float _fontSize = 0.0f;
    bool _isMouseOver = false;
    engine::Color _baseColour = engine::Color::White();
    Game::Level _level;
    int32_t _levelIndex = 0;
    engine::Ref<WorldMapLocation> _location;
    float _currentMargin = 0.0f;
    LevelUnlockState _unlockState = LevelUnlockState::Locked;
};

}  // namespace Frontend
