#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "tests/game/world/TriggerFixture.h"

namespace trigger_test {

using Game::Trigger;
using Mode = Trigger::ConditionMode;

// One row of the condition table: a mode, the conditions placed on the trigger's own object in
// this order, and the expected outcome.
struct ConditionCase {
    const char* name;
    Mode mode;
    // The second flag goes into the condition's _invert, so {false, true} counts as a pass and
    // {true, true} as a failure.
    std::vector<std::pair<bool, bool>> conditions;  // (result, inverted)
    bool fires;
    int evaluated;  // conditions evaluated before the answer was known
};

TEST_F(TriggerTest, ConditionModesCombineResultsAndStopOnceTheAnswerIsKnown) {
    // OnlyOneCondition is about failures: it fires when exactly one condition comes out false.
    // True, false, true fires after asking all three, whereas false, false, true is settled at the
    // second. With no conditions there is nothing to fail, so it does not fire; only AllConditions
    // fires on an empty list.
    const ConditionCase cases[] = {
        {"all, none", Mode::AllConditions, {}, true, 0},
        {"any, none", Mode::AnyOneCondition, {}, false, 0},
        {"only one, none", Mode::OnlyOneCondition, {}, false, 0},
        {"all pass", Mode::AllConditions, {{true, false}, {true, false}}, true, 2},
        {"all stops at the first false", Mode::AllConditions, {{true, false}, {false, false}, {true, false}}, false, 2},
        {"any stops at the first true", Mode::AnyOneCondition, {{false, false}, {true, false}, {false, false}}, true, 2},
        {"any, all false", Mode::AnyOneCondition, {{false, false}, {false, false}}, false, 2},
        {"only one false of three", Mode::OnlyOneCondition, {{true, false}, {false, false}, {true, false}}, true, 3},
        {"only one, all true", Mode::OnlyOneCondition, {{true, false}, {true, false}, {true, false}}, false, 3},
        {"only one stops at the second false", Mode::OnlyOneCondition, {{false, false}, {false, false}, {true, false}},
         false, 2},
        {"inverted false counts true (all)", Mode::AllConditions, {{false, true}}, true, 1},
        {"inverted false counts true (any)", Mode::AnyOneCondition, {{false, true}}, true, 1},
        {"inverted false counts true (only one)", Mode::OnlyOneCondition, {{false, true}, {false, false}}, true, 2},
        {"inverted true counts false", Mode::AllConditions, {{true, true}}, false, 1},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the conditions and actions of earlier rows out of the
        // gathering.
        engine::SceneObject& o = engine::SceneObject::Create(c.name);
        TestTrigger& trigger = o.Add<TestTrigger>();
        trigger._conditionMode = c.mode;
        std::vector<FixedCondition*> conditions;
        for (auto [result, inverted] : c.conditions) conditions.push_back(&AddCondition(o, result, inverted));
        RecordingAction& action = AddAction(o, c.name);
        // Neither the trigger nor the action has a delay, so the whole outcome is known when this
        // call returns, without running a frame.
        trigger.TryTrigger();
        EXPECT_EQ(trigger.HasTriggered(), c.fires);
        EXPECT_EQ(action.executions, c.fires ? 1 : 0);
        int evaluated = 0;
        for (size_t i = 0; i < conditions.size(); ++i) {
            // Evaluation goes in order and stops early, so the first c.evaluated conditions are
            // asked once and the rest not at all. For "all stops at the first false" the counts
            // are 1, 1, 0.
            EXPECT_EQ(conditions[i]->evaluations, i < static_cast<size_t>(c.evaluated) ? 1 : 0) << i;
            evaluated += conditions[i]->evaluations;
        }
        // The loop above cannot notice a row that expects more evaluations than it has conditions;
        // the sum does.
        EXPECT_EQ(evaluated, c.evaluated);
    }
}

TEST_F(TriggerTest, UnknownModesRaiseArgumentOutOfRange) {
    engine::SceneObject& o = engine::SceneObject::Create("Bad");
    TestTrigger& trigger = o.Add<TestTrigger>();
    // The cast makes a value that matches none of the modes. The object has no conditions, so the
    // mode is checked even when there is nothing to combine.
    trigger._conditionMode = static_cast<Mode>(7);
    EXPECT_THROW(trigger.TryTrigger(), engine::ArgumentOutOfRange);
    // The exception leaves the trigger unstarted, which is why the same trigger can be tried again
    // below.
    EXPECT_FALSE(trigger.HasStartedTriggering());

    // Each setting is made valid again before the next is broken, so the exception can be put down
    // to a single field.
    trigger._conditionMode = Mode::AllConditions;
    trigger._conditionTargetMode = static_cast<Trigger::TargetMode>(3);
    EXPECT_THROW(trigger.TryTrigger(), engine::ArgumentOutOfRange);
    EXPECT_THROW(trigger.GetConditionTargetObjects(), engine::ArgumentOutOfRange);
    trigger._conditionTargetMode = Trigger::TargetMode::ThisSceneObject;
    trigger._actionTargetMode = static_cast<Trigger::TargetMode>(-1);
    // The action target mode is checked by both ways of asking for targets, without firing the
    // trigger.
    EXPECT_THROW(trigger.GetActions(), engine::ArgumentOutOfRange);
    EXPECT_THROW(trigger.GetActionTargetObjects(), engine::ArgumentOutOfRange);
}

TEST_F(TriggerTest, TargetModesGatherInObjectThenComponentOrderFromInactiveObjectsToo) {
    engine::SceneObject& self = engine::SceneObject::Create("Self");
    engine::SceneObject& a = engine::SceneObject::Create("A");
    engine::SceneObject& b = engine::SceneObject::Create("B");
    // b is switched off, yet its action is expected in the gathered list and in the journal.
    b.SetActive(false);
    TestTrigger& trigger = self.Add<TestTrigger>();
    // This action must stay out of the results: with MultipleSceneObjects the trigger's own object
    // is not searched unless it is listed.
    AddAction(self, "self");
    AddAction(a, "a1");
    AddAction(a, "a2");
    AddAction(b, "b");

    trigger._actionTargetMode = Trigger::TargetMode::MultipleSceneObjects;
    // The list order differs from the order of creation, and an empty reference sits in the
    // middle. Gathering follows the list, then the order in which components were added: b, then
    // a1 and a2.
    trigger._targetActionObjects = {engine::Ref<engine::SceneObject>(&b), {}, engine::Ref<engine::SceneObject>(&a)};
    std::vector<std::string> labels;
    for (Game::TriggerAction* action : trigger.GetActions())
        labels.push_back(static_cast<RecordingAction*>(action)->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "a1", "a2"}));
    // The empty entry keeps its place among the target objects, so the size is 3, though it yields
    // no action.
    EXPECT_EQ(trigger.GetActionTargetObjects().size(), 3u);

    // Firing runs the actions in the same order as GetActions returns them.
    trigger.TryTrigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a1", "a2"}));
}

