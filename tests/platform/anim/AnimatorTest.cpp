// The animator's state machine on the manual clock: a controller built in code and the same
// controller read from data give one table of frames.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/scene/testing.h"
#include "tests/platform/anim/AnimRecorder.h"

namespace animtest {

// Makes the label settable from data. The "fields" entries in kFighter use this name, so renaming
// it means changing both. The controller built in code sets the label directly and does not need
// this.
ENGINE_DESCRIBE(Recorder) {
    ENGINE_FIELD(label);
}

}  // namespace animtest

namespace {

using namespace engine;
using animtest::Call;
using animtest::Calls;
using animtest::kStep;
using animtest::Label;
using animtest::Recorder;

// Idle (1 s, looping) -> Attack (0.5 s) on the trigger "Attack" over 0.25 s; Attack -> Idle at
// its end over 0.125 s; any state -> Hit (1 s) while "Hurt", never into itself; Hit -> Idle
// at its end at once.
AnimatorController BuildInCode() {
    // Must describe the same machine as kFighter, since both are run against one table. No default
    // state is named here: Idle is entered because it is declared first.
    AnimatorControllerBuilder b("Fighter");
    b.Trigger("Attack").Bool("Hurt");
    auto& layer = b.Layer("Base");
    layer.State("Idle", MakeClip("Idle", 1.0f, true)).Behaviour<Recorder>(Label("Idle"));
    // At 0.5 s, a step adds 0.25 to its normalized time, against 0.125 for the 1 s clips.
    layer.State("Attack", MakeClip("Attack", 0.5f, false)).Behaviour<Recorder>(Label("Attack"));
    layer.State("Hit", MakeClip("Hit", 1.0f, false)).Behaviour<Recorder>(Label("Hit"));
    layer.Transition("Idle", "Attack").When(ConditionMode::If, "Attack").Duration(0.25f);
    layer.Transition("Attack", "Idle").ExitTime(1.0f).Duration(0.125f);
    // The test leaves "Hurt" true once it is set. Without this rule the condition would still hold
    // inside Hit and could start it over again.
    layer.AnyStateTransition("Hit").When(ConditionMode::If, "Hurt").CanTransitionToSelf(false);
    // The table ends while Hit is at 0.25, so this transition is declared in both controllers but
    // does not get to start.
    layer.Transition("Hit", "Idle").ExitTime(1.0f);
    return b.Build();
}

// Pairs of path and file text. The lengths must match the MakeClip calls in BuildInCode, or the
// normalized times in the table no longer fit.
constexpr const char* kClips[][2] = {
    {"Anim/Idle.anim", R"({"name":"Idle","length":1,"loop":true})"},
    {"Anim/Attack.anim", R"({"name":"Attack","length":0.5})"},
    {"Anim/Hit.anim", R"({"name":"Hit","length":1,"loop":false})"},
};

// Hit spells out a speed of 1, and the default state is named, where BuildInCode leaves both to
// the defaults. The equal tables show that the two forms mean the same.
constexpr const char* kFighter = R"({
  "name": "Fighter",
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Hurt", "type": "Bool"}],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": {"$asset": "Anim/Idle.anim"},
       "behaviours": [{"type": "Tests.Anim.Recorder", "fields": {"label": "Idle"}}]},
      {"name": "Attack", "clip": {"$asset": "Anim/Attack.anim"},
       "behaviours": [{"type": "Tests.Anim.Recorder", "fields": {"label": "Attack"}}]},
      {"name": "Hit", "clip": {"$asset": "Anim/Hit.anim"}, "speed": 1,
       "behaviours": [{"type": "Tests.Anim.Recorder", "fields": {"label": "Hit"}}]}],
    "anyState": [{"to": "Hit", "conditions": [{"mode": "If", "parameter": "Hurt"}], "canTransitionToSelf": false}],
    "transitions": [
      {"from": "Idle", "to": "Attack", "conditions": [{"mode": "If", "parameter": "Attack"}], "duration": 0.25},
      {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.125},
      {"from": "Hit", "to": "Idle", "exitTime": 1}]}]})";

AnimatorController LoadFromData() {
    // The clips are added first, because the controller refers to them by path when it is loaded.
    for (const auto& [path, text] : kClips) Assets::AddFile(path, text);
    Assets::AddFile("Anim/Fighter.controller", kFighter);
    Ref<AnimatorControllerAsset> asset = Assets::Load<AnimatorControllerAsset>("Anim/Fighter.controller");
    // A failed load gives an empty controller, which RunTable then rejects with its first assert.
    return asset ? asset->Controller() : AnimatorController{};
}

