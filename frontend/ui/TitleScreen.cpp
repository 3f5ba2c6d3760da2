/*
 * Passes the stored settings on before reporting the title screen's state to the host, and opens
 * the world map on a click.
 */
#include "frontend/ui/TitleScreen.h"

#include "framework/math/MathUtilsScalar.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/Terminal.h"

namespace Frontend {

namespace {
constexpr int32_t kTitleScreenState = 1;
}

void TitleScreen::OnFirstFrame() {
    Game::GameSettings::OnGameStarted();
    // The volumes are stored as linear values, while the mixer parameters get decibels, so each
    // one is converted first.
    if (_mixer) {
        _mixer.SetParameter("SFXVolume", Framework::MathUtils::LinearToDecibel(Game::GameSettings::SFXVolume()));
        _mixer.SetParameter("MusicVolume", Framework::MathUtils::LinearToDecibel(Game::GameSettings::MusicVolume()));
    }
    // The slot may be empty, in which case nothing is reported.
    if (const auto& change = Game::GameSlots::Get().changeHostState) change(kTitleScreenState);
}

void TitleScreen::OnClick_Start() {
    if (Game::Terminal::IsOpen()) return;
    Game::GameState::LoadWorldMap();
}

ENGINE_DESCRIBE(TitleScreen) {
    ENGINE_FIELD(_gameStartSound);
    ENGINE_FIELD(_mixer);
    ENGINE_METHOD(OnClick_Start);
}

}  // namespace Frontend
