#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, the forward renderer
// behind the render phase, and the screen's mode list and mode changes.
//
// Open it before Gui::Initialize(GuiMode::Device). After each frame, Present() shows what
// was drawn; SaveScreenshot() reads the same image first.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // False (with an error line) when no display or no GL 3.3 context is available. SDL's
    // window-less drivers (offscreen, dummy) count as no display unless SDL_VIDEODRIVER
    // asks for them.
    static bool Open(const WindowOptions& options);
    // False when no display server is named (neither DISPLAY nor WAYLAND_DISPLAY, and no
    // SDL_VIDEODRIVER), or when the last Open found only a window-less driver.
    static bool HasDisplay();
    static void Close();
    static bool IsOpen() noexcept;
    // Swaps the buffers.
    static void Present();
    // Writes the current back buffer (scene and GUI) as a PNG. False with an error line on
    // failure.
    static bool SaveScreenshot(const std::string& path);
    // The last drawn image as RGBA rows, top row first; empty without a window.
    static std::vector<uint8_t> ReadPixels(int& width, int& height);
};

}  // namespace engine