// What one frame must show: the input given before it, the current and next state with their
// normalized times after it, and the behaviour calls made during it, in order.
struct Row {
    const char* before;  // "" / "attack" / "hurt"
    const char* current;
    float currentTime;
    const char* next;    // "" outside a transition
    float nextTime;
    std::vector<Call> calls;
};

// In a frame that starts a transition, the next state begins at 0, then the current one ticks,
// then the next one. In the frame that completes it, the old state ends and only the new one
// ticks. Idle -> Attack takes two steps, so Attack has already reached 0.5 when it becomes
// current. It then exits at 1.0, and its end call comes at 1.25 because a clip that does not loop
// still runs on. Hit has no duration, so it starts in one frame and is current in the next.
const std::vector<Row>& Table() {
    static const std::vector<Row> rows = {
        {"", "Idle", 0.125f, "", 0, {{'B', "Idle", 0}, {'T', "Idle", 0.125f}}},
        {"attack", "Idle", 0.25f, "Attack", 0, {{'B', "Attack", 0}, {'T', "Idle", 0.25f}, {'T', "Attack", 0}}},
        {"", "Idle", 0.375f, "Attack", 0.25f, {{'T', "Idle", 0.375f}, {'T', "Attack", 0.25f}}},
        {"", "Attack", 0.5f, "", 0, {{'E', "Idle", 0.5f}, {'T', "Attack", 0.5f}}},
        {"", "Attack", 0.75f, "", 0, {{'T', "Attack", 0.75f}}},
        {"", "Attack", 1.0f, "Idle", 0, {{'B', "Idle", 0}, {'T', "Attack", 1.0f}, {'T', "Idle", 0}}},
        {"", "Idle", 0.125f, "", 0, {{'E', "Attack", 1.25f}, {'T', "Idle", 0.125f}}},
        {"hurt", "Idle", 0.25f, "Hit", 0, {{'B', "Hit", 0}, {'T', "Idle", 0.25f}, {'T', "Hit", 0}}},
        {"", "Hit", 0.125f, "", 0, {{'E', "Idle", 0.375f}, {'T', "Hit", 0.125f}}},
        {"", "Hit", 0.25f, "", 0, {{'T', "Hit", 0.25f}}},
    };
    return rows;
}

// Runs one controller through the table, one row per frame. The rows are a continuous run, so a
// wrong state in one row usually makes the later ones fail too.
void RunTable(const AnimatorController& controller) {
    engine::testing::Harness h;
    ASSERT_TRUE(controller);
    auto& o = SceneObject::Create("Fighter");
    Animator& a = o.Add<Animator>();
    a.SetController(controller);
    Calls().clear();
    int frame = 0;
    for (const Row& row : Table()) {
        ++frame;
        if (std::string(row.before) == "attack") a.FireTrigger("Attack");
        // Not set back afterwards: the last rows also check that Hit is not entered again while
        // "Hurt" stays true.
        if (std::string(row.before) == "hurt") a.SetParam("Hurt", true);
        // Cleared for each row, so the comparison sees the calls of this frame alone.
        Calls().clear();
        h.Frame({.unscaled = kStep});
        const AnimatorStateInfo cur = a.CurrentStateInfo(0);
        const AnimatorStateInfo next = a.NextStateInfo(0);
        EXPECT_EQ(cur.shortNameHash, AnimatorHash(row.current)) << "frame " << frame;
        // The full path is the layer's name, a dot and the state's name, such as "Base.Idle".
        EXPECT_EQ(cur.fullPathHash, AnimatorHash(std::string("Base.") + row.current)) << "frame " << frame;
        // Plain equality is enough, because the times are multiples of 0.125 and so exact in
        // binary.
        EXPECT_EQ(cur.normalizedTime, row.currentTime) << "frame " << frame;
        // Looks at the first character: an empty name in the row means that no transition is
        // expected.
        EXPECT_EQ(a.InTransition(0), *row.next != 0) << "frame " << frame;
        // Outside a transition the next state's info must read as hash 0 and time 0.
        EXPECT_EQ(next.shortNameHash, *row.next ? AnimatorHash(row.next) : 0) << "frame " << frame;
        EXPECT_EQ(next.normalizedTime, row.nextTime) << "frame " << frame;
        EXPECT_EQ(Calls(), row.calls) << "frame " << frame;
    }
    // The trigger was consumed by the transition that used it.
    EXPECT_FALSE(a.GetParam<bool>("Attack"));
}

TEST(AnimatorStateMachine, ControllerBuiltInCodeRunsTheFrameTable) { RunTable(BuildInCode()); }

