#pragma once
// Keyboard, mouse and touch events from the SDL window.
namespace engine {

class SdlInput {
public:
    // Adds SDL's events as an input source (once) and applies cursor lock and visibility to
    // the window. A quit request from the window asks the frame loop to quit; resizes update
    // the screen size. Needs the window open (platform/render/Window.h).
    static void Install();
    static void Uninstall();
};

}  // namespace engine
