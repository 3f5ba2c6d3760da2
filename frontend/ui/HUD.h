#pragma once
// The in-level overlay: the level timer, the red flash of a hit, the fade to and from black
// and the dialogue box with its name plate. One per level scene; it fills the game's HUD
// slots while it is the instance and empties them when it goes.
#include <cstdint>
#include <string_view>

#include "framework/engine/Singleton.h"
#include "framework/math/Easing.h"
#include "game/state/FadeMode.h"

namespace engine {
class Canvas;
class Image;
class Text;
class TypewriterText;
}  // namespace engine

namespace Game {
class StoryCharacter;
}

namespace Frontend {

class HUD final : public Framework::SingletonBehaviour<HUD> {
    ENGINE_TYPE(HUD, engine::Behaviour, "Game.HUD");

public:
    HUD() = default;
    HUD(const HUD&) = default;

    void Show();
    void Hide();
    // Stops a running fade and starts a new one on game time; a duration of 0 or less ends
    // right after the delay.
    void FadeScreen(Game::FadeMode mode, float duration, float delay);
    bool IsFadingScreen() const noexcept { return _fadeRunning; }
    // The manual fade level, 0..1.
    void SetFadeLevel(float level) noexcept { _fadeLevel = level; }
    void ShowDamageIndicator();
    void ShowDialogue(std::string_view text, const engine::Ref<Game::StoryCharacter>& character);

    float DamageOverlayAlpha() const noexcept { return _damageOverlayAlpha; }
    float FadeRoutineLevel() const noexcept { return _fadeRoutineLevel; }
    float DialogueTimer() const noexcept { return _dialogueTimer; }

    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Image> _damageOverlay;
    engine::Ref<engine::Image> _fadeOverlay;
    engine::Ref<engine::Image> _nameLabel;
    engine::Ref<engine::SceneObject> _dialogueBox;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void StepFade(float dt);

    float _damageOverlayAlpha = 0.0f;
    float _fadeLevel = 0.0f;
    float _fadeRoutineLevel = 1.0f;
    float _dialogueTimer = 0.0f;

    // The running fade.
    bool _fadeRunning = false;
    int32_t _fadeStartFrame = -1;
    float _fadeDelayLeft = 0.0f;
    float _fadeTimer = 0.0f;
    float _fadeDuration = 0.0f;
    float _fadeStart = 0.0f;
    float _fadeEnd = 0.0f;
    Framework::EasingType _fadeCurve = Framework::EasingType::Linear;

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::TypewriterText> _textPlayer;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Frontend
