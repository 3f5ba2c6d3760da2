// Animator rules beyond the frame table: triggers, parameter warnings, PlayState from a
// behaviour, override controllers and clip events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/scene/testing.h"
#include "tests/platform/anim/AnimRecorder.h"

namespace animtest {

// Switches its animator to "B" from its first tick and notes what the state info says then.
class Jumper : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(Jumper, engine::StateBehaviour, "Tests.Anim.Jumper");

public:
    // Guards the switch, so PlayState is called at most once per instance, however often the state
    // ticks.
    bool jumped = false;
    int32_t seenAfterJump = 0;

    // The call comes from inside the animator's own evaluation of the frame. The test built on
    // this checks that the switch takes effect at once, while the begin and end calls it causes
    // wait for the next frame.
    void OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) override {
        if (jumped) return;
        jumped = true;
        animator.PlayState("B", layer);
        // Read back inside the same call, so it holds the state as seen straight after PlayState
        // returns, not the one the next frame settles on.
        seenAfterJump = animator.CurrentStateInfo(layer).shortNameHash;
    }
};

// Takes the clip events.
class EventSink : public engine::Behaviour {
    ENGINE_TYPE(EventSink, engine::Behaviour, "Tests.Anim.EventSink");

public:
    // Keeps the calls in arrival order. The tests compare the whole vector, so a missing, doubled
    // or reordered event fails them.
    std::vector<std::string> heard;
    void Start() { heard.push_back("Start"); }
    void Middle() { heard.push_back("Middle"); }
    void End() { heard.push_back("End"); }
    // Takes the value stored with the event: one added with the string "half" is heard as "Tagged
    // half". The other handlers belong to events added without a value.
    void Tagged(std::string tag) { heard.push_back("Tagged " + tag); }
};

// Clip events find their target by these names, so a method must be listed here to be heard. An
// event naming something absent from the list, such as "Nobody" in the looping test, gives a
// warning instead.
ENGINE_DESCRIBE(EventSink) {
    ENGINE_METHOD(Start);
    ENGINE_METHOD(Middle);
    ENGINE_METHOD(End);
    ENGINE_METHOD(Tagged);
}

// On its state's begin, swaps the animator to `swapTo` and puts the parameters back as they
// were, as a rig that picks a random clip at each entry does.
class Swapper : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(Swapper, engine::StateBehaviour, "Tests.Anim.Swapper");

public:
    // Set by the test on the live instance once its animator has a controller. While it is empty,
    // the begin call changes nothing.
    engine::AnimatorController swapTo;

    // Both parameters must be read before SetController, because assigning an override puts them
    // back to their defaults. Read afterwards, "Speed" would be 1 instead of the 3 the test had
    // set.
    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        if (!swapTo) return;
        const float speed = animator.GetParam<float>("Speed");
        const bool move = animator.GetParam<bool>("Move");
        // This replaces the controller while the animator is still starting the transition that
        // called here. The override shares the base, so the behaviour instances, this one
        // included, stay in place.
        animator.SetController(swapTo);
        animator.SetParam("Speed", speed);
        animator.SetParam("Move", move);
    }
};

}  // namespace animtest

