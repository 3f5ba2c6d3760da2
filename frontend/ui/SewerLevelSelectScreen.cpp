/*
 * Draws a list of levels and loads the one that is clicked. The list lives in a static that all
 * screens of a run share, while the captions belong to each screen and are rebuilt when it starts.
 * OnFirstFrame fills both, and OnGuiEvent then pairs them by index, so their order must stay the
 * same.
 */
#include "frontend/ui/SewerLevelSelectScreen.h"

#include "framework/data/CollectionExtensions.h"
#include "game/state/GameConfig.h"
#include "game/state/GameState.h"
#include "game/state/LocalizationHelper.h"
#include "platform/core/Reset.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace Frontend {

namespace {

// The run's list, shuffled once.
struct Listed {
    bool made = false;
    std::vector<Game::Level> levels;
};

Listed& S() {
    static Listed listed;
    return listed;
}

// Puts the list back to its unmade state on an engine reset, so the next screen to start collects
// and shuffles again.
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { S() = Listed{}; });

}  // namespace

const std::vector<Game::Level>& SewerLevelSelectScreen::ListedLevels() { return S().levels; }

void SewerLevelSelectScreen::OnFirstFrame() {
    Listed& listed = S();
    // The first screen to start fixes the list for the run from its own Locations; later ones
    // reuse the order.
    if (!listed.made) {
        listed.made = true;
        if (const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance())
            for (const engine::Ref<Game::Location>& location : Locations)
                for (const Game::Level& level : config->Levels)
                    if (level.Location() == location) listed.levels.push_back(level);
        Framework::CollectionExtensions::Shuffle(listed.levels);
    }
    _captions.clear();
    for (const Game::Level& level : listed.levels) {
        const engine::Ref<Game::Location> location = level.Location();
        // A level without a location gets the caption of an empty name instead of a null access.
        std::string caption = Game::LocalizationHelper::LocalizeLocation(location ? location->Name() : std::string());
        caption.append(": ");
        caption.append(level.MainSceneName());
        _captions.push_back(std::move(caption));
    }
}

void SewerLevelSelectScreen::OnFrame() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Game::GameState::LoadTitleScreen();
}

void SewerLevelSelectScreen::OnGuiEvent() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The content colour is shared GUI state, so it is remembered here and put back at the end.
    // The loading branch returns before changing it.
    const engine::Color previous = engine::Gui::ContentColor();
    if (_isLoading) {
        engine::Gui::Label({width / 2.0f - 100.0f, height / 2.0f, 200.0f, 30.0f}, "加载中");
        return;
    }
    engine::Gui::SetContentColor(engine::Color::Black());
    engine::Gui::Label({width / 2.0f - 100.0f, 100.0f, 400.0f, 100.0f}, "这里是随机排列的一些关卡\n它们还没有完成打磨和装饰");
    engine::Gui::SetContentColor(engine::Color::White());
    const std::vector<Game::Level>& levels = S().levels;
    // Testing both sizes keeps the index valid while the captions have not been built yet.
    for (size_t i = 0; i < levels.size() && i < _captions.size(); ++i) {
        // Rows are 30 high and start 40 apart: row 0 is at y = 200 and row 3 at 320. On a screen
        // 1920 wide they run from x = 710 to 1210.
        const engine::Rect rect{width / 2.0f - 250.0f, 200.0f + 40.0f * static_cast<float>(i), 500.0f, 30.0f};
        if (engine::Gui::Button(rect, _captions[i])) {
            Game::GameState::LoadLevel(levels[i]);
            // From the next GUI event on only the loading label is drawn, so a second level cannot
            // be clicked. The break, unlike a return, still reaches the line that restores the
            // colour.
            _isLoading = true;
            break;
        }
    }
    engine::Gui::SetContentColor(previous);
}

ENGINE_DESCRIBE(SewerLevelSelectScreen) { ENGINE_FIELD(Locations); }

}  // namespace Frontend