TEST_F(TriggerTest, ATriggerNamingNoObjectStillFiresAndRaisesItsEvent) {
    engine::SceneObject& o = engine::SceneObject::Create("Empty");
    TestTrigger& trigger = o.Add<TestTrigger>();
    AddAction(o, "own");
    // The target reference is left unset. In this mode that gives an empty object list, unlike the
    // empty entry kept in a list of several, and the action on the trigger's own object is not
    // used in its place.
    trigger._actionTargetMode = Trigger::TargetMode::AnotherSceneObject;
    int raised = 0;
    trigger.OnTriggered.Connect([&] { ++raised; });
    EXPECT_TRUE(trigger.GetActionTargetObjects().empty());
    trigger.TryTrigger();
    EXPECT_TRUE(trigger.HasTriggered());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, FailedConditionsLeaveTheTriggerReadyForALaterEvent) {
    engine::SceneObject& o = engine::SceneObject::Create("Door Zone");
    TestTrigger& trigger = o.Add<TestTrigger>();
    FixedCondition& condition = AddCondition(o, false);
    AddAction(o, "open");
    trigger.TryTrigger();
    // A failed try must not mark the trigger as started, or the next event would be ignored.
    EXPECT_FALSE(trigger.HasStartedTriggering());
    condition.result = true;
    trigger.TryTrigger();
    EXPECT_TRUE(trigger.HasTriggered());
    // A trigger that has fired returns before asking its conditions: the count stays at the two
    // evaluations above and the action is not run again.
    trigger.TryTrigger();
    EXPECT_EQ(condition.evaluations, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"open"});
}

