/*
 * Pairs the scene's level buttons with the catalogue's levels and fills a details box on request.
 * OnCreate collects the buttons; OnFirstFrame then reads the saves, works out how far the player
 * has come and sets up each paired button with its successor. From then on the buttons drive the
 * box by calling ShowDetails through the singleton, while a coroutine grows the title.
 */
#include "frontend/ui/LevelSelectScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/engine/Runtime.h"
#include "frontend/ui/LevelSelectButton.h"
#include "frontend/ui/WorldMap.h"
#include "game/state/GameConfig.h"
#include "game/state/GameState.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

// The member pointer lets one function serve both best times. A missing save and a time that is
// infinite or NaN both show as "--".
std::string BestTime(const std::optional<Game::LevelSave>& save, float Game::LevelSave::*time) {
    if (!save || !std::isfinite((*save).*time)) return "--";
    return Game::TolvanneExtensions::ToStopwatchString((*save).*time);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.TryGet()) t->SetText(text);
}

}  // namespace

void LevelSelectScreen::OnCreate() {
    SingletonBehaviour::OnCreate();
    // An instance that is not the registered singleton keeps an empty button list, so its first
    // frame sets up no buttons.
    if (Instance().TryGet() != this) return;
    _levelButtons.clear();
    // The search order matters: the button at index i gets the catalogue level at index i.
    // Inactive buttons are included and take up an index too.
    for (LevelSelectButton* button : Owner().FindAllInChildren<LevelSelectButton>(engine::Inactive::Include))
        _levelButtons.emplace_back(button);
}

void LevelSelectScreen::OnFirstFrame() {
    const engine::Ref<SoundManager::EffectSoundInstance> sound = SoundManager::EffectSoundBankExtenstions::Play(_startSound);
    if (sound) sound->SetPersistant(true);

    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    // Buttons beyond the catalogue stay as the scene made them.
    const size_t count = config ? std::min(_levelButtons.size(), config->Levels.size()) : 0;
    // Saves are gathered in a first pass because each button's unlock state depends on newest,
    // which is known only once every level has been looked at.
    std::vector<std::optional<Game::LevelSave>> saves;
    saves.reserve(count);
    const Game::Level* lastPlayed = Game::GameState::LastPlayedLevel();
    const bool fromEditor = Framework::Runtime::StartedInThisSceneFromEditor();
    int32_t newest = -1;
    bool justPlayed = false;
    for (size_t i = 0; i < count; ++i) {
        saves.push_back(Game::SaveSystem::GetLevelSave(config->Levels[i]));
        if (!saves.back()) continue;
        // Ends as the highest index with a save, not the latest one played: saves at 0, 1 and 3
        // give 3. It stays -1 without saves.
        newest = static_cast<int32_t>(i);
        // The last played level counts only if it has a save. When play starts in this scene from
        // the editor, any save is enough.
        if (fromEditor || Game::LevelsEqual(&config->Levels[i], lastPlayed)) justPlayed = true;
    }
    for (size_t i = 0; i < count; ++i) {
        LevelSelectButton* button = _levelButtons[i].TryGet();
        if (!button) continue;
        // Bounded by count, not by the number of buttons: with 5 buttons and 3 levels, the button
        // at index 2 gets no successor and hides its bar.
        LevelSelectButton* next = i + 1 < count ? _levelButtons[i + 1].TryGet() : nullptr;
        button->Setup(next, WorldMap::UnlockStateAt(static_cast<int32_t>(i), newest, justPlayed), config->Levels[i],
                      saves[i]);
    }

    ShowDetails(nullptr, std::nullopt);
    StartRoutine(TitleAppear(engine::Ref<LevelSelectScreen>(this)));
}

// With a duration of zero the loop is skipped, so nothing is divided by zero and the title goes
// straight to full size.
engine::Routine LevelSelectScreen::TitleAppear(engine::Ref<LevelSelectScreen> screen) {
    if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3::Zero());
    float timer = 0.0f;
    while (timer < screen->_titleAppearDuration) {
        const float scale = Framework::Easing::Ease(0.0f, 1.0f, timer / screen->_titleAppearDuration, screen->_titleCurve);
        if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3{scale, scale, scale});
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
        // The screen may have gone during the wait, and the loop condition reads the duration
        // through it, so the test comes first.
        if (!screen) co_return;
    }
    if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3::One());
}

void LevelSelectScreen::OnFrame() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Game::GameState::LoadTitleScreen();
}

// Neither argument is kept, so a caller may pass pointers to its own members. A null level hides
// the panel and leaves the old texts in place.
void LevelSelectScreen::ShowDetails(const Game::Level* level, const std::optional<Game::LevelSave>& save) {
    engine::SceneObject* panel = _detailsPanel.TryGet();
    if (!level) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (panel) panel->SetActive(true);
    SetText(_levelNameText, GetLevelDisplayName(level));
    SetText(_goonsValue, "--");
    SetText(_timeValue, BestTime(save, &Game::LevelSave::BestCompletionTime));
    SetText(_allGoonsValue, BestTime(save, &Game::LevelSave::BestAllGoonsTime));
}

std::string LevelSelectScreen::GetLevelDisplayName(const Game::Level* level) {
    if (!level) return "关卡名称";
    const engine::Ref<Game::Location> location = level->Location();
    std::string name = Game::LocalizationHelper::LocalizeLocation(location ? location->Name() : std::string());
    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    if (!config) return name;
    // The number is the place within the location's own list, not the catalogue: index 2 there
    // reads as 3. A level not in the list gets the location's name alone.
    const std::vector<const Game::Level*> levels = config->GetLevels(location);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!Game::LevelsEqual(levels[i], level)) continue;
        name.append(" - 第 ");
        name.append(engine::text::IntToText(static_cast<int64_t>(i) + 1));
        name.append(" 关");
        break;
    }
    return name;
}

ENGINE_DESCRIBE(LevelSelectScreen) {
    ENGINE_FIELD(_detailsPanel);
    ENGINE_FIELD(_levelNameText);
    ENGINE_FIELD(_goonsValue);
    ENGINE_FIELD(_timeValue);
    ENGINE_FIELD(_allGoonsValue);
    ENGINE_FIELD(_title);
    ENGINE_FIELD(_titleAppearDuration);
    ENGINE_FIELD(_titleCurve);
    ENGINE_FIELD(_startSound);
}

}  // namespace Frontend
