#pragma once
// Start-up hooks: code that the engine runs once, before the first scene loads or after it
// has loaded. Nothing in the game calls them.
//
//     ENGINE_STARTUP(Phase::BeforeFirstScene, Runtime::Initialize);
//
// The macro registers at static initialisation. A static library's object file is linked
// only when something else in it is used, so put the macro in the .cpp of a class the game
// uses (or call Startup::Register from code). The order within a phase is unspecified.
//
// The driver registers the starting scene (valid, loaded, active, still empty) before it
// runs the before-first-scene hooks, so they can read it and create objects in it.
#include <functional>
#include <string>

namespace engine {

enum class StartupPhase { BeforeFirstScene, AfterFirstScene };
enum class StartupOrder { Registration, Reversed };

class Startup {
public:
    // Registers a hook; returns a token for Unregister.
    static int Register(StartupPhase phase, std::string name, std::function<void()> hook);
    static void Unregister(int token);
    // The engine side: runs each hook of the phase that has not run yet, each inside its own
    // try/catch. Tests pick the order.
    static void Run(StartupPhase phase, StartupOrder order = StartupOrder::Registration);
    // Lets every hook run again (tests).
    static void ResetRan();
};

}  // namespace engine

#define ENGINE_STARTUP_CONCAT2(a, b) a##b
#define ENGINE_STARTUP_CONCAT(a, b) ENGINE_STARTUP_CONCAT2(a, b)
#define ENGINE_STARTUP(phase, fn)                                                     \
    [[maybe_unused]] static const int ENGINE_STARTUP_CONCAT(engineStartup_, __LINE__) = \
        ::engine::Startup::Register(                                                  \
            [] {                                                                      \
                using Phase = ::engine::StartupPhase;                                 \
                return phase;                                                         \
            }(),                                                                      \
            #fn, [] { fn(); })
