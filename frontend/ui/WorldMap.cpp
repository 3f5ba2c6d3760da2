/*
 * Turns the level list and the saves into unlock states, then drives the map screen from them.
 * OnCreate finds the canvas, the panel and the location markers; the first frame computes the
 * states, fills the counters and sets up the labels, in that order. Other code asks for states
 * through static methods that go to the current instance. Selection passes through SelectLocation,
 * which keeps the markers and the location panel in step.
 */
#include "frontend/ui/WorldMap.h"

#include <cmath>
#include <string>

#include "framework/engine/CanvasExtensions.h"
#include "framework/engine/Runtime.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/LocationLabel.h"
#include "frontend/ui/WorldMapCamera.h"
#include "frontend/ui/WorldMapLocation.h"
#include "frontend/ui/WorldMapLocationPanel.h"
#include "frontend/ui/WorldMapSound.h"
#include "game/state/Cheats.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/ShoeType.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {

constexpr int32_t kWorldMapState = 5;
constexpr float kTransitionDistance = 10.0f;

std::string CountText(int32_t count, int32_t total) {
    std::string text = engine::text::IntToText(count);
    text.append(" <i>I</i> ");
    text.append(engine::text::IntToText(total));
    return text;
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Copies only the references described at the end, not what is found or computed at run time:
// canvas, label pool, panel, markers, states and selection. A newly described field must be added
// here too.
WorldMap::WorldMap(const WorldMap& other)
    : Framework::SingletonBehaviour<WorldMap>(other),
      _locationLabelPrototype(other._locationLabelPrototype),
      _cityLabel(other._cityLabel),
      _selectedShoeText(other._selectedShoeText),
      _selectedShoeIcon(other._selectedShoeIcon),
      _levelsCompletedText(other._levelsCompletedText),
      _medalsEarnedText(other._medalsEarnedText),
      _shoesUnlockedText(other._shoesUnlockedText) {}

WorldMap::~WorldMap() = default;

// Works by position, not by the level's own save: everything below the newest level with a save
// counts as completed. With newest 1 of five levels and justPlayed set, indices 0 to 4 give
// Completed, JustCompleted, JustUnlocked, Locked, Locked. Without any save newest is -1, so index
// 0 is Unlocked.
LevelUnlockState WorldMap::UnlockStateAt(int32_t index, int32_t newestWithRecord, bool justPlayed) {
    if (justPlayed) {
        if (index == newestWithRecord + 1) return LevelUnlockState::JustUnlocked;
        if (index == newestWithRecord) return LevelUnlockState::JustCompleted;
    } else if (index == newestWithRecord + 1) {
        return LevelUnlockState::Unlocked;
    }
    return index <= newestWithRecord ? LevelUnlockState::Completed : LevelUnlockState::Locked;
}

// Keeps the order of the config's list, which is therefore the order in which levels unlock.
// Without a config the list is empty.
std::vector<Game::Level> WorldMap::GetAvailableGameplayLevels() {
    std::vector<Game::Level> levels;
    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    if (!config) return levels;
    for (const Game::Level& level : config->Levels)
        if (level.LevelType() == Game::LevelType::Gameplay && config->IsLevelAvailable(level)) levels.push_back(level);
    return levels;
}

// The pointer leads into _levels and is valid only until CalculateUnlockStates rebuilds that list.
const WorldMap::LevelEntry* WorldMap::FindLevel(const Game::Level& level) const {
    for (const LevelEntry& entry : _levels)
        if (entry.level == level) return &entry;
    return nullptr;
}

LevelUnlockState WorldMap::GetUnlockState(const Game::Level& level) {
    // The cheat answers before any lookup, so it works even without a map and for levels the map
    // does not know.
    if (Game::Cheats::UnlockAllLevels) return LevelUnlockState::Unlocked;
    const WorldMap* map = Instance().TryGet();
    const LevelEntry* entry = map ? map->FindLevel(level) : nullptr;
    // Raised when there is no map, when its states are not computed yet, or when the level is not
    // an available gameplay level.
    if (!entry) throw engine::KeyNotFound("No unlock state for level " + level.ToString());
    return entry->state;
}

// Locations are matched by object identity, and the first marker with that location decides. As
// for levels, an unknown location raises unless the cheat is on.
LocationUnlockState WorldMap::GetUnlockState(const engine::Ref<Game::Location>& location) {
    if (Game::Cheats::UnlockAllLevels) return LocationUnlockState::Unlocked;
    if (const WorldMap* map = Instance().TryGet())
        for (const auto& [value, state] : map->_locationStates)
            if (value.TryGet() == location.TryGet()) return state;
    const Game::Location* value = location.TryGet();
    throw engine::KeyNotFound("No unlock state for location " + (value ? value->Name() : std::string("none")));
}

// An empty result can mean no map, an unknown level or a level without a save; unlike
// GetUnlockState it does not raise.
std::optional<Game::LevelSave> WorldMap::GetLevelSave(const Game::Level& level) {
    const WorldMap* map = Instance().TryGet();
    const LevelEntry* entry = map ? map->FindLevel(level) : nullptr;
    return entry ? entry->save : std::nullopt;
}

// Goes from the world to the screen through the main camera, then from the screen onto the canvas.
// The depth of the screen point is dropped.
engine::Vec3 WorldMap::WorldSpaceToCanvasSpace(const engine::Vec3& worldPosition) {
    const WorldMap* map = Instance().TryGet();
    const engine::Canvas* canvas = map ? map->_canvas.TryGet() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!canvas || !camera) throw engine::MissingObject("The world map needs its canvas and a main camera.");
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    return Framework::CanvasExtensions::ScreenSpaceToWorldSpace(*canvas, {screen.x, screen.y});
}