namespace {

using namespace engine;
using animtest::Call;
using animtest::Calls;
using animtest::kStep;
using animtest::Label;
using animtest::Recorder;

int32_t CurrentHash(const Animator& a, int32_t layer = 0) { return a.CurrentStateInfo(layer).shortNameHash; }

// Uses two triggers to separate the rules: "Go" is read by two transitions in a row, "Unused" by
// none. A trigger fired while a transition runs has to outlast it and then start the next one.
TEST(AnimatorTriggers, TheTransitionThatUsesATriggerConsumesItAndNoneStartsDuringATransition) {
    engine::testing::Harness h;
    AnimatorControllerBuilder b("Triggers");
    b.Trigger("Go").Trigger("Unused");
    auto& layer = b.Layer("Base");
    layer.State("A");
    layer.State("B");
    layer.State("C");
    // 0.25 s is two steps: the transition starts in the first frame, is half done in the second
    // and completes in the third.
    layer.Transition("A", "B").When(ConditionMode::If, "Go").Duration(0.25f);
    layer.Transition("B", "C").When(ConditionMode::If, "Go");
    Animator& a = SceneObject::Create("Rig").Add<Animator>();
    a.SetController(b.Build());

    a.FireTrigger("Go");
    a.FireTrigger("Unused");
    h.Frame({.unscaled = kStep});
    EXPECT_TRUE(a.InTransition(0));
    EXPECT_FALSE(a.GetParam<bool>("Go"));
    EXPECT_TRUE(a.GetParam<bool>("Unused"));  // no transition reads it: it waits

    a.FireTrigger("Go");  // during the transition nothing starts, so it stays set
    h.Frame({.unscaled = kStep});
    EXPECT_TRUE(a.InTransition(0));
    EXPECT_TRUE(a.GetParam<bool>("Go"));
    h.Frame({.unscaled = kStep});  // the transition completes
    EXPECT_FALSE(a.InTransition(0));
    EXPECT_EQ(CurrentHash(a), AnimatorHash("B"));
    EXPECT_TRUE(a.GetParam<bool>("Go"));
    // B -> C has no duration, yet it still shows as a transition in the frame that starts it,
    // which is why C is read as the next state and not as the current one.
    h.Frame({.unscaled = kStep});  // now B -> C takes it
    EXPECT_EQ(a.NextStateInfo(0).shortNameHash, AnimatorHash("C"));
    EXPECT_FALSE(a.GetParam<bool>("Go"));

    a.FireTrigger("Go");
    // Cleared before another frame runs, so the parameter reads false at once, without an
    // evaluation to consume it.
    a.ClearTrigger("Go");
    EXPECT_FALSE(a.GetParam<bool>("Go"));
}

// Each of the four calls in the loop is wrong in its own way: one missing name, and three names
// used with another type than declared. A refused call must leave the value as it was.
TEST(AnimatorParameters, AMissingOrMistypedParameterWarnsOncePerControllerAndNameAndChangesNothing) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    AnimatorControllerBuilder b("Rig");
    b.Bool("Hurt").Float("Speed", 2.5f).Int("Ammo", 3);
    b.Layer("Base").State("Idle");
    const AnimatorController controller = b.Build();
    Animator& first = SceneObject::Create("Player").Add<Animator>();
    Animator& second = SceneObject::Create("Item").Add<Animator>();
    first.SetController(controller);
    second.SetController(controller);

    // Three frames, two animators and four calls make 24 refused calls. They give only 4 warnings,
    // because both animators share one controller and a warning is counted per controller and
    // name.
    for (int frame = 0; frame < 3; ++frame) {
        for (Animator* a : {&first, &second}) {
            a->SetParam("Aim", 1.0f);      // the controller has no "Aim"
            a->SetParam("Hurt", 1.0f);     // "Hurt" is a bool
            // An int is not converted for a float parameter: the call is refused and "Speed" stays
            // at its default of 2.5.
            a->SetParam("Speed", int32_t{7});
            a->FireTrigger("Ammo");
        }
        h.Frame({.unscaled = kStep});
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("\"Aim\""));
    EXPECT_FALSE(first.GetParam<bool>("Hurt"));
    EXPECT_EQ(first.GetParam<float>("Speed"), 2.5f);
    EXPECT_EQ(second.GetParam<int32_t>("Ammo"), 3);
    EXPECT_EQ(second.GetParam<float>("Aim"), 0.0f);  // a read of a missing one gives 0
    // The reads above, including the one of the missing "Aim", must not have added to the count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);

