#pragma once
// The floating name of one location over its marker. While nothing is selected it sits at the
// marker; while a location is selected the others fade out and the selected one's moves to
// the big city label and grows to its size. The next location to play pulses. Pointer enter,
// exit and click are passed on to the marker.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

class WorldMapLocation;

class LocationLabel final : public engine::Behaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler,
                            public engine::IPointerClickHandler {
    ENGINE_TYPE(LocationLabel, engine::Behaviour, "Game.LocationLabel");

public:
    LocationLabel() = default;
    // Copies the settings only: a clone finds its own text.
    LocationLabel(const LocationLabel& other)
        : engine::Behaviour(other), _lockedIcon(other._lockedIcon), _highlightColour(other._highlightColour) {}

    // The text is the localised name with blanks as line breaks, empty when locked; the lock
    // icon shows only when locked; the label goes to the marker's label position.
    void Setup(WorldMapLocation* location, engine::Text* cityLabel, bool isUnlocked);

    WorldMapLocation* Location() const noexcept;
    engine::Text* GetText() const noexcept { return _text.TryGet(); }
    float SmoothedFontSize() const noexcept { return _fontSize; }

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    engine::Ref<engine::CanvasGroup> _lockedIcon;
    engine::Color _highlightColour = engine::Color::White();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Initialize();

    bool _initialized = false;
    engine::Ref<WorldMapLocation> _location;
    engine::Ref<engine::Text> _cityLabel;
    engine::Ref<engine::Text> _text;
    engine::Color _defaultColour = engine::Color::White();
    float _fontSize = 0.0f;
};

}  // namespace Frontend
