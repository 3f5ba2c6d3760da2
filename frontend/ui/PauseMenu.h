#pragma once
// The in-level pause menu: sliders for the effects and music volumes, the mouse sensitivity,
// the graphics quality and the screen resolution, a mouse-inversion toggle, and buttons that
// restart the level or quit to the world map. The scene flow shows it when the game pauses
// and hides it when it resumes; a level without one cannot be paused.
//
// While it shows, every release of the left mouse button anywhere stores the shown
// resolution and applies it in exclusive full screen. With no supported resolutions the
// resolution slider and its text stay as they are and nothing is stored or applied. Closing
// the menu writes the preference store to disk.
#include <string>
#include <vector>

#include "framework/engine/ResolutionOption.h"
#include "framework/engine/Singleton.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace Frontend {

class PauseMenu final : public Framework::SingletonBehaviour<PauseMenu> {
    ENGINE_TYPE(PauseMenu, engine::Behaviour, "Game.PauseMenu");

public:
    // Activate or deactivate the menu's object.
    void Show();
    void Hide();
    bool IsShowing() const;

    const Framework::ResolutionOption& SelectedResolution() const noexcept { return _selectedResolution; }

    // Fills the slots through which the scene flow and the player reach the menu.
    static void ConnectSlots();

    engine::Ref<engine::Slider> _sfxVolumeSlider;
    engine::Ref<engine::Slider> _musicVolumeSlider;
    engine::Ref<engine::Slider> _mouseSensitivitySlider;
    engine::Ref<engine::Slider> _resolutionSlider;
    engine::Ref<engine::Slider> _qualitySlider;
    engine::Ref<engine::Text> _resolutionText;
    engine::Ref<engine::Button> _invertMouseToggle;
    engine::Ref<engine::Text> _invertMouseToggleText;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Button> _quitButton;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    Framework::ResolutionOption _selectedResolution;
    std::vector<Framework::ResolutionOption> _supported;  // read when the menu opens
    std::string _line;                                    // reused for the labels
};

}  // namespace Frontend
