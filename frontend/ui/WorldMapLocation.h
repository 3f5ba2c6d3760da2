#pragma once
// One city marker on the world map: a 3D object that stands for a location, coloured by its
// state (locked, normal, under the pointer, selected), and clicked to select the location.
#include <cstdint>
#include <vector>

#include "game/state/Level.h"
#include "game/state/Location.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/EventSystem.h"

namespace Frontend {

class WorldMapLocation final : public engine::Behaviour,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler,
                               public engine::IPointerClickHandler {
    ENGINE_TYPE(WorldMapLocation, engine::Behaviour, "Game.WorldMapLocation");

public:
    bool IsSelected() const noexcept { return _isSelected; }
    bool IsMouseOver() const noexcept { return _isMouseOver; }
    const std::vector<Game::Level>& Levels() const noexcept { return _levels; }
    const engine::Ref<Game::Location>& Location() const noexcept { return _location; }
    int32_t NumLevels() const noexcept { return static_cast<int32_t>(_levels.size()); }
    // Its location's state is not Locked / is JustUnlocked.
    bool IsUnlocked() const;
    bool IsNextLocation() const;
    // The canvas point of the marker plus the location's label offset on the ground plane.
    engine::Vec3 GetLabelPosition() const;

    // Plays the map's location sound and marks it selected.
    void OnSelected();
    void OnDeselected() { _isSelected = false; }

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    engine::Ref<Game::Location> _location;
    engine::Color _lockedColour = engine::Color::White();
    engine::Color _lockedColourEmissive = engine::Color::Black();
    engine::Color _normalColour = engine::Color::White();
    engine::Color _normalColourEmissive = engine::Color::Black();
    engine::Color _mouseOverColour = engine::Color::White();
    engine::Color _mouseOverColourEmissive = engine::Color::Black();
    engine::Color _selectedColour = engine::Color::White();
    engine::Color _selectedColourEmissive = engine::Color::Black();

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    // A click or an enter counts only for an unlocked marker while it is the selected one or
    // nothing is selected.
    bool TakesPointer() const;

    bool _isMouseOver = false;
    bool _isSelected = false;
    engine::Ref<engine::Renderer> _renderer;
    std::vector<Game::Level> _levels;
};

}  // namespace Frontend
