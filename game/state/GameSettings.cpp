/*
 * Reads and writes the player's settings straight through engine::Preferences, hands out the
 * current input provider, and cuts rendering cost and scene clutter for mobile play. The setting
 * setters only store; OnGameStarted applies the quality and resolution, once until a reset. The
 * shared State holds that once-only mark and the input providers, with the default made on first
 * use. ApplyMobileGameplayPerformanceMode works on the cameras, lights and renderers that exist at
 * the time of the call, and RemoveMobileSceneClutter on scenes already loaded, so both belong
 * after a scene load.
 */
#include "game/state/GameSettings.h"

#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "framework/engine/ResolutionOption.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/IInputProvider.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/reflect/Type.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"

namespace Game {
namespace {

// Stands in for the keyboard provider until the part that makes it has filled its slot.
class NoInputProvider final : public IInputProvider {
public:
    bool IsShootPressed() override { return false; }
    bool IsThrowPressed() override { return false; }
    bool IsKickPressed() override { return false; }
    bool WasRespawnPressed() override { return false; }
    bool WasRevivePressed() override { return false; }
    bool WasReviveCancelled() override { return false; }
    bool WasJumpPressed() override { return false; }
    bool WasPausePressed() override { return false; }
    bool WasInteractPressed() override { return false; }
    bool WasFullHealthPressed() override { return false; }
    bool WasShootReleased() override { return false; }
    bool WasKickReleased() override { return false; }
    bool WasRightReleased() override { return false; }
    engine::Vec2 GetMovementAxis() override { return {}; }
    engine::Vec2 GetLookDelta() override { return {}; }
};

// provider is the one in use and defaultProvider the cached fallback; both may point to the same
// object, and each is null until first needed.
struct State {
    std::shared_ptr<IInputProvider> defaultProvider;
    std::shared_ptr<IInputProvider> provider;
    bool hasAppliedSettingsAtStart = false;
};

State& S() {
    static State s;
    return s;
}

// Dropping both pointers makes the next Input() build a fresh default, and clearing the mark lets
// OnGameStarted apply the settings again.
const int kReset = engine::ResetHooks::Add([] { S() = State{}; });

// Keeps what it made and returns the same pointer each time; HasCustomInputProvider compares
// against it, so a new object per call would make every provider look custom.
const std::shared_ptr<IInputProvider>& DefaultProvider() {
    State& s = S();
    if (!s.defaultProvider) {
        const auto& make = GameSlots::Get().makeDefaultInputProvider;
        // An empty slot and a maker that returns null end alike, with NoInputProvider.
        std::unique_ptr<IInputProvider> made = make ? make() : nullptr;
        s.defaultProvider =
            made ? std::shared_ptr<IInputProvider>(std::move(made)) : std::make_shared<NoInputProvider>();
    }
    return s.defaultProvider;
}

// Words must be lower case, because IsClutter lowers the object's name before it searches. Any
// position counts: Office_Chair_03 is caught by chair. Keep the array size equal to the number of
// words; a spare element would be an empty word, which is found in every name, and every object
// would be clutter.
constexpr std::array<std::string_view, 30> kClutterWords = {"bottle",
                                                            "can",
                                                            "pizza",
                                                            "boombox",
                                                            "woofer",
                                                            "speaker",
                                                            "tablefan",
                                                            "table fan",
                                                            "fan",
                                                            "lamp",
                                                            "chair",
                                                            "plasticchair",
                                                            "gardenchair",
                                                            "toilet roll",
                                                            "toiletpaper",
                                                            "toiletwater",
                                                            "toilet_shards",
                                                            "toilet_shard",
                                                            "smashedcan",
                                                            "brokebottle",
                                                            "brokenbottle",
                                                            "broken box",
                                                            "office box",
                                                            "big box",
                                                            "box_lid",
                                                            "box_side",
                                                            "boxshard",
                                                            "pipe",
                                                            "cardboardboxexplosion",
                                                            "dead roach"};

constexpr std::array<std::string_view, 5> kClutterKinds = {"Roach", "Snake", "ScaleCurve", "LampSwinger",
                                                           "WooferBounce"};

// The registered types of the clutter kinds, by short name; a kind not built yet has none.
std::vector<const engine::TypeInfo*> ClutterTypes() {
    std::vector<const engine::TypeInfo*> out;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All())
        for (std::string_view kind : kClutterKinds)
            if (type->Name() == kind) out.push_back(type);
    return out;
}

// Component types are tried first, derived types included, then the name; one hit of either sort
// is enough. With no registered kinds only the name decides.
bool IsClutter(const engine::SceneObject& object, const std::vector<const engine::TypeInfo*>& kinds) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const engine::TypeInfo* type = engine::TypeOfInstance(object.ComponentAt(i));
        if (!type) continue;
        for (const engine::TypeInfo* kind : kinds)
            if (kind->IsAssignableFrom(*type)) return true;
    }
    std::string lower = object.Name();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view word : kClutterWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Works from the top down and stops at the first match on each branch: under Kitchen, a Chair with
