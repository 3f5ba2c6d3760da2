/*
 * Plays the end screen as one timed routine. OnFirstFrame hides the lines, starts the routine and
 * passes the end state to the host slot; the routine grows the title, brings up the lines and sets
 * _canContinue last. OnFrame ignores input until that flag is set, so the sequence can't be cut
 * short. The routine is static and holds a reference to the screen, which it tests again after
 * each wait.
 */
#include "frontend/ui/EndGameScreen.h"

#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {
constexpr int32_t kGameEndState = 3;
}

void EndGameScreen::PlayStartSound() {
    const engine::Ref<SoundManager::EffectSoundInstance> sound = SoundManager::EffectSoundBankExtenstions::Play(_startSound);
    if (sound) sound->SetPersistant(true);
}

void EndGameScreen::OnFirstFrame() {
    PlayStartSound();
    // Hidden before the routine starts, so that no line shows while the title grows.
    for (size_t i = 0; i < _appearObjects.size(); ++i)
        if (engine::SceneObject* o = _appearObjects[i].TryGet()) o->SetActive(false);
    StartRoutine(AppearSequence(engine::Ref<EndGameScreen>(this)));
    if (const auto& change = Game::GameSlots::Get().changeHostState) change(kGameEndState);
}

engine::Routine EndGameScreen::AppearSequence(engine::Ref<EndGameScreen> screen) {
    if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3::Zero());
    float timer = 0.0f;
    // The scale uses the timer before the step is added, so the first pass draws the start of the
    // curve. A duration of 0 skips the loop and with it the division.
    while (timer < screen->_titleAppearDuration) {
        const float scale = Framework::Easing::Ease(0.0f, 1.0f, timer / screen->_titleAppearDuration, screen->_titleCurve);
        if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3{scale, scale, scale});
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
        if (!screen) co_return;
    }
    // The loop ends without drawing the full duration, so the exact final size is set here.
    if (engine::Transform* title = screen->_title.TryGet()) title->SetLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
    co_yield engine::WaitSeconds{screen->_appearDelay};
    // The screen is tested first because the delay above may have outlived it. The interval comes
    // before each line: with a delay of 1 and an interval of 0.5, the first line appears about 1.5
    // seconds after the title is done and the third after 2.5.
    for (size_t i = 0; screen && i < screen->_appearObjects.size(); ++i) {
        co_yield engine::WaitSeconds{screen->_appearInterval};
        if (!screen) co_return;
        // An empty entry shows nothing but still takes its interval and plays the sound.
        if (engine::SceneObject* o = screen->_appearObjects[i].TryGet()) o->SetActive(true);
        SoundManager::EffectSoundBankExtenstions::Play(screen->_appearSound);
    }
    if (screen) screen->_canContinue = true;
}

void EndGameScreen::OnFrame() {
    if (!_canContinue) return;
    if (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::Space) ||
        engine::Input::GetMouseButtonDown(0)) {
        // The sound is started before the load and marked persistent, so that it can play on past
        // this screen.
        PlayStartSound();
        Game::GameState::LoadTitleScreen();
    }
}

ENGINE_DESCRIBE(EndGameScreen) {
    ENGINE_FIELD(_startSound);
    ENGINE_FIELD(_appearSound);
    ENGINE_FIELD(_appearObjects);
    ENGINE_FIELD(_appearDelay);
    ENGINE_FIELD(_appearInterval);
    ENGINE_FIELD(_title);
    ENGINE_FIELD(_titleAppearDuration);
    ENGINE_FIELD(_titleCurve);
}

}  // namespace Frontend
