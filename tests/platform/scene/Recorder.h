/*
 * Writes a line such as "rec.frame" into one shared list when a hook runs, so a test can compare
 * the order of hooks across objects. The list keeps growing until a test clears it, usually just
 * before the part it checks. The derived recorders add no code and differ in the execution order
 * registered for them, from INT_MIN to INT_MAX.
 */
#pragma once
// A behaviour that writes every hook it gets into one shared list, as "<object>.<hook>".
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace scenetest {

// An inline function has one static list for the whole program, so every source file that includes
// this header appends to the same one.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public engine::Behaviour {
public:
    // Optional actions run inside a hook (after it is recorded).
    std::function<void(Recorder&)> onCreate, onFrame, onLate, onFirstFrame, onDestroyed, onDisabled;

protected:
    void Note(const char* hook) { Events().push_back(Name() + "." + hook); }
    void OnCreate() override {
        Note("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override {
        // Noted before the action runs, so whatever the action records itself comes after this
        // line.
        Note("disabled");
        if (onDisabled) onDisabled(*this);
    }
    void OnFirstFrame() override {
        Note("first");
        if (onFirstFrame) onFirstFrame(*this);
    }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override {
        Note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override {
        Note("late");
        if (onLate) onLate(*this);
    }
    void OnDestroyed() override {
        Note("destroyed");
        if (onDestroyed) onDestroyed(*this);
    }
};

class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};
class MinusFiveRecorder : public Recorder {};
ENGINE_EXECUTION_ORDER(EarlyRecorder, INT_MIN);
ENGINE_EXECUTION_ORDER(LateRecorder, INT_MAX);
ENGINE_EXECUTION_ORDER(MinusFiveRecorder, -5);

// Only the per-frame hook.
class FrameOnly : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

}  // namespace scenetest
