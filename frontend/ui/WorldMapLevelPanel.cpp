/*
 * Shows the details of one level and slides the whole panel in and out. The two parts are
 * independent: OnLevelSelected fills texts, colours and buttons once per call, while OnFrame polls
 * WorldMap and moves the panel towards its open or hidden place. The times come from the map's
 * saved record, the completed state and the number from the level's button.
 */
#include "frontend/ui/WorldMapLevelPanel.h"

#include <cmath>
#include <optional>
#include <string>

#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/LevelButton.h"
#include "frontend/ui/WorldMap.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/core/Text.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {

constexpr float kSlideRate = 8.0f;
constexpr float kHiddenOffset = 900.0f;

// The time as a stopwatch string, or `missing` when it was never achieved.
std::string TimeText(float time, const char* missing) {
    // A time that is not finite stands for one never achieved, so infinity gives the `missing`
    // text.
    return std::isfinite(time) ? Game::TolvanneExtensions::ToStopwatchString(time) : std::string(missing);
}

void Show(const engine::Ref<ButtonBehaviour>& button, bool visible) {
    if (ButtonBehaviour* b = button.TryGet()) b->Owner().SetActive(visible);
}

}  // namespace

void WorldMapLevelPanel::OnCreate() { _canvas = Owner().FindInParents<engine::Canvas>(engine::Inactive::Include); }

void WorldMapLevelPanel::OnFirstFrame() {
    // The panel has to be placed in its open position in the scene, since that is what is recorded
    // here. The hidden one lies 900 local units along x: open at 100 means hidden at 1000. Both
    // must be set before OnFrame uses them.
    _visiblePosition = GetTransform().LocalPosition();
    _hiddenPosition = _visiblePosition + engine::Vec3{kHiddenOffset, 0.0f, 0.0f};
    GetTransform().SetLocalPosition(_hiddenPosition);
}

void WorldMapLevelPanel::OnFrame() {
    const WorldMap* map = WorldMap::Instance().TryGet();
    const engine::Vec3& target = map && map->IsLocationSelected() ? _visiblePosition : _hiddenPosition;
    GetTransform().SetLocalPosition(Framework::MathUtils::Approach(GetTransform().LocalPosition(), target, kSlideRate));
}

void WorldMapLevelPanel::OnLevelSelected(const Game::Level& level, const LevelButton& button) {
    // These defaults stand for a level without a record or not yet completed: three dashes in the
    // uncompleted colour.
    std::string completion = "--";
    std::string allGoons = "--";
    std::string feetOnly = "--";
    engine::Color completionColour = _inccompletedColour;
    engine::Color allGoonsColour = _inccompletedColour;
    engine::Color feetOnlyColour = _inccompletedColour;
    const std::optional<Game::LevelSave> save = WorldMap::GetLevelSave(level);
    if (save && button.HasBeenCompleted()) {
        completion = TimeText(save->BestCompletionTime, "--");
        // In a completed level, a challenge without a time shows its own wording instead of
        // dashes, and keeps the uncompleted colour. With a finite completion time and an infinite
        // all-goons time, only the first gets the completed colour.
        allGoons = TimeText(save->BestAllGoonsTime, "全灭娄啰");
        feetOnly = TimeText(save->BestFeetOnlyTime, "仅用脚");
        auto colourOf = [this](float time) { return std::isfinite(time) ? _completedColour : _inccompletedColour; };
        completionColour = colourOf(save->BestCompletionTime);
        allGoonsColour = colourOf(save->BestAllGoonsTime);
        feetOnlyColour = colourOf(save->BestFeetOnlyTime);
    }
    const auto fill = [](const engine::Ref<engine::Text>& text, const std::string& value,
                         const engine::Ref<engine::Image>& icon, const engine::Color& colour) {
        // Icon and text are checked separately, so a row lacking one still updates the other.
        if (engine::Image* i = icon.TryGet()) i->SetColor(colour);
        if (engine::Text* t = text.TryGet()) {
            t->SetText(value);
            t->SetColor(colour);
        }
    };
    fill(_completionTimeText, completion, _completionIcon, completionColour);
    fill(_allGoonsTimeText, allGoons, _allGoonsIcon, allGoonsColour);
    fill(_feetOnlyTimeText, feetOnly, _feetOnlyIcon, feetOnlyColour);
    // The index counts from zero, so the first level of a location is titled 1.
    if (engine::Text* title = _titleText.TryGet()) title->SetText("关卡" + engine::text::IntToText(button.IndexInLocation() + 1));
    // Both buttons are set on every call from the same flag, so exactly one is meant to show
    // whichever level was displayed before.
    Show(_replayButton, button.HasBeenCompleted());
    Show(_playButton, !button.HasBeenCompleted());
}

ENGINE_DESCRIBE(WorldMapLevelPanel) {
    ENGINE_FIELD(_playButton);
    ENGINE_FIELD(_replayButton);
    ENGINE_FIELD(_titleText);
    ENGINE_FIELD(_completionTimeText);
    ENGINE_FIELD(_allGoonsTimeText);
    ENGINE_FIELD(_feetOnlyTimeText);
    ENGINE_FIELD(_completionIcon);
    ENGINE_FIELD(_allGoonsIcon);
    ENGINE_FIELD(_feetOnlyIcon);
    ENGINE_FIELD(_completedColour);
    ENGINE_FIELD(_inccompletedColour);
}

}  // namespace Frontend