    // Another controller warns for itself.
    AnimatorControllerBuilder other("Other");
    other.Layer("Base").State("Idle");
    // This controller declares no parameters. "Aim" already warned for "Rig" but is new here, so
    // the two calls below add one warning: 4 + 1 = 5.
    first.SetController(other.Build());
    first.SetParam("Aim", 1.0f);
    first.SetParam("Aim", 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);

    // Enumeration gives type and hash; set by hash.
    ASSERT_EQ(second.ParameterCount(), 3);
    // Indices follow the order of declaration: "Hurt" is 0, "Speed" 1 and "Ammo" 2, so 3 is the
    // first index out of range.
    EXPECT_EQ(second.Parameter(1).type, AnimatorParameterType::Float);
    EXPECT_EQ(second.Parameter(1).hash, AnimatorHash("Speed"));
    second.SetParam(AnimatorHash("Speed"), 4.0f);
    EXPECT_EQ(second.GetParam<float>("Speed"), 4.0f);
    EXPECT_THROW(second.Parameter(3), ArgumentOutOfRange);
}

TEST(AnimatorPlayState, FromABehaviourItSwitchesAtOnceAndItsCallsRunAtTheNextEvaluation) {
    engine::testing::Harness h;
    AnimatorControllerBuilder b("Jumps");
    auto& layer = b.Layer("Base");
    // The order of the two behaviours matters: the recorder comes first, so its tick is logged
    // before the jumper leaves the state. The other way round, that tick would fall after the
    // switch.
    layer.State("A").Behaviour<Recorder>(Label("A")).Behaviour<animtest::Jumper>();
    layer.State("B").Behaviour<Recorder>(Label("B"));
    Animator& a = SceneObject::Create("Rig").Add<Animator>();
    a.SetController(b.Build());
    // The call log is one static vector shared by the tests in the program, so whatever an earlier
    // test left must go first.
    Calls().clear();

    h.Frame({.unscaled = kStep});
    // A's recorder ticked before the jumper; nothing ran after the switch.
    EXPECT_EQ(Calls(), (std::vector<Call>{{'B', "A", 0}, {'T', "A", kStep}}));
    // A's jumper can still be fetched although B is now current: behaviour instances belong to the
    // animator and its controller, not to the state being played.
    EXPECT_EQ(a.Behaviours<animtest::Jumper>().at(0)->seenAfterJump, AnimatorHash("B"));
    EXPECT_EQ(CurrentHash(a), AnimatorHash("B"));
    // B gets no time in the frame that jumped to it. Its first 0.125 comes with the next frame.
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 0.0f);
    // A jump is not a transition, so there is no next state and no clip for one.
    EXPECT_TRUE(a.NextClips(0).empty());

    Calls().clear();
    h.Frame({.unscaled = kStep});
    // The held-back calls come out in order: A ends at 0.125, the time it had when it was left,
    // then B begins at 0 and ticks at 0.125.
    EXPECT_EQ(Calls(), (std::vector<Call>{{'E', "A", kStep}, {'B', "B", 0}, {'T', "B", kStep}}));

    // Unknown states and layers warn and change nothing.
    engine::testing::ScopedLogCapture log;
    a.PlayState("Nowhere");
    // The controller has a single layer, index 0. The state exists, so it is the layer that makes
    // this call warn.
    a.PlayState("A", 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(CurrentHash(a), AnimatorHash("B"));
    // The full path names the state too, at the time asked for.
    a.PlayState("Base.A", 0, 0.5f);
    EXPECT_EQ(CurrentHash(a), AnimatorHash("A"));
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 0.5f);
}

// A walking controller together with the clips it plays and some spares. The clips are members
// because an override pair needs the very clip pointer that the base uses as its key.
struct OverrideRig {
    AnimationClipPtr idle = MakeClip("Idle", 1.0f, true);
    AnimationClipPtr walk = MakeClip("Walk", 1.0f, true);
    // Half as long as Walk, so normalized time rises by 0.25 a step instead of 0.125. That
    // difference shows which of the two clips is setting the pace.
    AnimationClipPtr run = MakeClip("Run", 0.5f, true);
    AnimationClipPtr idle2 = MakeClip("Idle2", 1.0f, true);
    AnimationClipPtr idle3 = MakeClip("Idle3", 1.0f, true);
    AnimatorController base;

