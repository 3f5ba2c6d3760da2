#pragma once
// The player's settings in the preference store and the active input provider. Settings
// writes and deletions are not flushed (the pause menu flushes when it closes).
//
// A bool setting is true exactly when its stored int is 1; it is written as 1 or 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Game {

class IInputProvider;

class GameSettings {
public:
    GameSettings() = delete;

    static constexpr std::string_view INVERT_MOUSE_KEY = "InvertMouse";
    static constexpr std::string_view MOUSE_SENSITIVITY_KEY = "MouseSensitivity";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr std::string_view SFX_VOLUME_KEY = "SFXVolume";
    static constexpr std::string_view QUALITY_LEVEL_KEY = "QualityLevel";
    static constexpr std::string_view ANY_BUTTON_TO_KICK_KEY = "AnyButtonToKick";
    static constexpr std::string_view RESOLUTION_KEY = "Resolution";

    static bool InvertMouse();
    static void SetInvertMouse(bool value);
    // Default 0.33333.
    static float MouseSensitivity();
    static void SetMouseSensitivity(float value);
    // Linear, 0..1; default 1.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SFXVolume();
    static void SetSFXVolume(float value);
    // 0 minimum, 1 medium, 2 maximum; default 0.
    static int32_t QualityLevel();
    static void SetQualityLevel(int32_t value);
    // Default true.
    static bool AnyButtonToKick();
    static void SetAnyButtonToKick(bool value);
    // The stored "<w> x <h> (<hz>Hz)" text; without one, the current screen mode's.
    static std::string Resolution();
    static void SetResolution(std::string_view value);

    static bool GetBool(std::string_view name, bool defaultValue);
    static void SetBool(std::string_view name, bool value);
    static int32_t GetInt(std::string_view name, int32_t defaultValue);
    static void SetInt(std::string_view name, int32_t value);
    static float GetFloat(std::string_view name, float defaultValue);
    static void SetFloat(std::string_view name, float value);

    static bool QualityIsMinimum();
    static bool QualityIsAtLeastMedium();
    static bool QualityIsMaximum();
    static bool MobilePerformanceEffectsEnabled();

    // The active provider: the default keyboard-and-mouse one unless another was set.
    static IInputProvider& Input();
    static bool HasCustomInputProvider();
    // Null makes the default provider active. The provider is kept alive while active.
    static void SetInputProvider(std::shared_ptr<IInputProvider> inputProvider);
    static void ResetInputProvider();

    // Applies the stored quality level, then the stored resolution in exclusive full screen;
    // only the first call of a run acts. A stored resolution that does not read is reported
    // and the screen keeps its mode.
    static void OnGameStarted();
    // Deletes the seven settings keys, then loads the title screen.
    static void ResetToDefaultSettings();

    // The phone performance mode: a 30 Hz physics step, no shadows or pixel lights, coarser
    // textures and detail levels, dynamic resolution at 0.7, plain cameras (far clip at most
    // 60 m outside the title screen), only directional lights (without shadows), renderers
    // without shadows, probes or dynamic occlusion.
    static void ApplyMobileGameplayPerformanceMode();
    // Switches off the clutter objects of the two scenes (when given and loaded): an object
    // with a roach, snake, scale-curve, lamp-swinger or woofer-bounce component, or whose
    // lower-case name contains one of the clutter words, is switched off with everything
    // under it.
    static void RemoveMobileSceneClutter(std::string_view mainScene, std::string_view addedScene);
    static bool ShouldDisableForMobile(const engine::SceneObject& object);
};

}  // namespace Game
