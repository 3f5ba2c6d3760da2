// The game executable: boots the platform and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "app/AllTypes.h"
#include "app/DemoScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Rendering.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Startup.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"

namespace {

// Shared by the check before start-up and the one after a failed Window::Open.
constexpr const char* kNoDisplay = "game: no display: use --headless, or run under xvfb-run\n";

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until asked to quit
    std::string screenshot;
};

void PrintUsage() {
    std::fputs("usage: game [--headless] [--frames N] [--screenshot FILE]\n"
               "  --headless          run without a window\n"
               "  --frames N          stop after N frames\n"
               "  --screenshot FILE   save the window's image as PNG after the last frame\n"
               "                      (after --frames N, or after 1 frame)\n",
               stderr);
}

// Reads the options from left to right, so a repeated one overrides the earlier value. On false
// the reason has already been printed, main exits with 2, and `out` may be partly filled. Rules
// that involve two options are tested after the loop, so their order on the command line does not
// matter.
bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames") {
            if (i + 1 >= argc) {
                std::fputs("game: --frames needs a number\n", stderr);
                return false;
            }
            int32_t n = 0;
            // The increment consumes the value, so argv[i] in the message below is the rejected
            // text and not the option. Negative numbers are refused because -1 means no limit in
            // Options.
            if (!engine::text::TryParseInt(argv[++i], n) || n < 0) {
                std::fprintf(stderr, "game: --frames takes a whole number from 0 to %d, not '%s'\n",
                             std::numeric_limits<int32_t>::max(), argv[i]);
                return false;
            }
            out.frames = n;
        } else if (arg == "--screenshot") {
            // An empty name is refused because an empty string in Options means that no screenshot
            // was asked for.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fputs("game: --screenshot needs a file name\n", stderr);
                return false;
            }
            out.screenshot = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            // Leaving from inside the parser is possible because main has not started anything
            // that needs shutting down.
            std::exit(0);
        } else {
            std::fprintf(stderr, "game: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    if (!out.screenshot.empty() && out.headless) {
        std::fputs("game: --screenshot needs the window; it cannot be used with --headless\n", stderr);
        return false;
    }
    // The default has to come before the test for 0: a missing --frames turns into 1, while an
    // explicit --frames 0 stays 0 and is refused.
    if (!out.screenshot.empty() && out.frames < 0) out.frames = 1;
    if (!out.screenshot.empty() && out.frames == 0) {
        std::fputs("game: --screenshot needs at least one frame\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    // Installed ahead of the slow start-up, so that a request arriving meanwhile is found by the
    // loop's first test.
    engine::QuitSignals::Install();
    // Without a display the window mode stops before anything starts.
    if (!options.headless && !engine::Window::HasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }

    RegisterAllTypes();
    engine::Audio::Initialize();
    engine::Input::Install();
    engine::EventSystem::Install();
    engine::Rendering::Install();
    if (!options.headless) {
        if (!engine::Window::Open({.title = "Kick"})) {
            if (!engine::Window::HasDisplay())
                std::fputs(kNoDisplay, stderr);
            else
                std::fputs("game: the window could not open; --headless runs without one\n", stderr);
            // Audio is already running by now, so this early return has to stop it itself.
            engine::Audio::Shutdown();
            return 1;
        }
        engine::SdlInput::Install();
    }
    engine::Gui::Initialize(options.headless ? engine::GuiMode::Headless : engine::GuiMode::Device);

    engine::Startup::Run(engine::StartupPhase::BeforeFirstScene);
    // The scene is made active before Build fills it, and the two start-up phases run on either
    // side of both steps.
    engine::Scenes::SetActive(engine::Scenes::Create("Main", 0));
    demo::Build();
    engine::Startup::Run(engine::StartupPhase::AfterFirstScene);

    int status = 0;
    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; !engine::QuitSignals::Requested() && (options.frames < 0 || frame < options.frames); ++frame) {
        // Headless and screenshot runs keep this fixed step and do not sleep, so their game time
        // depends on the frame count alone: 120 frames are 2 seconds, however fast they run.
        double delta = kFrameSeconds;
        if (!options.headless && options.screenshot.empty()) {
            // Waits out the rest of 1/60 s since the last wake-up. After a 50 ms frame that moment
            // has passed, so the call returns at once and delta is about 0.05. As `last` becomes
            // the real time, lost time is not made up with short frames.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kFrameSeconds));
            const auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // With --frames 3 this is true at frame 2.
        const bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        // The last frame is also the quit frame: the survivors get their destruction hooks.
        if (lastFrame || engine::QuitSignals::Requested()) engine::FrameLoop::RequestQuit();
        const bool running = engine::FrameLoop::RunFrame({.unscaled = delta});
        // The image is saved after the frame has run and before Present. A failed save changes the
        // exit status, but the shutdown below still runs in full.
        if (lastFrame && !options.screenshot.empty()) {
            if (engine::Window::SaveScreenshot(options.screenshot))
                engine::Log::Info("Saved the screenshot " + options.screenshot);
            else
                status = 1;
        }
        engine::Window::Present();
        // A quit asked for inside a frame, such as Escape in FlyCamera, ends the loop here.
        if (!running) break;
    }
    // Stopped by a signal between frames, or after --frames 0: the quit steps, no frame.
    engine::FrameLoop::QuitNow();
    // Preferences are written once, after the destruction hooks have had their say.
    engine::Preferences::Flush();
    engine::Log::Info("Stopped after " + engine::text::IntToText(engine::Time::FrameCount()) + " frames");
    // Parts are taken down in the reverse of their start order. Headless runs come through here
    // too, without having installed SdlInput or opened a window, so these calls must accept that.
    engine::Gui::Shutdown();
    engine::SdlInput::Uninstall();
    engine::Window::Close();
    engine::Audio::Shutdown();
    return status;
}
