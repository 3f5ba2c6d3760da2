#pragma once
// The panel of the selected location on the world map: one numbered button per level of the
// location, each joined by a drawn line to its spot on the marker, and the details panel of
// the selected level. It fades in while a location is selected and out otherwise; the lines
// stay on the last location while it fades.
#include <memory>

#include "framework/engine/ChildPool.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"

namespace Frontend {

class DiagramLine;
class LevelButton;
class WorldMapLevelPanel;
class WorldMapLocation;

class WorldMapLocationPanel final : public engine::Behaviour {
    ENGINE_TYPE(WorldMapLocationPanel, engine::Behaviour, "Game.WorldMapLocationPanel");

public:
    WorldMapLocationPanel() = default;
    WorldMapLocationPanel(const WorldMapLocationPanel& other);
    ~WorldMapLocationPanel() override;

    // Builds one button and line per level of the location; the last unlocked level ends up
    // selected.
    void OnLocationSelected(const WorldMapLocation& location);
    void OnLocationDeselected() { SelectLevel(nullptr, true); }
    // Nothing when it is the selected button already. The select sound plays for a button
    // the player picked, not for an automatic selection.
    void SelectLevel(LevelButton* button, bool isAutoSelection);

    LevelButton* SelectedLevelButton() const noexcept;
    int32_t ButtonCount() const;
    LevelButton* ButtonAt(int32_t index) const;
    DiagramLine* LineAt(int32_t index) const;
    WorldMapLevelPanel* LevelPanel() const noexcept;
    engine::Canvas* Canvas() const noexcept { return _canvas.TryGet(); }

    engine::Ref<engine::SceneObject> _levelButtonPrototype;
    engine::Ref<engine::SceneObject> _levelLinePrototype;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Initialize();

    bool _initialized = false;
    std::unique_ptr<Framework::ChildPool<LevelButton>> _levelButtons;
    std::unique_ptr<Framework::ChildPool<DiagramLine>> _levelLines;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<WorldMapLevelPanel> _levelPanel;
    engine::Ref<LevelButton> _selectedLevelButton;
};

}  // namespace Frontend
