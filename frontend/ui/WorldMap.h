#pragma once
// The world map: the hub scene between levels. It derives the unlock state of every level and
// location from the stored level records each time it starts (nothing of it is stored),
// counts the totals, keeps the selected location and floats one label over each marker.
//
// Unlock rule over the available gameplay levels in catalogue order, with N the index of the
// newest level that has a record (-1 when none) and J whether a level with a record is the
// last played one: every level up to N is Completed, the one after it Unlocked, the rest
// Locked; with J, level N is JustCompleted and level N + 1 JustUnlocked instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/engine/ChildPool.h"
#include "framework/engine/Singleton.h"
#include "game/state/Level.h"
#include "game/state/Location.h"
#include "game/state/SaveSystem.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

class LocationLabel;
class WorldMapLocation;
class WorldMapLocationPanel;

enum class LevelUnlockState : int32_t { Locked = 0, JustUnlocked = 1, Unlocked = 2, JustCompleted = 3, Completed = 4 };
ENGINE_ENUM(LevelUnlockState, "Game.LevelUnlockState", Locked, JustUnlocked, Unlocked, JustCompleted, Completed)

enum class LocationUnlockState : int32_t { Locked = 0, JustUnlocked = 1, Unlocked = 2 };
ENGINE_ENUM(LocationUnlockState, "Game.LocationUnlockState", Locked, JustUnlocked, Unlocked)

class WorldMap final : public Framework::SingletonBehaviour<WorldMap> {
    ENGINE_TYPE(WorldMap, engine::Behaviour, "Game.WorldMap");

public:
    WorldMap() = default;
    WorldMap(const WorldMap& other);
    ~WorldMap() override;

    // The state of level `index` of the list by the rule above.
    static LevelUnlockState UnlockStateAt(int32_t index, int32_t newestWithRecord, bool justPlayed);

    // Unlocked for everything while the unlock-all cheat is on; otherwise the running map's
    // entry. KeyNotFound for a level or location the map has no entry for (or with no map).
    static LevelUnlockState GetUnlockState(const Game::Level& level);
    static LocationUnlockState GetUnlockState(const engine::Ref<Game::Location>& location);
    // The running map's record of the level; none without one (or without a map).
    static std::optional<Game::LevelSave> GetLevelSave(const Game::Level& level);
    // The catalogue's available gameplay levels in catalogue order.
    static std::vector<Game::Level> GetAvailableGameplayLevels();
    // The point of the map canvas under the main camera's view of the position. MissingObject
    // without a map, its canvas or a main camera.
    static engine::Vec3 WorldSpaceToCanvasSpace(const engine::Vec3& worldPosition);

    // Nothing when it is the selected location already.
    void SelectLocation(WorldMapLocation* location);
    void DeselectLocation() { SelectLocation(nullptr); }
    // Deselects, or with nothing selected leaves the map for the title screen.
    void OnClick_BackBtn();
    void LoadShoeSelectionScreen();

    WorldMapLocation* SelectedLocation() const noexcept;
    WorldMapLocation* PreviouslySelectedLocation() const noexcept;
    bool IsLocationSelected() const noexcept;
    // While the map camera is more than 10 from its target.
    static bool IsTransitioning();
    engine::Canvas* Canvas() const noexcept { return _canvas.TryGet(); }
    WorldMapLocationPanel* LocationPanel() const noexcept;
    const std::vector<engine::Ref<WorldMapLocation>>& Locations() const noexcept { return _locations; }
    // The label of each location, in the order of Locations (built when the map starts).
    LocationLabel* LabelAt(int32_t index) const;

    engine::Ref<engine::SceneObject> _locationLabelPrototype;
    engine::Ref<engine::Text> _cityLabel;
    engine::Ref<engine::Text> _selectedShoeText;
    engine::Ref<engine::Image> _selectedShoeIcon;
    engine::Ref<engine::Text> _levelsCompletedText;
    engine::Ref<engine::Text> _medalsEarnedText;
    engine::Ref<engine::Text> _shoesUnlockedText;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct LevelEntry {
        Game::Level level;
        std::optional<Game::LevelSave> save;
        LevelUnlockState state = LevelUnlockState::Locked;
    };

    void CalculateUnlockStates();
    void PopulateStats();
    const LevelEntry* FindLevel(const Game::Level& level) const;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<WorldMapLocation> _selectedLocation;
    engine::Ref<WorldMapLocation> _previouslySelectedLocation;
    std::unique_ptr<Framework::ChildPool<LocationLabel>> _locationLabels;
    engine::Ref<WorldMapLocationPanel> _locationPanel;
    std::vector<engine::Ref<WorldMapLocation>> _locations;
    // The level tables, in catalogue order; the location table in marker order.
    std::vector<LevelEntry> _levels;
    std::vector<std::pair<engine::Ref<Game::Location>, LocationUnlockState>> _locationStates;
};

}  // namespace Frontend
