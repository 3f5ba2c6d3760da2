/*
 * Prompts travel from triggers and service slots through the manager's static methods to the one
 * TutorialText in the scene, which holds the prompt on display. The marks of dismissed prompts
 * live in a static table, so they outlast any single manager or scene. Showing and dismissing are
 * separate steps, and only dismissing writes a mark.
 */
#include "frontend/ui/TutorialManager.h"

#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "game/state/Layer.h"
#include "platform/core/Reset.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

using Game::TutorialPrompt;

// Empties the label at once, so text authored in the scene is not seen before the first prompt.
void TutorialText::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (engine::Text* text = _text.TryGet()) text->SetText("");
}

void TutorialText::SetPrompt(const engine::Ref<TutorialPrompt>& prompt) {
    _currentPrompt = prompt;
    if (engine::Text* text = _text.TryGet()) text->SetText(prompt ? prompt->Text : std::string());
}

void TutorialText::ClearPrompt() {
    _currentPrompt.Reset();
    if (engine::Text* text = _text.TryGet()) text->SetText("");
}

ENGINE_DESCRIBE(TutorialText) { ENGINE_FIELD(_text); }

// The static token registers the reset hook on the first call only; the hook drops the table and
// the next call makes a new one. Growing replaces the table, so a reference from an earlier call
// must not be kept. With 4 entries and a fifth prompt made later, a new table takes over marks 0
// to 3.
TutorialManager::ShownTable& TutorialManager::HasShownTable() {
    static const int resetToken = engine::ResetHooks::Add([] { _hasShown.reset(); });
    static_cast<void>(resetToken);
    // Prompts made after the table came (run-time values) get room, keeping what is marked.
    if (!_hasShown || _hasShown->Count() < Framework::ScriptableEnum::GetCount<TutorialPrompt>()) {
        auto table = std::make_unique<ShownTable>();
        for (int i = 0; _hasShown && i < _hasShown->Count(); ++i) (*table)[i] = (*_hasShown)[i];
        _hasShown = std::move(table);
    }
    return *_hasShown;
}

void TutorialManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    HasShownTable();
}

void TutorialManager::ShowTutorial(const engine::Ref<TutorialPrompt>& prompt) {
    if (HasShown(prompt) && !prompt->ShowEveryTime) return;
    TutorialText* line = TutorialText::Instance().TryGet();
    // A request made while another prompt is up is dropped, not queued. It leaves no mark, so a
    // later request can still show it.
    if (!line || line->CurrentPrompt()) return;
    line->SetPrompt(prompt);
    if (!prompt->PlaySound) return;
    if (const TutorialManager* manager = Instance().TryGet())
        SoundManager::EffectSoundBankExtenstions::Play(manager->_tutorialSound);
}

void TutorialManager::DismissPrompt(const engine::Ref<TutorialPrompt>& prompt) {
    TutorialText* line = TutorialText::Instance().TryGet();
    // A prompt that is not on display is neither cleared nor marked, so callers may report an
    // action at any time.
    if (!line || !prompt || line->CurrentPrompt() != prompt) return;
    line->ClearPrompt();
    HasShownTable()[prompt] = true;
}

bool TutorialManager::HasShown(const engine::Ref<TutorialPrompt>& prompt) { return HasShownTable()[prompt]; }

engine::Ref<TutorialPrompt> TutorialManager::CurrentTutorial() {
    const TutorialText* line = TutorialText::Instance().TryGet();
    return line ? line->CurrentPrompt() : engine::Ref<TutorialPrompt>();
}

bool TutorialManager::IsShowingTutorial() { return static_cast<bool>(CurrentTutorial()); }

// The lambdas capture nothing and look up the instances when called, so they can be connected
// before a scene exists and stay usable across scene changes.
void TutorialManager::ConnectSlots() {
    Game::ServiceSlots& services = Game::ServiceSlots::Get();
    services.currentTutorial = [] { return CurrentTutorial(); };
    services.hasShownTutorial = [](const engine::Ref<TutorialPrompt>& prompt) { return HasShown(prompt); };
    services.showTutorial = [](const engine::Ref<TutorialPrompt>& prompt) { ShowTutorial(prompt); };
    services.dismissPrompt = [](const engine::Ref<TutorialPrompt>& prompt) { DismissPrompt(prompt); };
    Game::GameSlots::Get().dismissShootingPrompt = [] { DismissPrompt(TutorialPrompt::Shooting()); };
}

ENGINE_DESCRIBE(TutorialManager) { ENGINE_FIELD(_tutorialSound); }

void TutorialTrigger::OnTriggerBegin(engine::Collider& other) {
    if (other.Owner().Layer() == Game::Layer::Player) TutorialManager::ShowTutorial(_prompt);
}

ENGINE_DESCRIBE(TutorialTrigger) { ENGINE_FIELD(_prompt); }

}  // namespace Frontend