// a Cushion below it is switched off, Kitchen stays on and Cushion is never visited.
void DisableClutter(engine::SceneObject& object, const std::vector<const engine::TypeInfo*>& kinds,
                    std::unordered_set<const engine::SceneObject*>& handled) {
    // Only switched-off objects are recorded, which matters when both scene names refer to the
    // same scene and its roots are walked twice.
    if (handled.count(&object)) return;
    if (IsClutter(object, kinds)) {
        handled.insert(&object);
        object.SetActive(false);
        return;
    }
    const std::vector<engine::Transform*> children = object.GetTransform().Children();
    for (engine::Transform* child : children) DisableClutter(child->Owner(), kinds, handled);
}

}  // namespace

bool GameSettings::InvertMouse() { return GetBool(INVERT_MOUSE_KEY, false); }
void GameSettings::SetInvertMouse(bool value) { SetBool(INVERT_MOUSE_KEY, value); }
float GameSettings::MouseSensitivity() { return GetFloat(MOUSE_SENSITIVITY_KEY, 0.33333f); }
void GameSettings::SetMouseSensitivity(float value) { SetFloat(MOUSE_SENSITIVITY_KEY, value); }
float GameSettings::MusicVolume() { return GetFloat(MUSIC_VOLUME_KEY, 1.0f); }
void GameSettings::SetMusicVolume(float value) { SetFloat(MUSIC_VOLUME_KEY, value); }
float GameSettings::SFXVolume() { return GetFloat(SFX_VOLUME_KEY, 1.0f); }
void GameSettings::SetSFXVolume(float value) { SetFloat(SFX_VOLUME_KEY, value); }
// 0 is the lowest level, so a player who has stored nothing gets minimum quality and
// MobilePerformanceEffectsEnabled is false.
int32_t GameSettings::QualityLevel() { return GetInt(QUALITY_LEVEL_KEY, 0); }
void GameSettings::SetQualityLevel(int32_t value) { SetInt(QUALITY_LEVEL_KEY, value); }
bool GameSettings::AnyButtonToKick() { return GetBool(ANY_BUTTON_TO_KICK_KEY, true); }
void GameSettings::SetAnyButtonToKick(bool value) { SetBool(ANY_BUTTON_TO_KICK_KEY, value); }

std::string GameSettings::Resolution() {
    if (!engine::Preferences::Has(RESOLUTION_KEY))
        return Framework::ResolutionOption::GetCurrentResolution().ToString();
    return engine::Preferences::Get(RESOLUTION_KEY, Framework::ResolutionOption::GetCurrentResolution().ToString());
}
void GameSettings::SetResolution(std::string_view value) { engine::Preferences::Set(RESOLUTION_KEY, value); }

// Booleans are stored as int32_t 1 or 0, and only 1 reads as true; a stored 2 would read as false
// whatever the default.
bool GameSettings::GetBool(std::string_view name, bool defaultValue) {
    return engine::Preferences::Get(name, int32_t{defaultValue ? 1 : 0}) == 1;
}
void GameSettings::SetBool(std::string_view name, bool value) {
    engine::Preferences::Set(name, int32_t{value ? 1 : 0});
}
int32_t GameSettings::GetInt(std::string_view name, int32_t defaultValue) {
    return engine::Preferences::Get(name, defaultValue);
}
void GameSettings::SetInt(std::string_view name, int32_t value) { engine::Preferences::Set(name, value); }
float GameSettings::GetFloat(std::string_view name, float defaultValue) {
    return engine::Preferences::Get(name, defaultValue);
}
void GameSettings::SetFloat(std::string_view name, float value) { engine::Preferences::Set(name, value); }

bool GameSettings::QualityIsMinimum() { return QualityLevel() == 0; }
bool GameSettings::QualityIsAtLeastMedium() { return QualityLevel() > 0; }
// Tests for exactly 2: level 1 is medium without being minimum or maximum, and a 3 would pass
// QualityIsAtLeastMedium but not this.
bool GameSettings::QualityIsMaximum() { return QualityLevel() == 2; }
bool GameSettings::MobilePerformanceEffectsEnabled() { return !QualityIsMinimum(); }

// The reference is sure to last only while State holds that provider; fetch it again after
// SetInputProvider, ResetInputProvider or a reset.
IInputProvider& GameSettings::Input() {
    State& s = S();
    if (!s.provider) s.provider = DefaultProvider();
    return *s.provider;
}

