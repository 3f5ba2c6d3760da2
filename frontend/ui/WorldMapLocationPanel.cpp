/*
 * Fills the panel of a location and keeps it drawn over the moving map. OnLocationSelected lays
 * out one button and one line per level and picks a level through SelectLevel, which hands it to
 * the details panel. OnFrame then places the lines and fades the group. Buttons, lines and the
 * location's levels are matched by index, so they have to be added together and in the same order.
 */
#include "frontend/ui/WorldMapLocationPanel.h"

#include <algorithm>

#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/DiagramLine.h"
#include "frontend/ui/LevelButton.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapLevelPanel.h"
#include "frontend/ui/WorldMapLocation.h"
#include "frontend/ui/WorldMapSound.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {
constexpr float kFadeRate = 8.0f;
}

// Only the two prototypes are carried over. The pools, the found components and the selection
// start empty, so a copy builds its own in Initialize instead of sharing the original's.
WorldMapLocationPanel::WorldMapLocationPanel(const WorldMapLocationPanel& other)
    : engine::Behaviour(other),
      _levelButtonPrototype(other._levelButtonPrototype),
      _levelLinePrototype(other._levelLinePrototype) {}

// Defined here because destroying the pools needs the full LevelButton and DiagramLine types,
// which the header only declares.
WorldMapLocationPanel::~WorldMapLocationPanel() = default;

void WorldMapLocationPanel::OnCreate() { Initialize(); }

// Also run by the first selection, which can come before the panel's own creation hook when
// the panel starts inactive.
void WorldMapLocationPanel::Initialize() {
    // Whichever caller comes first does the work; a second run would replace the pools and lose
    // the buttons already in them.
    if (_initialized) return;
    _initialized = true;
    _canvas = Owner().FindInParents<engine::Canvas>(engine::Inactive::Include);
    _group = Owner().Get<engine::CanvasGroup>();
    _levelPanel = Owner().FindInChildren<WorldMapLevelPanel>(engine::Inactive::Include);
    // Without a prototype the pool stays null, which the methods below test for.
    if (engine::SceneObject* prototype = _levelButtonPrototype.TryGet())
        _levelButtons = std::make_unique<Framework::ChildPool<LevelButton>>(*prototype, 3);
    if (engine::SceneObject* prototype = _levelLinePrototype.TryGet())
        _levelLines = std::make_unique<Framework::ChildPool<DiagramLine>>(*prototype, 3);
}

LevelButton* WorldMapLocationPanel::SelectedLevelButton() const noexcept { return _selectedLevelButton.TryGet(); }
WorldMapLevelPanel* WorldMapLocationPanel::LevelPanel() const noexcept { return _levelPanel.TryGet(); }

int32_t WorldMapLocationPanel::ButtonCount() const { return _levelButtons ? _levelButtons->ElementCount() : 0; }

LevelButton* WorldMapLocationPanel::ButtonAt(int32_t index) const {
    if (!_levelButtons || index < 0 || index >= _levelButtons->ElementCount()) return nullptr;
    return &_levelButtons->GetElement(index);
}

DiagramLine* WorldMapLocationPanel::LineAt(int32_t index) const {
    if (!_levelLines || index < 0 || index >= _levelLines->ElementCount()) return nullptr;
    return &_levelLines->GetElement(index);
}

void WorldMapLocationPanel::OnLocationSelected(const WorldMapLocation& location) {
    // Has to come before the pool test, or a panel not yet created would return here with nothing
    // built.
    Initialize();
    if (!_levelButtons || !_levelLines) return;
    _levelButtons->BeginAdding();
    _levelLines->BeginAdding();
    const std::vector<Game::Level>& levels = location.Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelButton& button = _levelButtons->Add();
        // The line is only added here; OnFrame gives it its end points.
        _levelLines->Add();
        // Setup must come before SelectLevel, because the details panel reads the level, its index
        // and its completed state back from the button.
        button.Setup(levels[i], &location, static_cast<int32_t>(i), WorldMap::GetUnlockState(levels[i]));
        // Each unlocked button replaces the one before it. With four levels of which the first
        // three are unlocked, the selection goes 0, 1, 2 and rests on 2.
        if (button.IsUnlocked()) SelectLevel(&button, true);
    }
    _levelButtons->EndAdding();
    _levelLines->EndAdding();
}

void WorldMapLocationPanel::SelectLevel(LevelButton* button, bool isAutoSelection) {
    if (button == _selectedLevelButton.TryGet()) return;
    _selectedLevelButton = button;
    // Clearing the selection leaves the details panel's contents as they were. It also lets the
    // same button pass the test above when it is picked again later, so the details are filled in
    // afresh.
    if (!button) return;
    if (!isAutoSelection)
        if (const WorldMapSound* sound = WorldMapSound::Instance().TryGet())
            SoundManager::EffectSoundBankExtenstions::Play(sound->_selectLevel);
    if (WorldMapLevelPanel* panel = _levelPanel.TryGet()) panel->OnLevelSelected(button->Level(), *button);
}

void WorldMapLocationPanel::OnFrame() {
    const WorldMap* map = WorldMap::Instance().TryGet();
    if (!map) return;
    const WorldMapLocation* location = map->SelectedLocation();
    // After a deselection the lines follow the previous location, so they stay in place while the
    // panel fades.
    if (!location) location = map->PreviouslySelectedLocation();
    if (location && _levelLines && _levelButtons) {
        const engine::Vec3 marker = location->GetTransform().Position();
        const engine::Vec3 markerPoint = WorldMap::WorldSpaceToCanvasSpace(marker);
        const std::vector<Game::Level>& levels = location->Levels();
        // The smallest of the three counts keeps every index in range: 4 lines, 4 buttons and 3
        // levels draw 3.
        const int32_t count = std::min({_levelLines->ElementCount(), _levelButtons->ElementCount(),
                                        static_cast<int32_t>(levels.size())});
        for (int32_t i = 0; i < count; ++i) {
            const Game::Level& level = levels[static_cast<size_t>(i)];
            const LevelButton& button = _levelButtons->GetElement(i);
            // Recomputed each frame because the camera moves. The start is offset in the world and
            // then projected, while the end is offset on the canvas, so the label end keeps a
            // fixed distance from the marker's point at any zoom.
            const engine::Vec3 start = WorldMap::WorldSpaceToCanvasSpace(marker + level.WorldMapMarkerOffset());
            const engine::Vec2 end = engine::Vec2{markerPoint.x, markerPoint.y} + level.WorldMapLabelOffset();
            _levelLines->GetElement(i).Setup({start.x, start.y}, end, &button == _selectedLevelButton.TryGet(),
                                             button.IsMouseOver(), button.IsUnlocked());
        }
    }
    if (engine::CanvasGroup* group = _group.TryGet()) {
        const bool selected = map->IsLocationSelected();
        // Blocking switches at once while the alpha lags behind, so a panel that is fading out no
        // longer catches the pointer.
        group->SetBlocksRaycasts(selected);
        group->SetAlpha(Framework::MathUtils::Approach(group->Alpha(), selected ? 1.0f : 0.0f, kFadeRate));
    }
}

// These are the same two fields that the copy constructor carries over.
ENGINE_DESCRIBE(WorldMapLocationPanel) {
    ENGINE_FIELD(_levelButtonPrototype);
    ENGINE_FIELD(_levelLinePrototype);
}

}  // namespace Frontend