TEST_F(TriggerTest, LogLinesNameTheDescriptionAndTheObject) {
    engine::SceneObject& o = engine::SceneObject::Create("Hall Entry");
    TestTrigger& trigger = o.Add<TestTrigger>();
    trigger.description = "Area Trigger";
    AddAction(o, "lights");
    trigger.TryTrigger();
    // The forced fire writes its own line, without the object's name. The action has already run,
    // so it adds no second [ACTION] line.
    trigger.ForceTrigger(true);
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[TRIGGER] Area Trigger\nHall Entry", "[ACTION] Record lights\nHall Entry",
                                        "[FORCE TRIGGER] Area Trigger"}));
}

TEST_F(TriggerTest, AnActionRunsOnceWhicheverTriggerStartsIt) {
    engine::SceneObject& shared = engine::SceneObject::Create("Shared Actions");
    RecordingAction& action = AddAction(shared, "once");
    std::vector<TestTrigger*> triggers;
    for (const char* name : {"First", "Second"}) {
        TestTrigger& t = engine::SceneObject::Create(name).Add<TestTrigger>();
        t._actionTargetMode = Trigger::TargetMode::AnotherSceneObject;
        t._targetActionObject = engine::Ref<engine::SceneObject>(&shared);
        triggers.push_back(&t);
    }
    int executed = 0;
    action.OnExecuted.Connect([&] { ++executed; });
    triggers[0]->TryTrigger();
    // The second trigger still counts as fired although the action it starts has already run and
    // does nothing.
    triggers[1]->TryTrigger();
    EXPECT_TRUE(triggers[1]->HasTriggered());
    EXPECT_EQ(action.executions, 1);
    EXPECT_EQ(executed, 1);

    // A forced re-fire raises the event again; the started action ignores it.
    int raised = 0;
    // Connected only now, so the count covers the forced fire alone.
    triggers[0]->OnTriggered.Connect([&] { ++raised; });
    triggers[0]->ForceTrigger(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(action.executions, 1);
}

TEST_F(TriggerTest, AScaledDelayStandsStillAtTimeScaleZeroAndAnUnscaledOneRuns) {
    engine::SceneObject& o = engine::SceneObject::Create("Delayed");
    TestTrigger& scaled = o.Add<TestTrigger>();
    // At 64 frames a second, 2 s is 128 frames. The second argument picks the clock: false follows
    // the time scale, true ignores it.
    scaled._delay = Framework::FloatTimeScalePair(2.0f, false);
    engine::SceneObject& p = engine::SceneObject::Create("Unscaled");
    TestTrigger& unscaled = p.Add<TestTrigger>();
    unscaled._delay = Framework::FloatTimeScalePair(2.0f, true);
    AddAction(o, "scaled");
    AddAction(p, "unscaled");
    Frames(1);
    // The scale is global state; the fixture's TearDown sets it back to 1 even when a check fails.
    engine::Time::SetScale(0.0f);
    scaled.TryTrigger();
    unscaled.TryTrigger();
    EXPECT_TRUE(scaled.HasStartedTriggering());
    EXPECT_FALSE(scaled.HasTriggered());

    // 127 frames make 1.984 s, one frame short of the delay.
    Frames(127);
    EXPECT_TRUE(journal.empty());
    Frames(1);  // 2 s of real time
    EXPECT_EQ(journal, std::vector<std::string>{"unscaled"});
    // More than 3 s of real time adds nothing to the scaled delay, which shows below: it still
    // needs its full 128 frames once the scale is 1.
    Frames(200);
    EXPECT_FALSE(scaled.HasTriggered());

    engine::Time::SetScale(1.0f);
    Frames(127);
    EXPECT_FALSE(scaled.HasTriggered());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TriggerTest, TheConditionsAreNotAskedAgainDuringTheDelay) {
    engine::SceneObject& o = engine::SceneObject::Create("Delayed");
    TestTrigger& trigger = o.Add<TestTrigger>();
    trigger._delay = Framework::FloatTimeScalePair(0.5f);
    FixedCondition& condition = AddCondition(o, true);
    AddAction(o, "late");
    Frames(1);
    trigger.TryTrigger();
    // Once the delay runs, the decision is made: a condition that turns false does not cancel it,
    // and a second TryTrigger neither asks again nor starts the delay over.
    condition.result = false;
    trigger.TryTrigger();
    Frames(32);
    EXPECT_EQ(journal, std::vector<std::string>{"late"});
    EXPECT_EQ(condition.evaluations, 1);

    // A forced fire with a delay waits for it too.
    engine::SceneObject& q = engine::SceneObject::Create("Forced");
    TestTrigger& forced = q.Add<TestTrigger>();
    forced._delay = Framework::FloatTimeScalePair(0.25f);
    AddAction(q, "forced");
    forced.ForceTrigger(false);
    // 0.25 s is 16 frames, so the trigger is still waiting after 15 and has fired after 17.
    Frames(15);
    EXPECT_FALSE(forced.HasTriggered());
    Frames(2);
    EXPECT_TRUE(forced.HasTriggered());
    EXPECT_EQ(journal.back(), "forced");
}

TEST_F(TriggerTest, AnActionDelayCountsOnlyWhileItsObjectIsActive) {
    engine::SceneObject& o = engine::SceneObject::Create("Trigger");
    TestTrigger& trigger = o.Add<TestTrigger>();
    engine::SceneObject& actions = engine::SceneObject::Create("Actions");
    trigger._actionTargetMode = Trigger::TargetMode::AnotherSceneObject;
    trigger._targetActionObject = engine::Ref<engine::SceneObject>(&actions);
    RecordingAction& now = AddAction(actions, "now");
    RecordingAction& later = AddAction(actions, "later", 0.25f);
    Frames(1);
    // The actions' object is switched off while the trigger's own object stays active, so only the
    // actions are affected.
    actions.SetActive(false);
    trigger.TryTrigger();
    EXPECT_EQ(journal, std::vector<std::string>{"now"});  // no delay: at once, inactive or not
    // The delayed action is marked as started at once; what stands still is its countdown.
    EXPECT_TRUE(later.HasStartedExecution());
    // 64 frames are 1 s, four times the delay, and none of it counts.
    Frames(64);
    EXPECT_FALSE(later.HasFinishedExecution());
    actions.SetActive(true);
    // The full 16 frames of 0.25 s are needed after the object comes back: 15 are not enough, the
    // next one is.
    Frames(15);
    EXPECT_FALSE(later.HasFinishedExecution());
    Frames(1);
    EXPECT_TRUE(later.HasFinishedExecution());
    EXPECT_EQ(journal, (std::vector<std::string>{"now", "later"}));
    EXPECT_TRUE(now.HasFinishedExecution());
    EXPECT_TRUE(log.Contains("[ACTION] Record later\nActions"));
}

// Fails in its execution, as an action whose addressed object is missing does.
class FailingAction final : public Game::TriggerAction {
    ENGINE_TYPE_NO_MEMBERS(FailingAction, Game::TriggerAction, "TriggerTest.FailingAction");

public:
    int attempts = 0;
    void Execute() override {
        // Counted before the throw, so failed runs are included.
        ++attempts;
        throw engine::MissingObject();
    }
    std::string GetDescription() const override { return "Fail"; }
};

TEST_F(TriggerTest, ADelayedActionThatFailsIsNotTriedAgainEveryFrame) {
    engine::SceneObject& o = engine::SceneObject::Create("Broken");
    FailingAction& action = o.Add<FailingAction>();
    action._delay = Framework::FloatTimeScalePair(0.125f);
    int executed = 0;
    action.OnExecuted.Connect([&] { ++executed; });
    Frames(1);
    // Started directly, so no trigger stands between the failure and the action's own update.
    action.StartExecution();
    // The delay of 0.125 s ends after 8 frames, leaving a dozen in which a repeated attempt would
    // raise the count.
    Frames(20);
    EXPECT_EQ(action.attempts, 1);
    // The exception does not leave Frames: it ends up in the log, once.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    // A failed action counts as finished, so it is not due again, but OnExecuted is not raised for
    // it.
    EXPECT_TRUE(action.HasFinishedExecution());
    EXPECT_EQ(executed, 0);
}

}  // namespace trigger_test