bool WorldMap::IsTransitioning() {
    const WorldMapCamera* camera = WorldMapCamera::Instance().TryGet();
    // A distance of exactly 10 already counts as arrived, and so does a scene without a map
    // camera.
    return camera && camera->DistanceFromTarget() > kTransitionDistance;
}

WorldMapLocation* WorldMap::SelectedLocation() const noexcept { return _selectedLocation.TryGet(); }
WorldMapLocation* WorldMap::PreviouslySelectedLocation() const noexcept { return _previouslySelectedLocation.TryGet(); }
bool WorldMap::IsLocationSelected() const noexcept { return static_cast<bool>(_selectedLocation); }
WorldMapLocationPanel* WorldMap::LocationPanel() const noexcept { return _locationPanel.TryGet(); }

// Null for an index out of range, and also when no prototype was set and so no pool was made.
LocationLabel* WorldMap::LabelAt(int32_t index) const {
    if (!_locationLabels || index < 0 || index >= _locationLabels->ElementCount()) return nullptr;
    return &_locationLabels->GetElement(index);
}

void WorldMap::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Another instance holds the singleton, so this one looks nothing up.
    if (Instance().TryGet() != this) return;
    // A canvas above the map is preferred; its children are searched only when there is none.
    engine::Canvas* canvas = Owner().FindInParents<engine::Canvas>(engine::Inactive::Include);
    if (!canvas) canvas = Owner().FindInChildren<engine::Canvas>(engine::Inactive::Include);
    _canvas = canvas;
    if (engine::SceneObject* prototype = _locationLabelPrototype.TryGet()) {
        // New labels go under the prototype's own parent, or under the map when the prototype has
        // none.
        engine::Transform* parent = prototype->GetTransform().Parent();
        _locationLabels = std::make_unique<Framework::ChildPool<LocationLabel>>(parent ? *parent : GetTransform(),
                                                                               *prototype, 3);
    }
    _locationPanel = Owner().FindInChildren<WorldMapLocationPanel>(engine::Inactive::Include);
    _locations.clear();
    // Inactive markers count as well, so a hidden location still gets a state.
    for (WorldMapLocation* location : engine::FindAll<WorldMapLocation>(engine::Inactive::Include))
        _locations.emplace_back(location);
}

// Rebuilds both lists from scratch. The first pass loads the saves and finds the newest level that
// has one; states need that final index, so they are set in a second pass. The locations come last
// because they read the level states.
void WorldMap::CalculateUnlockStates() {
    _levels.clear();
    _locationStates.clear();
    const std::vector<Game::Level> available = GetAvailableGameplayLevels();
    const Game::Level* lastPlayed = Game::GameState::LastPlayedLevel();
    const bool fromEditor = Framework::Runtime::StartedInThisSceneFromEditor();
    int32_t newest = -1;
    bool justPlayed = false;
    for (size_t i = 0; i < available.size(); ++i) {
        LevelEntry entry{available[i], Game::SaveSystem::GetLevelSave(available[i]), LevelUnlockState::Locked};
        if (entry.save) {
            newest = static_cast<int32_t>(i);
            // Starting this scene from the editor leaves no level just played, so any save then
            // counts as one and the just-unlocked states can be seen.
            if (fromEditor || Game::LevelsEqual(&available[i], lastPlayed)) justPlayed = true;
        }
        _levels.push_back(std::move(entry));
    }
    for (size_t i = 0; i < _levels.size(); ++i)
        _levels[i].state = UnlockStateAt(static_cast<int32_t>(i), newest, justPlayed);

    for (const engine::Ref<WorldMapLocation>& marker : _locations) {
        const WorldMapLocation* location = marker.TryGet();
        if (!location) continue;
        // A location is as open as its best level. JustUnlocked wins and ends the search, any
        // other state but Locked gives Unlocked, and a location with no listed level stays Locked.
        LocationUnlockState state = LocationUnlockState::Locked;
        for (const Game::Level& level : location->Levels()) {
            const LevelEntry* entry = FindLevel(level);
            if (!entry) continue;
            if (entry->state == LevelUnlockState::JustUnlocked) {
                state = LocationUnlockState::JustUnlocked;
                break;
            }
            if (entry->state != LevelUnlockState::Locked) state = LocationUnlockState::Unlocked;
        }
        _locationStates.emplace_back(location->Location(), state);
    }
}