TEST(AnimatorStateMachine, ControllerFromDataRunsTheSameTable) {
    engine::testing::ScopedLogCapture log;
    // Starts from an empty set of assets and leaves one behind, so the files added here do not
    // reach other tests.
    Assets::Reset();
    const AnimatorController c = LoadFromData();
    // The load must be free of errors, otherwise a dropped item might show up only as a puzzling
    // mismatch in the table. The first message is printed to help, with a check for an empty log.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    RunTable(c);
    Assets::Reset();
}

// Each condition mode on each parameter type it takes, alone and as the last of three: the
// transition starts exactly when every condition holds.
TEST(AnimatorStateMachine, TransitionsStartOnlyWhenEveryConditionHolds) {
    // A single float holds the value for each parameter type: it is cast for an int, and anything
    // but 0 means true for a bool.
    struct Case {
        ConditionMode mode;
        const char* parameter;  // "F" float, "I" int, "B" bool
        float threshold;
        float value;            // as the parameter's type
        bool holds;
    };
    // Greater and Less are strict, so a value equal to the threshold must fail: 0.5 against 0.5,
    // and 2 against 2.
    const Case cases[] = {
        {ConditionMode::If, "B", 0, 1, true},             {ConditionMode::If, "B", 0, 0, false},
        {ConditionMode::IfNot, "B", 0, 0, true},          {ConditionMode::IfNot, "B", 0, 1, false},
        {ConditionMode::Greater, "F", 0.5f, 0.75f, true}, {ConditionMode::Greater, "F", 0.5f, 0.5f, false},
        {ConditionMode::Less, "F", 0.5f, 0.25f, true},    {ConditionMode::Less, "F", 0.5f, 0.5f, false},
        {ConditionMode::Greater, "I", 2, 3, true},        {ConditionMode::Greater, "I", 2, 2, false},
        {ConditionMode::Less, "I", 2, 1, true},           {ConditionMode::Less, "I", 2, 2, false},
        {ConditionMode::Equals, "I", 2, 2, true},         {ConditionMode::Equals, "I", 2, 3, false},
        {ConditionMode::NotEquals, "I", 2, 3, true},      {ConditionMode::NotEquals, "I", 2, 2, false},
    };
    // Before the case's condition: none, two that hold, or one that holds and one that fails.
    enum Before { kAlone, kAfterHolding, kAfterFailing };
    // One harness serves the 48 rounds, 16 cases with 3 settings each. Earlier rigs stay in the
    // scene, but each round looks only at the animator it has just made.
    engine::testing::Harness h;
    int n = 0;
    for (const Case& c : cases)
        for (const Before before : {kAlone, kAfterHolding, kAfterFailing}) {
            // Dividing by 3 turns the round into the case's index: round 7 is case 2 with setting
            // 1.
            SCOPED_TRACE("case " + std::to_string(n / 3) + ", before " + std::to_string(before));
            ++n;
            AnimatorControllerBuilder b("Conditions");
            // "On" and "Off" keep their defaults, so the extra conditions are decided without
            // setting anything.
            b.Float("F").Int("I").Bool("B").Bool("On", true).Bool("Off");
            auto& layer = b.Layer("Base");
            layer.State("From");
            layer.State("To");
            auto& t = layer.Transition("From", "To");
            if (before == kAfterHolding) t.When(ConditionMode::If, "On").When(ConditionMode::IfNot, "Off");
            if (before == kAfterFailing) t.When(ConditionMode::If, "On").When(ConditionMode::If, "Off");
            // Added last, so in the longer lists it is reached only after the others. Stopping at
            // the first condition that holds would give a wrong result here.
            t.When(c.mode, c.parameter, c.threshold);
            Animator& a = SceneObject::Create("Rig").Add<Animator>();
            a.SetController(b.Build());
            // The value has to be set with the declared type, as a mistyped SetParam is refused
            // and would leave the default in place.
            if (std::string(c.parameter) == "F") a.SetParam("F", c.value);
            if (std::string(c.parameter) == "I") a.SetParam("I", static_cast<int32_t>(c.value));
            if (std::string(c.parameter) == "B") a.SetParam("B", c.value != 0);
            h.Frame({.unscaled = kStep});
            EXPECT_EQ(a.InTransition(0), c.holds && before != kAfterFailing);
        }
}

