#pragma once
// The frame. One call of FrameLoop::RunFrame runs, in order:
//
//    0  clock update
//    1  Input slot                 2  HostMessages slot
//    3  pending first-frame hooks (OnFirstFrame)
//    4  0..N fixed steps, each: FixedStepBegin slot, OnFixedStep pass, PhysicsStep slot,
//       Contacts slot. Inside a step Time::Step() and Time::Now() read the fixed clock.
//    5  UiDispatch slot
//    6  OnFrame pass
//    7  routine resumption, then the Tweens slot
//    8  Crowd slot                 9  Animator slot
//   10  OnLateFrame pass
//   11  Ik slot   12  Audio slot   13  Visibility slot   14  Render slot
//   15  Gui slot (the GUI module calls RaiseGuiEvent once per event), then any extra GUI
//       events the caller asked for
//   16  end-of-frame routine waits
//   17  deferred destruction, including due DestroyAfter timers
//   18  SceneLoad slot
//   then, if a quit was requested: OnAppQuit hooks, the Quitting signal, and every surviving
//   object gets OnDisabled and OnDestroyed.
//
// Passes run in execution-order key order, ties in creation order, and tolerate components
// added or destroyed during the pass. Slots are filled by the other platform modules; each
// slot callback, like each hook, runs inside its own try/catch.
#include <functional>

#include "platform/scene/Signal.h"

namespace engine {

enum class FrameSlot {
    Input,
    HostMessages,
    FixedStepBegin,
    PhysicsStep,
    Contacts,
    UiDispatch,
    Tweens,
    Crowd,
    Animator,
    Ik,
    Audio,
    Visibility,
    Render,
    Gui,
    SceneLoad,
    Count
};

enum class FramePhase {
    Idle,
    Clock,
    Input,
    HostMessages,
    FirstFrame,
    FixedStep,
    UiDispatch,
    Frame,
    Routines,
    Crowd,
    Animator,
    LateFrame,
    Ik,
    Audio,
    Visibility,
    Render,
    Gui,
    EndOfFrame,
    Destruction,
    SceneLoad,
    Quit
};

struct FrameOptions {
    // Unscaled length of the frame in seconds.
    double unscaled = 1.0 / 64.0;
    // Fixed steps to run: -1 runs those due on the clock; 0 or more forces that many, each
    // advancing the fixed clock by one fixed step.
    int fixedSteps = -1;
    // Extra immediate-mode GUI events to raise in phase 15.
    int guiEvents = 0;
};

class FrameLoop {
public:
    // Runs one frame. Returns false once the game has quit (later calls do nothing).
    static bool RunFrame(const FrameOptions& options);

    // Adds a callback to a slot; callbacks of a slot run in the order added. Returns a token.
    static int AddSlot(FrameSlot slot, std::function<void()> callback);
    static void RemoveSlot(int token);

    // Runs the OnGuiEvent pass once (one immediate-mode GUI event).
    static void RaiseGuiEvent();
    // Sends OnAppPause(paused) to the created components of active objects.
    static void RaiseAppPause(bool paused);

    // Asks the loop to quit at the end of the current frame; never exits the process.
    static void RequestQuit() noexcept;
    static bool QuitRequested() noexcept;
    // Quits at once without running a frame (a run of no frames): the quit steps that end
    // RunFrame. Nothing once the loop has quit.
    static void QuitNow();
    static bool HasQuit() noexcept;
    // Raised once at quit, before the survivors are destroyed.
    static Signal<>& Quitting();

    static FramePhase Phase() noexcept;
};

// A slot callback removed when this goes out of scope.
class ScopedSlot {
public:
    ScopedSlot(FrameSlot slot, std::function<void()> callback)
        : token_(FrameLoop::AddSlot(slot, std::move(callback))) {}
    ~ScopedSlot() { FrameLoop::RemoveSlot(token_); }
    ScopedSlot(const ScopedSlot&) = delete;
    ScopedSlot& operator=(const ScopedSlot&) = delete;

private:
    int token_;
};

}  // namespace engine
