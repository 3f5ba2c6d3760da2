// The game executable: boots the platform and runs the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"

namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until asked to quit
};

void PrintUsage() {
    std::fputs("usage: game [--headless] [--frames N]\n"
               "  --headless   run without a window\n"
               "  --frames N   stop after N frames\n",
               stderr);
}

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
            if (!engine::text::TryParseInt(argv[++i], n) || n < 0) {
                std::fprintf(stderr, "game: --frames takes a whole number of 0 or more, not '%s'\n", argv[i]);
                return false;
            }
            out.frames = n;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "game: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; !g_quit && (options.frames < 0 || frame < options.frames); ++frame) {
        double delta = kFrameSeconds;
        if (!options.headless) {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kFrameSeconds));
            const auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine::TimeDriver::BeginFrame(delta);
        while (engine::TimeDriver::FixedStepDue()) {
            engine::TimeDriver::BeginFixedStep();
            engine::TimeDriver::EndFixedStep();
        }
    }
    engine::Log::Info("Stopped after " + engine::text::IntToText(engine::Time::FrameCount()) + " frames");
    return 0;
}
