/*
 * Measures the frame rate and collects the debug lines sent through Display, then draws both in
 * the GUI step. The one State object carries everything between the steps: LateStep updates the
 * rate and the visibility, and OverlayText joins the rate and the lines. Lines are tagged with the
 * frame they came in, so they must be sent again each frame to stay on screen.
 */
#include "game/state/DebugInfo.h"

#include <cmath>

#include "framework/engine/EditorSettingsUtils.h"
#include "framework/engine/Runtime.h"
#include "game/state/Cheats.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Startup.h"

namespace Game {

namespace {

struct State {
    bool show = false;
    float time = 0.0f;
    int32_t frames = 0;
    float fps = 0.0f;
    int32_t lastInfoFrame = -1;
    std::string info;
    std::string overlay;
};

State& S() {
    static State state;
    return state;
}

[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { S() = State(); });

}  // namespace

void DebugInfo::Init() {
    S().info.reserve(1024);
    S().overlay.reserve(1024);
    Framework::Runtime::LateUpdateCallback.Subscribe(&DebugInfo::LateStep);
    Framework::Runtime::OnGUICallback.Subscribe(&DebugInfo::GuiStep);
}

// Clearing waits for the first call of a new frame; if none comes, info keeps its old lines and
// OverlayText leaves them out by comparing frame numbers.
void DebugInfo::Display(std::string_view message) {
    State& s = S();
    const int32_t frame = engine::Time::FrameCount();
    if (frame != s.lastInfoFrame) {
        s.info.clear();
        s.lastInfoFrame = frame;
    }
    s.info += message;
    s.info += '\n';
}

void DebugInfo::LateStep() {
    State& s = S();
    // Unscaled time keeps slow motion out of the rate. The window closes at the first frame that
    // reaches one second and is divided by its real length: 4 frames of 0.3 s give 4 / 1.2, about
    // 3.3. Until the first window closes the rate is 0.
    s.time += engine::Time::UnscaledStep();
    ++s.frames;
    if (s.time >= 1.0f) {
        s.fps = static_cast<float>(s.frames) / s.time;
        s.time = 0.0f;
        s.frames = 0;
    }
    const bool shift = engine::Input::GetKey(engine::Key::LeftShift) || engine::Input::GetKey(engine::Key::RightShift);
    if (shift && engine::Input::GetKeyDown(engine::Key::F)) s.show = !s.show;
}

const std::string& DebugInfo::OverlayText() {
    State& s = S();
    s.overlay.assign("FPS: ");
    const double rounded = std::round(static_cast<double>(s.fps));
    s.overlay += std::to_string(static_cast<int64_t>(rounded > 1e9 ? 1e9 : rounded));
    s.overlay += '\n';
    if (s.lastInfoFrame == engine::Time::FrameCount()) s.overlay += s.info;
    return s.overlay;
}

void DebugInfo::GuiStep() {
    if (Cheats::NoUI || !S().show) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::GuiStyle style = engine::GuiSkin::Label();
    style.fontSize = 16;
    style.alignment = engine::TextAnchor::UpperRight;
    // The box is the top right quarter with a 15 pixel margin: at 1920 by 1080 it starts at x 960
    // and is 945 wide, ending at 1905.
    engine::Gui::Label(engine::Rect(w * 0.5f, 15.0f, w * 0.5f - 15.0f, h * 0.5f - 15.0f), OverlayText(), style);
}

bool DebugInfo::IsShown() noexcept { return S().show; }
float DebugInfo::Fps() noexcept { return S().fps; }
const std::string& DebugInfo::Info() noexcept { return S().info; }

ENGINE_STARTUP(Phase::AfterFirstScene, DebugInfo::Init);

namespace {
// Outside the editor the stored settings are not consulted, so HoldEscapeToPause is true in a
// build whatever was saved.
bool EditorBool(std::string_view name, bool defaultValue) {
    return Framework::Runtime::IsEditor() ? Framework::EditorSettingsUtils::GetBool(name, defaultValue) : defaultValue;
}
}  // namespace

bool EditorPreferences::LogGameEventsInEditor() { return EditorBool("LogGameEventsInEditor", false); }
bool EditorPreferences::LogTriggerEventsInEditor() { return EditorBool("LogTriggerEventsInEditor", false); }
// Always ShowAll: unlike its neighbours it reads no stored setting.
Game::TriggerGizmoVisibility EditorPreferences::TriggerGizmoVisibility() {
    return Game::TriggerGizmoVisibility::ShowAll;
}
bool EditorPreferences::ShowDelaysOnTriggerGizmos() { return EditorBool("ShowDelaysOnTriggerGizmos", false); }
bool EditorPreferences::HoldEscapeToPause() { return EditorBool("HoldEscapeToPause", true); }
bool EditorPreferences::MouseFourToPauseEditor() { return EditorBool("MouseFourToPauseEditor", true); }
bool EditorPreferences::ShowCheatsOnScreen() { return EditorBool("ShowCheatsOnScreen", true); }

}  // namespace Game