    OverrideRig() {
        AnimatorControllerBuilder b("Walker");
        // The defaults, false and 1, differ from the true and 3 the tests set, so a reset to them
        // can be seen.
        b.Bool("Move").Float("Speed", 1.0f);
        auto& layer = b.Layer("Base");
        layer.State("Idle", idle).Behaviour<Recorder>(Label("Idle"));
        layer.State("Walk", walk).Behaviour<Recorder>(Label("Walk"));
        // No transition leads here. The state is there so that one clip is used twice: the clip
        // list must repeat it, and one override pair must replace it in both places.
        layer.State("Rest", idle);  // the same clip again
        layer.Transition("Idle", "Walk").When(ConditionMode::If, "Move").Duration(0.5f);
        base = b.Build();
    }
};

// Turns clips into names so that a failed comparison prints something readable. A null clip
// becomes "(none)" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<AnimationClipPtr>& clips) {
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c ? c->Name() : "(none)");
    return names;
}

// Swaps the controller in the middle of a transition, then checks what is kept and what is reset.
// A controller over another base is assigned at the end for contrast.
TEST(AnimatorOverrides, AnOverrideKeepsStatesTimesProgressAndBehavioursAndResetsParameters) {
    engine::testing::Harness h;
    OverrideRig rig;
    Animator& a = SceneObject::Create("Rig").Add<Animator>();
    a.SetController(rig.base);
    // The instances exist as soon as a controller is assigned.
    const std::vector<Recorder*> before = a.Behaviours<Recorder>();
    ASSERT_EQ(before.size(), 2u);

    a.SetParam("Move", true);
    a.SetParam("Speed", 3.0f);
    h.Run(2, {.unscaled = kStep});  // the transition starts in the first frame
    ASSERT_TRUE(a.InTransition(0));
    const AnimatorStateInfo next = a.NextStateInfo(0);
    // The first frame starts the transition with Walk at 0, and the second moves Walk on by one
    // step of its 1 s clip.
    EXPECT_EQ(next.normalizedTime, kStep);

    a.SetController(AnimatorController::Override(rig.base, {{rig.walk, rig.run}}));
    EXPECT_TRUE(a.InTransition(0));
    EXPECT_EQ(CurrentHash(a), AnimatorHash("Idle"));
    EXPECT_EQ(a.NextStateInfo(0).shortNameHash, AnimatorHash("Walk"));
    // Progress is carried over as normalized time and is not rescaled to the new clip's length:
    // 0.125 of Walk becomes 0.125 of Run.
    EXPECT_EQ(a.NextStateInfo(0).normalizedTime, kStep);
    // Compares pointers, so the behaviours must be the same instances as before the swap, not new
    // ones with equal labels.
    EXPECT_EQ(a.Behaviours<Recorder>(), before);
    // The condition is needed only to start a transition. With "Move" back at false, the one under
    // way still runs to its end below.
    EXPECT_FALSE(a.GetParam<bool>("Move"));
    EXPECT_EQ(a.GetParam<float>("Speed"), 1.0f);
    EXPECT_EQ(Names(a.CurrentClips(0)), std::vector<std::string>{"Idle"});
    EXPECT_EQ(Names(a.NextClips(0)), std::vector<std::string>{"Run"});
    // One entry per state in state order, so Idle appears again for "Rest", and Run stands in the
    // place of Walk.
    EXPECT_EQ(Names(a.Controller().AnimationClips()), (std::vector<std::string>{"Idle", "Run", "Idle"}));

    // The transition goes on where it was (0.25 s of 0.5 s done), the run clip twice as fast.
    h.Frame({.unscaled = kStep});
    EXPECT_TRUE(a.InTransition(0));
    // One step of the 0.5 s Run clip adds 0.25 to the 0.125 that was carried over, which gives
    // 0.375.
    EXPECT_EQ(a.NextStateInfo(0).normalizedTime, kStep + 2 * kStep);
    h.Frame({.unscaled = kStep});
    EXPECT_TRUE(a.InTransition(0));
    // The transition had 0.125 s behind it at the swap. The three steps since bring it to 0.25,
    // 0.375 and 0.5 s, so it completes in this frame, as it would have without the swap.
    h.Frame({.unscaled = kStep});
    EXPECT_FALSE(a.InTransition(0));
    EXPECT_EQ(CurrentHash(a), AnimatorHash("Walk"));

    // Another controller starts afresh.
    AnimatorControllerBuilder other("Other");
    other.Layer("Base").State("Stand");
    // This controller does not come from the same base, so nothing is carried over: its own first
    // state is entered and the recorders are gone.
    a.SetController(other.Build());
    EXPECT_EQ(CurrentHash(a), AnimatorHash("Stand"));
    EXPECT_TRUE(a.Behaviours<Recorder>().empty());
}

