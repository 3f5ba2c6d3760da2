/*
 * Shows one level's place in a chain of buttons and opens the next one when its level has just
 * been completed. The owning screen calls Setup, which stores the level and its save, aims the bar
 * at the next button and, for a fresh completion, starts a coroutine that fills the bar before
 * enabling that button. Pointer events read the stored data back: hovering passes it to the
 * LevelSelectScreen singleton and a click loads the level. Setup relies on the canvas found in
 * OnCreate to size the bar.
 */
#include "frontend/ui/LevelSelectButton.h"

#include "framework/engine/CanvasExtensions.h"
#include "framework/engine/Keyboard.h"
#include "framework/math/Easing.h"
#include "framework/math/VectorExtensions.h"
#include "frontend/ui/LevelSelectScreen.h"
#include "game/state/GameState.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

constexpr float kUnlockDelay = 0.5f;
constexpr float kFillSeconds = 2.0f;

void PlayPersistent(const engine::Ref<SoundManager::EffectSoundBank>& bank) {
    const engine::Ref<SoundManager::EffectSoundInstance> sound = SoundManager::EffectSoundBankExtenstions::Play(bank);
    if (sound) sound->SetPersistant(true);
}

}  // namespace

void LevelSelectButton::OnCreate() {
    ButtonBehaviour::OnCreate();
    _canvas = Owner().FindInParents<engine::Canvas>(engine::Inactive::Include);
}

// Positions are read once, here, so both buttons must already stand where they will stay; nothing
// aims the bar again later. A null nextButton marks the end of the chain and hides the bar.
void LevelSelectButton::Setup(LevelSelectButton* nextButton, LevelUnlockState state, const Game::Level& level,
                              const std::optional<Game::LevelSave>& save) {
    _level = level;
    _save = save;
    const bool completed = state == LevelUnlockState::JustCompleted || state == LevelUnlockState::Completed;
    if (engine::Image* centre = _centerImage.TryGet()) centre->SetEnabled(completed);

    engine::RectTransform* bar = _connection.TryGet();
    if (!nextButton) {
        if (bar) bar->Owner().SetActive(false);
    } else if (bar) {
        const engine::Vec3 from = GetTransform().Position();
        const engine::Vec3 to = nextButton->GetTransform().Position();
        const engine::Vec2 direction{to.x - from.x, to.y - from.y};
        bar->GetTransform().SetRotation(engine::Quat::FromAxisAngle(
            engine::Vec3::Forward(), Framework::VectorExtensions::Angle(direction) + 90.0f));
        if (engine::Image* background = _connectionBackground.TryGet())
            if (engine::RectTransform* rect = background->Rect()) {
                const engine::Canvas* canvas = _canvas.TryGet();
                const float distance = direction.Length();
                const float units = canvas ? Framework::CanvasExtensions::WorldUnitsToCanvasUnits(*canvas, distance) : distance;
                // The background's x offset is taken off twice, once for each end: buttons 300
                // units apart with an offset of 20 give a width of 260. The height is kept.
                rect->SetSizeDelta({units - 2.0f * background->GetTransform().LocalPosition().x, rect->SizeDelta().y});
            }
    }
    // A level just completed also starts at 0, because the coroutine fills its bar.
    if (engine::Image* progress = _connectionProgress.TryGet())
        progress->SetFillAmount(state == LevelUnlockState::Completed ? 1.0f : 0.0f);

    if (state == LevelUnlockState::JustCompleted)
        StartRoutine(UnlockSequence(engine::Ref<LevelSelectButton>(this), engine::Ref<LevelSelectButton>(nextButton)));
}

// Static and given Refs, so that after each wait it can test whether the button still exists
// before touching it.
engine::Routine LevelSelectButton::UnlockSequence(engine::Ref<LevelSelectButton> button,
                                                  engine::Ref<LevelSelectButton> next) {
    co_yield engine::WaitSeconds{kUnlockDelay};
    float timer = 0.0f;
    while (button && timer < kFillSeconds) {
        // The ease-in keeps the bar nearly empty at first: after 1 of the 2 seconds the input is
        // 0.5, yet little is filled.
        if (engine::Image* progress = button->_connectionProgress.TryGet())
            progress->SetFillAmount(Framework::Easing::Ease(timer / kFillSeconds, Framework::EasingType::ExponentialIn));
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
    }
    if (!button) co_return;
    // The loop ends without drawing the step that reaches 2 seconds, so the full bar is set here.
    if (engine::Image* progress = button->_connectionProgress.TryGet()) progress->SetFillAmount(1.0f);
    // At the end of the chain there is nothing to open, so no unlock sound plays either.
    if (LevelSelectButton* nextButton = next.TryGet()) {
        PlayPersistent(button->_unlockSound);
        nextButton->SetInteractable(true);
    }
}

void LevelSelectButton::OnFrame() {
    if (Framework::Keyboard::GetCombinationDown(Framework::ModifierKey::Shift, engine::Key::U)) SetInteractable(true);
}

// Runs after the frame updates, so the centre takes the ring colour they leave behind, alpha
// included.
void LevelSelectButton::OnLateFrame() {
    engine::Image* centre = _centerImage.TryGet();
    const engine::Image* ring = _ringImage.TryGet();
    if (centre && ring) centre->SetColor(ring->GetColor());
}

void LevelSelectButton::OnMouseEnter() {
    ButtonBehaviour::OnMouseEnter();
    PlayPersistent(_mouseoverSound);
    // The level goes by pointer into this button, which ShowDetails reads only during the call.
    if (LevelSelectScreen* screen = LevelSelectScreen::Instance().TryGet()) screen->ShowDetails(&_level, _save);
}

void LevelSelectButton::OnMouseExit() {
    ButtonBehaviour::OnMouseExit();
    if (LevelSelectScreen* screen = LevelSelectScreen::Instance().TryGet()) screen->ShowDetails(nullptr, std::nullopt);
}

void LevelSelectButton::OnClick() {
    ButtonBehaviour::OnClick();
    Game::GameState::LoadLevel(_level);
}

ENGINE_DESCRIBE(LevelSelectButton) {
    ENGINE_FIELD(_mouseoverSound);
    ENGINE_FIELD(_unlockSound);
    ENGINE_FIELD(_ringImage);
    ENGINE_FIELD(_centerImage);
    ENGINE_FIELD(_connectionBackground);
    ENGINE_FIELD(_connectionProgress);
    ENGINE_FIELD(_connection);
}

}  // namespace Frontend
