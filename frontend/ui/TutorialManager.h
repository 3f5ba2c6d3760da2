#pragma once
// The in-level teaching prompts: one prompt on display at a time on the scene's tutorial text
// line, shown until the player does what it asks. A dismissed prompt is not shown again
// during this run of the program unless it shows every time; what was dismissed is kept for
// the whole run (never stored).
#include <memory>

#include "framework/engine/ScriptableEnumDictionary.h"
#include "framework/engine/Singleton.h"
#include "game/state/TutorialPrompt.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundBank.h"

namespace engine {
class Collider;
}

namespace Frontend {

// The scene's prompt line.
class TutorialText final : public Framework::SingletonBehaviour<TutorialText> {
    ENGINE_TYPE(TutorialText, engine::Behaviour, "Game.TutorialText");

public:
    // Shows the prompt's text.
    void SetPrompt(const engine::Ref<Game::TutorialPrompt>& prompt);
    // Empties the line; no prompt on display.
    void ClearPrompt();
    const engine::Ref<Game::TutorialPrompt>& CurrentPrompt() const noexcept { return _currentPrompt; }

    engine::Ref<engine::Text> _text;

protected:
    void OnCreate() override;

private:
    engine::Ref<Game::TutorialPrompt> _currentPrompt;
};

class TutorialManager final : public Framework::SingletonBehaviour<TutorialManager> {
    ENGINE_TYPE(TutorialManager, engine::Behaviour, "Game.TutorialManager");

public:
    // Skipped for a prompt dismissed in this run unless it shows every time; otherwise shown
    // only when no prompt is on display (never replacing one), with the manager's sound when
    // the prompt asks for it. Showing marks nothing.
    static void ShowTutorial(const engine::Ref<Game::TutorialPrompt>& prompt);
    // Only for the prompt on display: empties the line and marks the prompt as shown.
    static void DismissPrompt(const engine::Ref<Game::TutorialPrompt>& prompt);
    // True once the prompt was dismissed in this run.
    static bool HasShown(const engine::Ref<Game::TutorialPrompt>& prompt);
    static engine::Ref<Game::TutorialPrompt> CurrentTutorial();
    static bool IsShowingTutorial();

    // Fills the slots through which the player and the level reach the prompts.
    static void ConnectSlots();

    engine::Ref<SoundManager::EffectSoundBank> _tutorialSound;

protected:
    void OnCreate() override;

private:
    using ShownTable = Framework::ScriptableEnumDictionary<Game::TutorialPrompt, bool>;
    // Made by the first manager (or the first question) of the run.
    static ShownTable& HasShownTable();
    inline static std::unique_ptr<ShownTable> _hasShown;
};

// Shows its prompt when something on the player's layer enters its trigger volume.
class TutorialTrigger final : public engine::Behaviour {
    ENGINE_TYPE(TutorialTrigger, engine::Behaviour, "Game.TutorialTrigger");

public:
    engine::Ref<Game::TutorialPrompt> _prompt;

protected:
    void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Frontend