// Here the swap comes from a behaviour called while the transition is being started, not from
// outside between two frames. The transition must neither restart nor get lost.
TEST(AnimatorOverrides, AnOverrideAssignedByTheStartingStatesBehaviourKeepsTheTransitionGoing) {
    engine::testing::Harness h;
    OverrideRig rig;
    AnimatorControllerBuilder b("Swapping");
    b.Bool("Move").Float("Speed", 1.0f);
    auto& layer = b.Layer("Base");
    layer.State("Idle", rig.idle);
    layer.State("Walk", rig.walk).Behaviour<animtest::Swapper>();
    layer.Transition("Idle", "Walk").When(ConditionMode::If, "Move").Duration(0.5f);
    const AnimatorController base = b.Build();
    Animator& a = SceneObject::Create("Rig").Add<Animator>();
    a.SetController(base);
    // The instance exists only once a controller is assigned, so this has to follow SetController.
    // The override must be built over the same base, or the swap would start afresh.
    a.Behaviours<animtest::Swapper>().at(0)->swapTo = AnimatorController::Override(base, {{rig.walk, rig.run}});

    a.SetParam("Speed", 3.0f);
    a.SetParam("Move", true);
    h.Frame({.unscaled = kStep});  // the transition starts; the swap runs inside it
    EXPECT_TRUE(a.Controller().IsOverride());
    EXPECT_TRUE(a.InTransition(0));
    EXPECT_EQ(a.GetParam<float>("Speed"), 3.0f);
    EXPECT_TRUE(a.GetParam<bool>("Move"));
    EXPECT_EQ(Names(a.NextClips(0)), std::vector<std::string>{"Run"});
    h.Frame({.unscaled = kStep});
    // Walk entered at 0 in the frame before. One step over Run's 0.5 s gives 0.25, while Walk's
    // own length would have given 0.125.
    EXPECT_EQ(a.NextStateInfo(0).normalizedTime, 2 * kStep);  // at the run clip's rate
    EXPECT_EQ(a.NextStateInfo(0).length, 0.5f);
}