bool GameSettings::HasCustomInputProvider() {
    // Called for its side effect: it fills provider. A null provider would differ from the default
    // and read as custom.
    Input();
    return S().provider != DefaultProvider();
}

void GameSettings::SetInputProvider(std::shared_ptr<IInputProvider> inputProvider) {
    S().provider = inputProvider ? std::move(inputProvider) : DefaultProvider();
}

void GameSettings::ResetInputProvider() { S().provider = DefaultProvider(); }

void GameSettings::OnGameStarted() {
    State& s = S();
    if (s.hasAppliedSettingsAtStart) return;
    engine::Quality::SetLevel(QualityLevel(), true);
    const std::string stored = Resolution();
    // Text that cannot be read is only logged; the mark below is still set, so the error does not
    // repeat on later calls.
    if (std::optional<Framework::ResolutionOption> resolution = Framework::ResolutionOption::TryGetFromString(stored))
        resolution->Apply(engine::FullScreenMode::ExclusiveFullScreen);
    else
        engine::Log::Error("Could not read the stored resolution \"" + stored + "\"; the screen keeps its mode");
    s.hasAppliedSettingsAtStart = true;
}

// Deletes the keys instead of writing values, so each getter falls back to its own default. A new
// setting needs its key in this list, or it survives the reset.
void GameSettings::ResetToDefaultSettings() {
    for (std::string_view key : {RESOLUTION_KEY, ANY_BUTTON_TO_KICK_KEY, QUALITY_LEVEL_KEY, SFX_VOLUME_KEY,
                                 MUSIC_VOLUME_KEY, MOUSE_SENSITIVITY_KEY, INVERT_MOUSE_KEY})
        engine::Preferences::Delete(key);
    GameState::LoadTitleScreen();
}

void GameSettings::ApplyMobileGameplayPerformanceMode() {
    engine::Time::SetFixedStep(1.0f / 30.0f);

    engine::Quality::SetShadows(0);
    engine::Quality::SetShadowDistance(0.0f);
    engine::Quality::SetPixelLightCount(0);
    const engine::QualityLevel& quality = engine::Quality::Current();
    // This and the next two calls keep a value that is already past the bound: a texture limit of
    // 0 becomes 1 and 2 stays, a LOD bias of 1.0 becomes 0.4 and 0.3 stays.
    engine::Quality::SetTextureLimit(quality.textureLimit > 1 ? quality.textureLimit : 1);
    engine::Quality::SetMaximumLodLevel(quality.maximumLodLevel > 1 ? quality.maximumLodLevel : 1);
    engine::Quality::SetLodBias(quality.lodBias < 0.4f ? quality.lodBias : 0.4f);

    engine::Screen::ResizeDynamicBuffers(0.7f, 0.7f);

    const bool titleScreen = engine::SceneManager::ActiveScene().Name() == SceneNames::TitleScreen;
    // Inactive objects are included so that one switched on later already has the cheaper setup.
    for (engine::Camera* camera : engine::FindAll<engine::Camera>(engine::Inactive::Include)) {
        camera->SetAllowHdr(false);
        camera->SetAllowMsaa(false);
        // A far clip of 1000 becomes 60 and 40 stays; on the title screen cameras keep their
        // distance.
        if (!titleScreen && !(camera->FarClip() < 60.0f)) camera->SetFarClip(60.0f);
    }
    for (engine::Light* light : engine::FindAll<engine::Light>(engine::Inactive::Include)) {
        if (light->type == engine::LightType::Directional)
            light->shadows = engine::LightShadows::None;
        else
            light->SetEnabled(false);
    }
    for (engine::Renderer* renderer : engine::FindAll<engine::Renderer>(engine::Inactive::Include)) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->useLightProbes = false;
        renderer->useReflectionProbes = false;
        renderer->allowOcclusionWhenDynamic = false;
    }
}

// Judges this object alone, not its parents or children. The kind list is rebuilt on each call by
// walking the type registry; for many objects build it once, as RemoveMobileSceneClutter does.
bool GameSettings::ShouldDisableForMobile(const engine::SceneObject& object) {
    return IsClutter(object, ClutterTypes());
}

void GameSettings::RemoveMobileSceneClutter(std::string_view mainScene, std::string_view addedScene) {
    const std::vector<const engine::TypeInfo*> kinds = ClutterTypes();
    std::unordered_set<const engine::SceneObject*> handled;
    for (std::string_view name : {mainScene, addedScene}) {
        // Either name may be empty, as for a level with no added scene; a scene that is not loaded
        // is passed over as well.
        if (name.empty()) continue;
        engine::Scene scene = engine::SceneManager::FindLoaded(std::string(name));
        if (!scene.IsValid() || !scene.IsLoaded()) continue;
        for (engine::SceneObject* root : scene.RootObjects()) DisableClutter(*root, kinds, handled);
    }
}

}  // namespace Game
