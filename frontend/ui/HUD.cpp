/*
 * Keeps the HUD's state as timers and alpha levels and writes it to the UI once per frame. Game
 * code reaches it through function slots that OnCreate fills and OnDestroyed clears. FadeScreen,
 * ShowDialogue and ShowDamageIndicator set starting values; OnFrame then steps the fade, closes
 * the dialogue box, thins the damage overlay and refreshes the timer text.
 */
#include "frontend/ui/HUD.h"

#include <algorithm>

#include "game/player/CameraShake.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelStats.h"
#include "game/state/StoryCharacter.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/addons/TypewriterText.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

namespace {

constexpr float kDialogueSeconds = 6.0f;
constexpr float kDamageAlpha = 0.5f;
constexpr float kDamageFadePerSecond = 0.5f;

// Changes only the alpha, so the tint set on the image is kept.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace

void HUD::OnCreate() {
    SingletonBehaviour::OnCreate();
    // When another HUD is already the instance, this one stops here and leaves the slots alone.
    if (Instance().TryGet() != this) return;
    // Inactive objects are searched too, since the name plate may be hidden at this point;
    // ShowDialogue switches it off for lines without a speaker.
    if (engine::Image* plate = _nameLabel.TryGet())
        _nameText = engine::Ref<engine::Text>(plate->Owner().FindInChildren<engine::Text>(engine::Inactive::Include));
    _textPlayer = engine::Ref<engine::TypewriterText>(Owner().FindInChildren<engine::TypewriterText>(engine::Inactive::Include));
    _canvas = engine::Ref<engine::Canvas>(Owner().FindInParents<engine::Canvas>(engine::Inactive::Include));

    Game::ServiceSlots& services = Game::ServiceSlots::Get();
    // The functions capture nothing and ask for the instance on each call, so no slot keeps a
    // pointer to a HUD. Without an instance they do nothing, and isHudFading answers false.
    services.showDamageIndicator = [] {
        if (HUD* hud = Instance().TryGet()) hud->ShowDamageIndicator();
    };
    services.fadeScreen = [](Game::FadeMode mode, float duration, float delay) {
        if (HUD* hud = Instance().TryGet()) hud->FadeScreen(mode, duration, delay);
    };
    services.showDialogue = [](std::string_view text, const engine::Ref<Game::StoryCharacter>& character) {
        if (HUD* hud = Instance().TryGet()) hud->ShowDialogue(text, character);
    };
    services.setHudFadeLevel = [](float level) {
        if (HUD* hud = Instance().TryGet()) hud->SetFadeLevel(level);
    };
    services.isHudFading = [] {
        const HUD* hud = Instance().TryGet();
        return hud && hud->IsFadingScreen();
    };
    Game::GameSlots::Get().setHudVisible = [](bool visible) {
        if (HUD* hud = Instance().TryGet()) visible ? hud->Show() : hud->Hide();
    };
}

void HUD::OnDestroyed() {
    // Only the HUD that is the instance clears the slots; a duplicate going away must leave the
    // live one's functions in place. The test comes before the base class's OnDestroyed because it
    // needs Instance() to still name this object.
    if (Instance().TryGet() == this) {
        Game::ServiceSlots& services = Game::ServiceSlots::Get();
        services.showDamageIndicator = nullptr;
        services.fadeScreen = nullptr;
        services.showDialogue = nullptr;
        services.setHudFadeLevel = nullptr;
        services.isHudFading = nullptr;
        Game::GameSlots::Get().setHudVisible = nullptr;
    }
    SingletonBehaviour::OnDestroyed();
}

void HUD::OnFirstFrame() {
    // Opens from black unless a fade was requested before the first frame, which this call would
    // otherwise replace.
    if (!_fadeRunning) FadeScreen(Game::FadeMode::FadeFromBlack, 0.5f, 0.05f);
}

void HUD::Show() { Owner().SetActive(true); }
void HUD::Hide() { Owner().SetActive(false); }

// Records the fade and leaves the stepping to OnFrame. A call during a running fade replaces it
// and jumps to the new fade's starting level. Level 1 is black and 0 is clear.
void HUD::FadeScreen(Game::FadeMode mode, float duration, float delay) {
    const bool fromBlack = mode == Game::FadeMode::FadeFromBlack;
    _fadeStart = fromBlack ? 1.0f : 0.0f;
    _fadeEnd = fromBlack ? 0.0f : 1.0f;
    _fadeCurve = fromBlack ? Framework::EasingType::CubicIn : Framework::EasingType::CubicOut;
    _fadeDuration = duration;
    _fadeDelayLeft = delay;
    _fadeTimer = 0.0f;
    _fadeRunning = true;
    _fadeStartFrame = engine::Time::FrameCount();
    // Set at once, so the starting level also holds during the delay: a fade from black stays
    // fully black until the delay is over.
    _fadeRoutineLevel = _fadeStart;
}

void HUD::StepFade(float dt) {
    // A fade's first step is in the frame after the one that started it.
    if (!_fadeRunning || _fadeStartFrame == engine::Time::FrameCount()) return;
    // The step that uses up the delay counts in full toward the fade. With a delay of 0.05 and
    // steps of 0.02, the third step ends the delay and also puts 0.02 on the fade timer.
    if (_fadeDelayLeft > 0.0f) {
        _fadeDelayLeft -= dt;
        if (_fadeDelayLeft > 0.0f) return;
    }
    _fadeTimer += dt;
    // A zero duration ends at once rather than dividing by it.
    if (_fadeDuration > 0.0f && _fadeTimer < _fadeDuration) {
        // For a fade from black over 0.5 seconds, a timer of 0.25 is half way; the cubic curve
        // turns 0.5 into 0.125, so the level is 0.875.
        _fadeRoutineLevel = Framework::Easing::Ease(_fadeStart, _fadeEnd, _fadeTimer / _fadeDuration, _fadeCurve);
        return;
    }
    _fadeRunning = false;
    // The end level is kept, so the screen stays black after a fade to black until another fade
    // starts.
    _fadeRoutineLevel = _fadeEnd;
}

void HUD::OnFrame() {
    const float dt = engine::Time::Step();
    // Stepped before the overlay is written below, so the overlay shows this frame's level.
    StepFade(dt);

    // Switches the canvas and not the HUD object, so the timers run on and the UI comes back when
    // the cheat is turned off.
    if (engine::Canvas* canvas = _canvas.TryGet()) canvas->SetEnabled(!Game::Cheats::NoUI);

    _dialogueTimer -= dt;
    if (_dialogueTimer <= 0.0f)
        if (engine::SceneObject* box = _dialogueBox.TryGet()) box->SetActive(false);

    // A missing player or health counts as full health, so the overlay can still fade out.
    bool fullHealth = true;
    if (const Game::Player* player = Game::Player::FindInstance().TryGet())
        if (const Game::Health* health = player->GetHealth())
            fullHealth = health->CurrentHealth() >= static_cast<float>(health->MaxHealth());
    // Below full health the overlay holds its level. At full health it loses 0.5 per second, so a
    // fresh hit's 0.5 is gone after one second.
    if (fullHealth) _damageOverlayAlpha = std::max(0.0f, _damageOverlayAlpha - kDamageFadePerSecond * dt);
    SetAlpha(_damageOverlay.TryGet(), _damageOverlayAlpha);

    // The darker of the two levels wins: 0.3 in _fadeLevel and 0.8 from the running fade give 0.8.
    // Neither can lighten what the other has darkened.
    SetAlpha(_fadeOverlay.TryGet(), std::max(_fadeLevel, _fadeRoutineLevel));

    if (engine::Text* timer = _timerText.TryGet()) {
        const Game::Level* level = Game::GameState::CurrentLevel();
        const auto& statsSlot = Game::GameSlots::Get().currentLevelStats;
        const std::shared_ptr<Game::LevelStats> stats = statsSlot ? statsSlot() : nullptr;
        // Story levels, and having no level at all, blank the text. On other levels missing stats
        // show as a time of 0.
        if (!level || level->LevelType() == Game::LevelType::Story)
            timer->SetText("");
        else
            timer->SetText(Game::TolvanneExtensions::ToStopwatchString(stats ? stats->LevelTime : 0.0f));
    }
}

void HUD::ShowDamageIndicator() {
    // Set and not added, so repeated hits go back to 0.5 instead of building up.
    _damageOverlayAlpha = kDamageAlpha;
    if (const Game::PlayerCamera* camera = Game::PlayerCamera::FindInstance().TryGet())
        if (Game::CameraShake* shake = camera->GetCameraShake()) {
            shake->AddShake(0.75f, 0.5f);
            shake->AddShake(0.3f, 1.0f);
        }
}

// A new line replaces the current one and restarts the full 6 seconds, whatever the length of the
// text.
void HUD::ShowDialogue(std::string_view text, const engine::Ref<Game::StoryCharacter>& character) {
    _dialogueTimer = kDialogueSeconds;
    if (engine::SceneObject* box = _dialogueBox.TryGet()) box->SetActive(true);
    if (engine::TypewriterText* player = _textPlayer.TryGet()) player->ShowText(text);
    engine::Image* plate = _nameLabel.TryGet();
    if (!plate) return;
    const Game::StoryCharacter* speaker = character.TryGet();
    // Without a speaker the plate is hidden, so the previous speaker's name does not stay beside
    // the new line.
    plate->Owner().SetActive(speaker != nullptr);
    if (!speaker) return;
    if (engine::Text* name = _nameText.TryGet()) {
        name->SetText(speaker->DialogueName);
        name->SetColor(speaker->Colour);
    }
}

ENGINE_DESCRIBE(HUD) {
    ENGINE_FIELD(_timerText);
    ENGINE_FIELD(_damageOverlay);
    ENGINE_FIELD(_fadeOverlay);
    ENGINE_FIELD(_nameLabel);
    ENGINE_FIELD(_dialogueBox);
}

}  // namespace Frontend