// Needs no harness or animator, since controllers are plain data here and only their clip lists
// and maps are compared.
TEST(AnimatorOverrides, AnOverrideOverAnOverrideComposesBothMapsOverTheBase) {
    OverrideRig rig;
    const AnimatorController first = AnimatorController::Override(rig.base, {{rig.idle, rig.idle2}});
    const AnimatorController second = AnimatorController::Override(first, {{rig.walk, rig.run}});
    // The key is idle2, a clip the base does not play. It is looked up among the clips that
    // `second` plays and so leads back to the base's idle.
    const AnimatorController third = AnimatorController::Override(second, {{rig.idle2, rig.idle3}});
    EXPECT_EQ(Names(second.AnimationClips()), (std::vector<std::string>{"Idle2", "Run", "Idle2"}));
    EXPECT_EQ(Names(third.AnimationClips()), (std::vector<std::string>{"Idle3", "Run", "Idle3"}));
    // Each map is over the base: no chain of controllers builds up.
    EXPECT_EQ(third.Overrides().size(), 2u);
    // The pair is keyed by the base's own clip: idle -> idle2 and idle2 -> idle3 have become the
    // single pair idle -> idle3, next to walk -> run.
    EXPECT_EQ(third.Overrides()[0].first, rig.idle);
    EXPECT_TRUE(third.SharesBase(rig.base));
}

// An animator on `o` with one state playing `clip`.
Animator& AnimatorPlaying(SceneObject& o, AnimationClipPtr clip) {
    AnimatorControllerBuilder b("Events");
    b.Layer("Base").State("Play", std::move(clip));
    Animator& a = o.Add<Animator>();
    a.SetController(b.Build());
    return a;
}

TEST(AnimatorEvents, EventsAtStartMiddleAndEndOfALoopingClipFireOncePerCrossingOverThreeLoops) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    auto clip = std::make_shared<AnimationClip>("Loop", 1.0f, true);
    // Added out of time order on purpose. The expected list has "Start" before "End" at a
    // boundary, so the clip's order goes by event time and not by the order of adding.
    clip->AddEvent({1.0f, "End", {}});
    clip->AddEvent({0.0f, "Start", {}});
    clip->AddEvent({0.5f, "Middle", {}});
    // Shares its time with "Middle". Events at equal times are expected in the order they were
    // added.
    clip->AddEvent({0.5f, "Tagged", Value(std::string("half"))});
    clip->AddEvent({0.75f, "Nobody", {}});
    auto& o = SceneObject::Create("Rig");
    auto& sink = o.Add<animtest::EventSink>();
    Animator& a = AnimatorPlaying(o, clip);

    std::vector<std::string> expected;
    // 24 steps of 0.125 s are 3 s, three loops of the 1 s clip.
    for (int frame = 1; frame <= 24; ++frame) {
        h.Frame({.unscaled = kStep});
        // Exact, since the step is a power of two. That is why the == comparisons below need no
        // tolerance.
        const float t = static_cast<float>(frame) * kStep;
        if (frame == 1) expected.push_back("Start");  // the entry time's event
        // The fractional part is 0.5 in frames 4, 12 and 20.
        if (t - static_cast<float>(static_cast<int>(t)) == 0.5f) {
            expected.push_back("Middle");
            expected.push_back("Tagged half");
        }
        // Whole seconds fall in frames 8, 16 and 24. The last frame lands exactly on a boundary
        // and still fires the next loop's "Start".
        if (t == static_cast<float>(static_cast<int>(t))) {
            expected.push_back("Start");  // each loop's start
            expected.push_back("End");
        }
    }
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 3.0f);  // never wrapped
    // Start four times (entry and each boundary), the others three; at a boundary the
    // events come in clip order.
    EXPECT_EQ(sink.heard, expected);
    // The event nobody takes warns once, not once per loop.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"Nobody\""));
}

// Event times are fractions of the clip: "End" at 1.0 fires when the 0.5 s clip reaches its end in
// frame 4. The 12 frames last 1.5 s, so time rises to 3.0 with no event firing again at 2 or 3.
TEST(AnimatorEvents, ANonLoopingClipFiresItsEventsOnceWhileItsTimeRisesPastTheEnd) {
    engine::testing::Harness h;
    auto clip = std::make_shared<AnimationClip>("Once", 0.5f, false);
    clip->AddEvent({0.0f, "Start", {}});
    clip->AddEvent({1.0f, "End", {}});
    auto& o = SceneObject::Create("Rig");
    auto& sink = o.Add<animtest::EventSink>();
    Animator& a = AnimatorPlaying(o, clip);
    h.Run(12, {.unscaled = kStep});
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"Start", "End"}));
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 3.0f);
}