// The compared values at the edges: both zeros, the least denormal, infinities, NaNs, and
// ints that round when compared as floats.
TEST(AnimatorStateMachine, ConditionsCompareAtTheEdgesAsFloats) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The smallest value above zero. If such numbers were flushed to zero, the case that expects
    // it to be greater than 0 would fail.
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    struct FloatCase {
        ConditionMode mode;
        float threshold;
        float value;
        bool holds;
    };
    // The two zeros compare as equal, so neither is greater or less than the other. A NaN fails
    // both modes whatever its sign. An infinity is not beyond itself, but it is beyond the largest
    // finite float.
    const FloatCase floats[] = {
        {ConditionMode::Greater, 0, -0.0f, false},  {ConditionMode::Greater, 0, 0, false},
        {ConditionMode::Greater, 0, kTiny, true},   {ConditionMode::Greater, -0.0f, 0, false},
        {ConditionMode::Greater, -kTiny, -0.0f, true}, {ConditionMode::Less, 0, -0.0f, false},
        {ConditionMode::Less, -0.0f, 0, false},     {ConditionMode::Less, 0, -kTiny, true},
        {ConditionMode::Greater, 1, kInf, true},    {ConditionMode::Greater, 1, kNaN, false},
        {ConditionMode::Greater, -1, -kNaN, false}, {ConditionMode::Less, 1, -kInf, true},
        {ConditionMode::Less, 1, kNaN, false},      {ConditionMode::Less, 1, -kNaN, false},
        {ConditionMode::Greater, kInf, kInf, false}, {ConditionMode::Less, -kInf, -kInf, false},
        {ConditionMode::Greater, std::numeric_limits<float>::max(), kInf, true},
        {ConditionMode::Greater, -1, -0.5f, true},  {ConditionMode::Greater, -1, -2, false},
        {ConditionMode::Less, -1, -2, true},        {ConditionMode::Less, -1, -0.5f, false},
        {ConditionMode::Greater, -kInf, -std::numeric_limits<float>::max(), true},
    };
    struct IntCase {
        ConditionMode mode;
        float threshold;
        int32_t value;
        bool holds;
    };
    // The int is turned into a float, not the threshold into an int. So 2.5 is not cut to 2, and 2
    // fails Equals against it. 16777217 has no exact float and rounds to 16777216, so the two
    // count as equal. The largest int rounds up to 2147483648 in the same way. The thresholds of
    // 3e9 and -3e9 lie outside the int range and still compare correctly.
    const IntCase ints[] = {
        {ConditionMode::Greater, 2.5f, 3, true},            {ConditionMode::Greater, 2.5f, 2, false},
        {ConditionMode::Less, -2.5f, -3, true},             {ConditionMode::Less, -2.5f, -2, false},
        {ConditionMode::Equals, 2.5f, 2, false},            {ConditionMode::Equals, 2.5f, 3, false},
        {ConditionMode::NotEquals, 2.5f, 2, true},          {ConditionMode::Equals, 16777216, 16777217, true},
        {ConditionMode::NotEquals, 16777216, 16777217, false}, {ConditionMode::Greater, 16777216, 16777217, false},
        {ConditionMode::Greater, 2147483648.0f, kIntMax, false}, {ConditionMode::Equals, 2147483648.0f, kIntMax, true},
        {ConditionMode::Less, -2147483648.0f, kIntMin, false}, {ConditionMode::Greater, -3e9f, kIntMin, true},
        {ConditionMode::Less, 3e9f, kIntMax, true},         {ConditionMode::Less, 0.5f, 0, true},
    };
    // Whether From -> To on the one condition starts once the parameter is set.
    engine::testing::Harness h;
    // Builds a new controller and animator for each case. The caller passes the setter, so the
    // parameter is set as a float or as an int to match its declaration.
    auto starts = [&h](ConditionMode mode, const char* parameter, float threshold, const std::function<void(Animator&)>& set) {
        AnimatorControllerBuilder b("Edges");
        b.Float("F").Int("I");
        auto& layer = b.Layer("Base");
        layer.State("From");
        layer.State("To");
        layer.Transition("From", "To").When(mode, parameter, threshold);
        Animator& a = SceneObject::Create("Rig").Add<Animator>();
        a.SetController(b.Build());
        set(a);
        h.Frame({.unscaled = kStep});
        // Read right after the single frame: the transition has no duration, so it would be over
        // in the next one.
        return a.InTransition(0);
    };
    int n = 0;
    for (const FloatCase& c : floats) {
        SCOPED_TRACE("float case " + std::to_string(n++));
        EXPECT_EQ(starts(c.mode, "F", c.threshold, [&c](Animator& a) { a.SetParam("F", c.value); }), c.holds);
    }
    // Restarts the count, so the trace gives the index within the int table.
    n = 0;
    for (const IntCase& c : ints) {
        SCOPED_TRACE("int case " + std::to_string(n++));
        EXPECT_EQ(starts(c.mode, "I", c.threshold, [&c](Animator& a) { a.SetParam("I", c.value); }), c.holds);
    }
}

}  // namespace
