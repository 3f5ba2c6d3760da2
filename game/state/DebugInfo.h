#pragma once
// The debug overlay: the frame rate and this frame's debug lines, top right. Shift+F shows or
// hides it in every build; the no-UI cheat hides it. Static, main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class DebugInfo {
public:
    DebugInfo() = delete;

    // Adds a line to this frame's text; the first call of a frame clears the last frame's.
    static void Display(std::string_view message);
    // Makes the text buffer and hooks the late and GUI steps.
    static void Init();
    // Counts the frame toward the rate and handles Shift+F.
    static void LateStep();
    static void GuiStep();

    static bool IsShown() noexcept;
    static float Fps() noexcept;
    // This frame's debug text.
    static const std::string& Info() noexcept;
    // What the overlay draws: "FPS: " + the rate with no decimals, a line break, the text.
    static const std::string& OverlayText();
};

// Editor-only switches; the game reads each as its default.
enum class TriggerGizmoVisibility : int32_t { ShowAll = 0, ShowImportantOnly = 1, Hide = 2 };

class EditorPreferences {
public:
    EditorPreferences() = delete;
    static bool LogGameEventsInEditor();
    static bool LogTriggerEventsInEditor();
    static Game::TriggerGizmoVisibility TriggerGizmoVisibility();
    static bool ShowDelaysOnTriggerGizmos();
    static bool HoldEscapeToPause();
    static bool MouseFourToPauseEditor();
    static bool ShowCheatsOnScreen();
};

}  // namespace Game
