#pragma once
// Trigger tests: a trigger with a fixed description, a condition with a set answer that counts
// its evaluations, and an action that records its executions into a shared journal. Frames
// are 1/64 s. The log is captured; GameState writes the trigger log lines as information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/Trigger.h"
#include "game/world/TriggerComponent.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace trigger_test {

inline constexpr double kFrame = 1.0 / 64.0;

class TestTrigger final : public Game::Trigger {
    ENGINE_TYPE_NO_MEMBERS(TestTrigger, Game::Trigger, "TriggerTest.TestTrigger");

public:
    std::string description = "Test Trigger";
    std::string GetDescription() const override { return description; }
};

class FixedCondition final : public Game::TriggerCondition {
    ENGINE_TYPE_NO_MEMBERS(FixedCondition, Game::TriggerCondition, "TriggerTest.FixedCondition");

public:
    bool result = true;
    int evaluations = 0;
    bool Evaluate() override {
        ++evaluations;
        return result;
    }
    std::string GetDescription() const override { return "Fixed"; }
};

// Appends its label to the journal on each execution.
class RecordingAction final : public Game::TriggerAction {
    ENGINE_TYPE_NO_MEMBERS(RecordingAction, Game::TriggerAction, "TriggerTest.RecordingAction");

public:
    std::string label = "action";
    std::vector<std::string>* journal = nullptr;
    int executions = 0;
    void Execute() override {
        ++executions;
        if (journal) journal->push_back(label);
    }
    std::string GetDescription() const override { return "Record " + label; }
};

class TriggerTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    std::vector<std::string> journal;

    void TearDown() override { engine::Time::SetScale(1.0f); }

    RecordingAction& AddAction(engine::SceneObject& object, std::string label, float delay = 0.0f,
                               bool unscaled = false) {
        RecordingAction& a = object.Add<RecordingAction>();
        a.label = std::move(label);
        a.journal = &journal;
        a._delay = Framework::FloatTimeScalePair(delay, unscaled);
        return a;
    }
    FixedCondition& AddCondition(engine::SceneObject& object, bool result, bool invert = false) {
        FixedCondition& c = object.Add<FixedCondition>();
        c.result = result;
        c._invert = invert;
        return c;
    }
    void Frames(int n) { h.Run(n, {.unscaled = kFrame}); }
};

}  // namespace trigger_test
