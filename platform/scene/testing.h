#pragma once
// Test support for the object model and the frame loop.
//
//     engine::testing::Harness h;               // fresh world, manual clock, scene "Test"
//     auto& o = engine::SceneObject::Create("Door");
//     o.Add<Door>();                            // OnCreate, OnEnabled ran
//     h.Frame({.unscaled = 0.125});             // one frame: first frames, fixed steps...
//     h.Frame({.unscaled = 0.125, .fixedSteps = 0});
//     h.Run(8, {.unscaled = 0.125});
//
// With fixedSteps = -1 the steps due on the clock run (Time::SetFixedStep chooses the
// step; the harness starts it at 1/64 s so that steps stay binary-exact).
#include <string>

#include "platform/core/testing.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Startup.h"

namespace engine::testing {

// Destroys all objects (with their hooks) and scenes, clears the frame loop's queues,
// timers and routines, lets the start-up hooks run again and runs every reset hook.
// Registered frame slots stay: their owners remove them.
void ResetAll();

class Harness {
public:
    // Resets everything and registers the starting scene, valid, loaded and active.
    explicit Harness(std::string startingScene = "Test");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs one frame; real time advances by the frame's length. False once quit.
    bool Frame(const FrameOptions& options = {});
    // Runs `frames` frames (stops early after a quit). False once quit.
    bool Run(int frames, const FrameOptions& options = {});
    // Moves real time on without a frame.
    void AdvanceRealTime(double seconds) { clock_.AdvanceReal(seconds); }

    // Runs the before-first-scene hooks, then the after-first-scene hooks.
    void RunStartup(StartupOrder order = StartupOrder::Registration);

    Scene StartingScene() const { return scene_; }
    ManualClock& Clock() { return clock_; }

private:
    ManualClock clock_;
    Scene scene_;
};

}  // namespace engine::testing