TEST(AnimatorEvaluation, OnlyEnabledAnimatorsOnActiveObjectsRunOnScaledTime) {
    engine::testing::Harness h;
    AnimatorControllerBuilder b("Plain");
    b.Layer("Base").State("Idle");
    const AnimatorController c = b.Build();
    auto& shown = SceneObject::Create("Shown");
    Animator& running = shown.Add<Animator>();
    Animator& disabled = SceneObject::Create("Disabled").Add<Animator>();
    auto& hidden = SceneObject::Create("Hidden");
    Animator& inactive = hidden.Add<Animator>();
    // Each animator gets its controller before two of them are switched off, so each has a current
    // state whose time can be read.
    for (Animator* a : {&running, &disabled, &inactive}) a->SetController(c);
    disabled.SetEnabled(false);
    hidden.SetActive(false);
    // Two steps at half speed make 0.125 s of scaled time, which is one kStep. On unscaled time
    // the running animator would reach 0.25.
    Time::SetScale(0.5f);
    h.Run(2, {.unscaled = kStep});
    // The scale is static and would otherwise still apply to whatever runs next.
    Time::SetScale(1.0f);
    EXPECT_EQ(running.CurrentStateInfo(0).normalizedTime, kStep);
    EXPECT_EQ(disabled.CurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(inactive.CurrentStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace

namespace {

using namespace engine;
using animtest::kStep;

// The curve has the same value over the whole clip, so the arm's height depends on the blend
// weights alone and not on when the pose is sampled.
AnimationClipPtr HoldArmAt(const char* name, float y) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    clip->AddCurve({"Arm", PoseProperty::PositionY, Curve::Constant(0, 1, y)});
    return clip;
}

TEST(AnimatorPoses, TransitionsCrossFadeByProgressAndUpperLayersBlendByWeight) {
    engine::testing::Harness h;
    AnimatorControllerBuilder b("Poses");
    b.Trigger("Raise");
    auto& base = b.Layer("Base");
    base.State("Low", HoldArmAt("Low", 0.0f));
    base.State("High", HoldArmAt("High", 2.0f));
    base.Transition("Low", "High").When(ConditionMode::If, "Raise").Duration(0.5f);
    // Added second, so it is layer 1, and it starts with weight 0.
    b.Layer("Upper", 0.0f).State("Reach", HoldArmAt("Reach", 4.0f));
    auto& o = SceneObject::Create("Rig");
    auto& arm = SceneObject::Create("Arm");
    // The curves name their target "Arm" as seen from the animator's object, so the arm has to be
    // its child before the first frame.
    arm.GetTransform().SetParent(&o.GetTransform(), KeepWorld::No);
    Animator& a = o.Add<Animator>();
    a.SetController(b.Build());

    h.Frame({.unscaled = kStep});
    EXPECT_EQ(arm.GetTransform().LocalPosition().y, 0.0f);  // the upper layer weighs nothing
    a.FireTrigger("Raise");
    // The first of the three frames starts the transition at progress 0. The other two bring it to
    // 0.25 s of 0.5 s, so the arm is half way between 0 and 2.
    h.Run(3, {.unscaled = kStep});  // half way through the transition
    EXPECT_EQ(arm.GetTransform().LocalPosition().y, 1.0f);
    a.SetLayerWeight(1, 0.5f);
    h.Frame({.unscaled = kStep});  // progress 0.75: 1.5 below, half way to 4 above
    // The base layer is blended first and the upper one is then mixed over the result: 1.5 + 0.5 *
    // (4 - 1.5) = 2.75.
    EXPECT_EQ(arm.GetTransform().LocalPosition().y, 2.75f);
}

}  // namespace