void WorldMap::PopulateStats() {
    const int32_t levelCount = static_cast<int32_t>(_levels.size());
    int32_t completed = 0;
    int32_t medals = 0;
    for (const LevelEntry& entry : _levels) {
        if (!entry.save) continue;
        ++completed;
        // The save itself is worth one medal, and each finite best time adds another, up to 3 per
        // level. With 5 levels, 2 saves and one finite time the counters read 2 of 5 and 3 of 15.
        ++medals;
        if (std::isfinite(entry.save->BestAllGoonsTime)) ++medals;
        if (std::isfinite(entry.save->BestFeetOnlyTime)) ++medals;
    }
    SetText(_levelsCompletedText.TryGet(), CountText(completed, levelCount));
    SetText(_medalsEarnedText.TryGet(), CountText(medals, 3 * levelCount));

    int32_t shoes = 0;
    int32_t unlocked = 0;
    if (const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance())
        for (const engine::Ref<Game::ShoeType>& shoe : config->Shoes) {
            const Game::ShoeType* type = shoe.TryGet();
            // Shoes absent from this build count neither as unlocked nor in the total.
            if (!type || !type->IsAvailableInCurrentBuild()) continue;
            ++shoes;
            if (type->IsUnlocked()) ++unlocked;
        }
    SetText(_shoesUnlockedText.TryGet(), CountText(unlocked, shoes));
}

void WorldMap::OnFirstFrame() {
    // PopulateStats counts the entries made here, so this must run first.
    CalculateUnlockStates();
    PopulateStats();
    if (_locationLabels) {
        _locationLabels->BeginAdding();
        for (const engine::Ref<WorldMapLocation>& marker : _locations) {
            WorldMapLocation* location = marker.TryGet();
            if (!location) continue;
            _locationLabels->Add().Setup(location, _cityLabel.TryGet(), location->IsUnlocked());
        }
        _locationLabels->EndAdding();
    }
    // Without a selected shoe the name and icon stay as the scene set them.
    if (const Game::ShoeType* shoe = Game::SaveSystem::GetSelectedShoeType().TryGet()) {
        SetText(_selectedShoeText.TryGet(), shoe->DisplayName);
        if (engine::Image* icon = _selectedShoeIcon.TryGet()) icon->SetSprite(shoe->Icon.TryGet());
    }
    if (const auto& change = Game::GameSlots::Get().changeHostState) change(kWorldMapState);
}

void WorldMap::OnFrame() {
    if (engine::Text* city = _cityLabel.TryGet()) {
        engine::Color colour = city->GetColor();
        // The city name fades out while a location is selected and back in afterwards.
        colour.a = Framework::MathUtils::Approach(colour.a, IsLocationSelected() ? 0.0f : 1.0f, 8.0f);
        city->SetColor(colour);
    }
    if (engine::Input::GetMouseButtonDown(1)) DeselectLocation();
}

// Null clears the selection. The old marker is told while it is still the selected one, the new
// marker once it has become so, and handlers that read SelectedLocation depend on this order. The
// previous location changes only when a selection ends: after A, null, B it is still A.
void WorldMap::SelectLocation(WorldMapLocation* location) {
    if (location == _selectedLocation.TryGet()) return;
    if (WorldMapLocation* previous = _selectedLocation.TryGet()) {
        _previouslySelectedLocation = previous;
        if (WorldMapLocationPanel* panel = _locationPanel.TryGet()) panel->OnLocationDeselected();
        previous->OnDeselected();
    }
    _selectedLocation = location;
    if (!location) return;
    location->OnSelected();
    if (WorldMapLocationPanel* panel = _locationPanel.TryGet()) panel->OnLocationSelected(*location);
}

void WorldMap::OnClick_BackBtn() {
    // With a location open, the first press only closes it; the next one leaves for the title
    // screen.
    if (IsLocationSelected()) {
        DeselectLocation();
        return;
    }
    WorldMapSound::OnMapScreenExit();
    Game::GameState::LoadTitleScreen();
}

void WorldMap::LoadShoeSelectionScreen() { Game::GameState::LoadShoeSelectionScreen(); }

ENGINE_DESCRIBE(WorldMap) {
    ENGINE_FIELD(_locationLabelPrototype);
    ENGINE_FIELD(_cityLabel);
    ENGINE_FIELD(_selectedShoeText);
    ENGINE_FIELD(_selectedShoeIcon);
    ENGINE_FIELD(_levelsCompletedText);
    ENGINE_FIELD(_medalsEarnedText);
    ENGINE_FIELD(_shoesUnlockedText);
    ENGINE_METHOD(OnClick_BackBtn);
    ENGINE_METHOD(LoadShoeSelectionScreen);
}

}  // namespace Frontend
