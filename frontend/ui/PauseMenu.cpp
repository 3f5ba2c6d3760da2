/*
 * Connects the menu's controls to the stored game settings in both directions. OnCreate attaches
 * listeners that write each change at once, OnEnabled copies the stored values back into the
 * sliders at every opening, and OnFrame rebuilds the labels from the current state. The resolution
 * takes a different path: its slider only picks an index into the list read at opening, and the
 * mode is stored and applied on a mouse release. Other parts of the game reach the menu through
 * the slots that ConnectSlots fills.
 */
#include "frontend/ui/PauseMenu.h"

#include <cmath>

#include "game/player/ServiceSlots.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/LocalizationHelper.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/math/Scalar.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"

namespace Frontend {

using Game::GameSettings;

void PauseMenu::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Only the registered instance attaches listeners; a duplicate would make each inversion click
    // toggle twice if it shared the same button.
    if (Instance().TryGet() != this) return;
    if (engine::Slider* s = _sfxVolumeSlider.TryGet())
        s->OnValueChanged().AddListener([](float v) { GameSettings::SetSFXVolume(v); });
    if (engine::Slider* s = _musicVolumeSlider.TryGet())
        s->OnValueChanged().AddListener([](float v) { GameSettings::SetMusicVolume(v); });
    if (engine::Slider* s = _mouseSensitivitySlider.TryGet())
        s->OnValueChanged().AddListener([](float v) { GameSettings::SetMouseSensitivity(v); });
    if (engine::Slider* s = _qualitySlider.TryGet())
        s->OnValueChanged().AddListener([](float v) {
            // The slider delivers a float, so it is rounded to the nearest whole level: 1.8
            // becomes 2. In the default rounding mode a half goes to the even neighbour, so 2.5
            // also becomes 2.
            const int32_t level = engine::math::FloatToIntSaturating(std::nearbyint(v));
            GameSettings::SetQualityLevel(level);
            // The level is stored first and then takes effect at once, without waiting for the
            // menu to close.
            engine::Quality::SetLevel(level, true);
        });
    if (engine::Button* b = _invertMouseToggle.TryGet())
        b->OnClick().AddListener([] { GameSettings::SetInvertMouse(!GameSettings::InvertMouse()); });
    if (engine::Button* b = _restartButton.TryGet()) b->OnClick().AddListener([] { Game::GameState::RestartCurrentLevel(); });
    if (engine::Button* b = _quitButton.TryGet()) b->OnClick().AddListener([] { Game::GameState::LoadWorldMap(); });
    // The menu starts hidden. Hiding comes last, after the controls have been connected.
    Hide();
}

void PauseMenu::Show() { Owner().SetActive(true); }
void PauseMenu::Hide() { Owner().SetActive(false); }
// Asks for the state in the whole tree, so an inactive parent also counts as not showing.
bool PauseMenu::IsShowing() const { return Owner().IsActiveInTree(); }

void PauseMenu::OnEnabled() {
    if (engine::Slider* s = _sfxVolumeSlider.TryGet()) s->SetValue(GameSettings::SFXVolume());
    if (engine::Slider* s = _musicVolumeSlider.TryGet()) s->SetValue(GameSettings::MusicVolume());
    if (engine::Slider* s = _mouseSensitivitySlider.TryGet()) s->SetValue(GameSettings::MouseSensitivity());
    if (engine::Slider* s = _qualitySlider.TryGet()) s->SetValue(static_cast<float>(GameSettings::QualityLevel()));

    // Read again at each opening, because the list of modes can change, for example with another
    // monitor.
    _supported = Framework::ResolutionOption::GetSupportedResolutions();
    engine::Slider* slider = _resolutionSlider.TryGet();
    if (!slider || _supported.empty()) return;
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0.0f);
    // The slider's value is an index into the list, so 12 modes give a range of 0 to 11. The empty
    // list has to be turned away above: the size is unsigned, and 0 - 1 would wrap to a huge
    // maximum.
    slider->SetMaxValue(static_cast<float>(_supported.size() - 1));
    // The range is set before the value, so that the stored index fits. If the stored text does
    // not parse, or its mode is not in the list, the slider keeps its position.
    const std::optional<Framework::ResolutionOption> stored =
        Framework::ResolutionOption::TryGetFromString(GameSettings::Resolution());
    if (!stored) return;
    for (size_t i = 0; i < _supported.size(); ++i) {
        if (_supported[i] == *stored) {
            slider->SetValue(static_cast<float>(i));
            return;
        }
    }
}

void PauseMenu::OnDisabled() { engine::Preferences::Flush(); }

void PauseMenu::OnFrame() {
    if (engine::Text* text = _invertMouseToggleText.TryGet()) {
        // The labels are rebuilt every frame, so a click on the toggle or a move of the slider
        // shows without any notification. Reusing one string saves allocating a new one each time.
        _line.assign("反转鼠标：");
        _line.append(Game::LocalizationHelper::YesNo(GameSettings::InvertMouse()));
        text->SetText(_line);
    }
    const engine::Slider* slider = _resolutionSlider.TryGet();
    if (!slider || _supported.empty()) return;
    const int32_t last = static_cast<int32_t>(_supported.size()) - 1;
    // The clamp keeps the index inside the list whatever the slider holds: with 5 modes, a value
    // of 7.0 picks index 4 and -1.0 picks index 0.
    const int32_t index = engine::math::Clamp(engine::math::FloorToInt(slider->Value()), 0, last);
    _selectedResolution = _supported[static_cast<size_t>(index)];
    if (engine::Text* text = _resolutionText.TryGet()) {
        _line.assign("分辨率：\n");
        _line.append(engine::text::IntToText(_selectedResolution.Width()));
        _line.append("x");
        _line.append(engine::text::IntToText(_selectedResolution.Height()));
        _line.append(" ");
        _line.append(engine::text::IntToText(_selectedResolution.RefreshRate()));
        _line.append("hz");
        text->SetText(_line);
    }
    // Waiting for the release keeps a drag along the slider from switching the display mode at
    // every step.
    if (engine::Input::GetMouseButtonUp(0)) {
        GameSettings::SetResolution(_selectedResolution.ToString());
        _selectedResolution.Apply(engine::FullScreenMode::ExclusiveFullScreen);
    }
}

// The functions capture nothing and look the instance up at each call, so they can be connected
// before a menu exists and stay valid when one is replaced. Without a menu, the visibility request
// does nothing and the showing query answers false.
void PauseMenu::ConnectSlots() {
    Game::GameSlots::Get().setPauseMenuVisible = [](bool visible) {
        if (PauseMenu* menu = Instance().TryGet()) visible ? menu->Show() : menu->Hide();
    };
    Game::ServiceSlots& services = Game::ServiceSlots::Get();
    services.hasPauseMenu = [] { return HasInstance(); };
    services.isPauseMenuShowing = [] {
        const PauseMenu* menu = Instance().TryGet();
        return menu && menu->IsShowing();
    };
}

ENGINE_DESCRIBE(PauseMenu) {
    ENGINE_FIELD(_sfxVolumeSlider);
    ENGINE_FIELD(_musicVolumeSlider);
    ENGINE_FIELD(_mouseSensitivitySlider);
    ENGINE_FIELD(_resolutionSlider);
    ENGINE_FIELD(_qualitySlider);
    ENGINE_FIELD(_resolutionText);
    ENGINE_FIELD(_invertMouseToggle);
    ENGINE_FIELD(_invertMouseToggleText);
    ENGINE_FIELD(_restartButton);
    ENGINE_FIELD(_quitButton);
}

}  // namespace Frontend
