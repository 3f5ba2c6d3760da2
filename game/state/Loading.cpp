/*
 * Runs the loading panel from creation to delayed hiding. The static calls forward to the one live
 * instance, which OnCreate claims and OnDestroyed releases. Show records the real time at which
 * the panel appeared; Hide compares it with the minimum duration and either switches the panel off
 * or leaves that to a routine. A loaded scene updates the minimum and may itself trigger the hide.
 */
#include "game/state/Loading.h"

#include <cmath>

#include "game/state/GameConfig.h"
#include "game/state/GameState.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Startup.h"
#include "platform/ui/Fonts.h"

namespace Game {
namespace {

// Searches direct children only and returns the first match, or null.
engine::SceneObject* ChildNamed(const engine::SceneObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.GetTransform().Children())
        if (child->Owner().Name() == name) return &child->Owner();
    return nullptr;
}

float RealNow() { return static_cast<float>(engine::Time::RealSinceStart()); }

engine::Routine HideAfter(engine::Ref<Loading> loading, float seconds) {
    co_yield engine::WaitRealSeconds{seconds};
    // The loading screen may have been destroyed during the wait, so the reference is tested
    // again.
    if (!loading) co_return;
    if (engine::SceneObject* panel = loading->panel.TryGet()) panel->SetActive(false);
}

}  // namespace

void Loading::RegisterDisplayStrings() { engine::Fonts::AddText(ProgressTextPrefix()); }

ENGINE_STARTUP(Phase::BeforeFirstScene, Loading::RegisterDisplayStrings);

bool Loading::HasInstance() { return static_cast<bool>(_instance); }
engine::Ref<Loading> Loading::Instance() { return _instance; }

void Loading::ShowLoading() {
    if (Loading* loading = _instance.TryGet()) loading->Show();
}
void Loading::HideLoading() {
    if (Loading* loading = _instance.TryGet()) loading->Hide();
}
void Loading::SetProgress(float progress) {
    if (Loading* loading = _instance.TryGet()) loading->SetOwnProgress(progress);
}

void Loading::OnCreate() {
    // A duplicate returns before it touches the shared instance or the scene signal; OnDestroyed
    // makes the same check, so its end does not clear the first one.
    if (_instance && _instance.TryGet() != this) {
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        return;
    }
    _instance = engine::Ref<Loading>(this);
    engine::MarkPersistent(Owner());
    if (!panel)
        if (engine::SceneObject* child = ChildNamed(Owner(), "Panel")) panel = child;
    ResolveReferences();
    SetOwnProgress(0.0f);
    // No show has happened yet, so the last show time is minus infinity, the remaining time is
    // too, and the panel goes off at once.
    Hide();
    engine::Ref<Loading> self(this);
    // Disconnecting first keeps a single connection if this object was already connected.
    engine::SceneManager::SceneLoaded().Disconnect(self, &Loading::OnSceneLoaded);
    engine::SceneManager::SceneLoaded().Connect(self, &Loading::OnSceneLoaded);
}

void Loading::OnDestroyed() {
    if (_instance.TryGet() != this) return;
    engine::SceneManager::SceneLoaded().Disconnect(engine::Ref<Loading>(this), &Loading::OnSceneLoaded);
    _instance.Reset();
}

// Fills only empty references, so it can run on each progress change without replacing parts that
// were set by hand.
void Loading::ResolveReferences() {
    engine::SceneObject* p = panel.TryGet();
    if (!p) return;
    if (!progressSlider)
        if (engine::SceneObject* child = ChildNamed(*p, "LoadingSlider")) progressSlider = child->Get<engine::Slider>();
    if (!loadingimage)
        if (engine::SceneObject* child = ChildNamed(*p, "loadingimage")) loadingimage = child;
    if (!progressText)
        if (engine::SceneObject* child = ChildNamed(*p, "Text")) progressText = child->Get<engine::Text>();
}

void Loading::SetOwnProgress(float progress) {
    _progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    ResolveReferences();
    if (engine::Slider* slider = progressSlider.TryGet()) slider->SetValueSilently(_progress);
    // A progress of 0.456 becomes 46.1 with the half added and is shown as 46%.
    if (engine::Text* text = progressText.TryGet()) {
        // "{0:0}": the nearest whole number, halves away from zero.
        const int percent = static_cast<int>(std::floor(_progress * 100.0f + 0.5f));
        _progressLabel.assign(ProgressTextPrefix());
        _progressLabel += std::to_string(percent);
        _progressLabel += '%';
        text->SetText(_progressLabel);
    }
}

void Loading::Show() {
    // A hide left from an earlier show would otherwise switch off the panel during this one.
    StopRoutine(_hideRoutine);
    _hideRoutine = {};
    _minShowDuration = BaseMinShowDuration;
    SetOwnProgress(0.0f);
    if (engine::SceneObject* p = panel.TryGet()) {
        p->SetActive(true);
        _lastShowRealtime = RealNow();
    }
}

void Loading::Hide() {
    engine::SceneObject* p = panel.TryGet();
    if (!p) return;
    // Shown at 10 s with a minimum of 4 s, a hide at 11.5 s leaves 2.5 s to wait.
    const float remaining = _minShowDuration - (RealNow() - _lastShowRealtime);
    if (!(remaining > 0.0f)) {
        p->SetActive(false);
        return;
    }
    // At most one hide waits; a repeated call replaces it with one for the time now remaining.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(HideAfter(engine::Ref<Loading>(this), remaining));
}

float Loading::GetMinShowDuration() {
    engine::Ref<GameConfig> config = GameConfig::Instance();
    const Level* level = config ? config->GetCurrentLevel() : nullptr;
    if (level && level->LevelType() == LevelType::Gameplay) return BaseMinShowDuration + GameplayExtraShowDuration;
    return BaseMinShowDuration;
}

void Loading::OnSceneLoaded(engine::Scene, engine::LoadMode) {
    // Set before Hide, which reads it to work out the remaining time.
    _minShowDuration = GetMinShowDuration();
    // During a scene change the panel stays up until a later hide request.
    if (!GameState::IsChangingScene()) Hide();
}

void Loading::OnFrame() {
    engine::SceneObject* p = panel.TryGet();
    engine::SceneObject* image = loadingimage.TryGet();
    if (!p || !image || !p->IsActiveInTree()) return;
    // Unscaled time keeps the image turning at the same rate when game time slows; at 180 degrees
    // per second a 0.02 s step turns it by 3.6 degrees.
    image->GetTransform().Rotate({0.0f, 0.0f, 1.0f}, -loadingImageRotateSpeed * engine::Time::UnscaledStep(),
                                 engine::Space::Self);
}

ENGINE_DESCRIBE(Loading) {
    ENGINE_FIELD(panel);
    ENGINE_FIELD(loadingimage);
    ENGINE_FIELD(loadingImageRotateSpeed);
    ENGINE_FIELD(progressSlider);
    ENGINE_FIELD(progressText);
}

}  // namespace Game
