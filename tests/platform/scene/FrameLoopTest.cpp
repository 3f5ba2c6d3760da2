// The frame's phase order, fixed steps on the manual clock, quit and start-up hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::FrameSlot;
using engine::SceneObject;
using engine::ScopedSlot;
using engine::Time;
using engine::testing::Harness;
using scenetest::Events;
using scenetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Drives whole frames through the harness and records what runs, from slot callbacks and component
// hooks to quit and start-up. A frame takes its fixed step count from the clock unless the options
// force one, so tests about order force it and tests about time leave it out. Clock settings such
// as the scale and the fixed step are made through Time after a harness exists.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    Harness h;
};

TEST_F(FrameLoopTest, PhasesRunInTheDecidedOrder) {
    // Holds the scoped registrations until the end of the test, since they have to outlast the
    // frame.
    std::vector<std::unique_ptr<ScopedSlot>> slots;
    const std::pair<FrameSlot, const char*> named[] = {
        {FrameSlot::Input, "input"},          {FrameSlot::HostMessages, "host"},
        {FrameSlot::FixedStepBegin, "sync"},  {FrameSlot::PhysicsStep, "physics"},
        {FrameSlot::Contacts, "contacts"},    {FrameSlot::UiDispatch, "ui"},
        {FrameSlot::Tweens, "tweens"},        {FrameSlot::Crowd, "crowd"},
        {FrameSlot::Animator, "animator"},    {FrameSlot::Ik, "ik"},
        {FrameSlot::Audio, "audio"},          {FrameSlot::Visibility, "visibility"},
        {FrameSlot::Render, "render"},        {FrameSlot::Gui, "gui"},
        {FrameSlot::SceneLoad, "sceneload"},
    };
    // Registered in reverse, so only the frame decides the order.
    for (int i = static_cast<int>(std::size(named)) - 1; i >= 0; --i)
        slots.push_back(std::make_unique<ScopedSlot>(named[i].first, [n = named[i].second] { Events().push_back(n); }));
    class Gui : public Recorder {
    protected:
        // Logged as "a.gui", which sets it apart from the plain "gui" of the slot.
        void OnGuiEvent() override { Note("gui"); }
    };
    auto& r = SceneObject::Create("a").Add<Gui>();
    r.onFrame = [](Recorder& self) {
        self.onFrame = nullptr;
        // Created and doomed in the middle of a frame: the creation hooks run on the spot, the
        // first-frame hook does not run, and the disabled and destroyed hooks follow between the
        // GUI events and the scene load slot.
        engine::Destroy(&SceneObject::Create("doomed").Add<Recorder>());
    };
    Events().clear();
    // Two fixed steps repeat the whole group of sync, fixed hook, physics and contacts. Two GUI
    // events repeat the component hook, while the GUI slot runs once ahead of them.
    h.Frame({.unscaled = 0.125, .fixedSteps = 2, .guiEvents = 2});
    EXPECT_THAT(Events(),
                ElementsAre("input", "host", "a.first", "sync", "a.fixed", "physics", "contacts", "sync", "a.fixed",
                            "physics", "contacts", "ui", "a.frame", "doomed.create", "doomed.enabled", "tweens", "crowd",
                            "animator", "a.late", "ik", "audio", "visibility", "render", "gui", "a.gui", "a.gui",
                            "doomed.disabled", "doomed.destroyed", "sceneload"));
}

// One clock setting and the number of fixed steps expected in each successive frame; the length of
// the list sets how many frames are run.
struct FixedCase {
    float frameStep;
    float fixedStep;
    float scale;
    std::vector<int> stepsPerFrame;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, CountPerFrameFollowsTheClock) {
    const FixedCase& c = GetParam();
    Harness h;
    Time::SetFixedStep(c.fixedStep);
    Time::SetScale(c.scale);
    class Counter : public engine::Behaviour {
    public:
        int steps = 0;

    protected:
        void OnFixedStep() override { ++steps; }
    };
    auto& counter = SceneObject::Create("c").Add<Counter>();
    // Adds no time, so the counts below start from a clock at zero.
    h.Frame({.unscaled = 0.0, .fixedSteps = 0});  // starts the component
    std::vector<int> seen;
    for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
        counter.steps = 0;
        // No forced count here, so the clock decides how many steps run.
        h.Frame({.unscaled = c.frameStep});
        seen.push_back(counter.steps);
        // The late pass sees 0 <= Now - FixedNow < FixedStep.
        EXPECT_GE(Time::NowDouble() - static_cast<double>(Time::FixedNow()), 0.0);
        // After the steps, less than one fixed step of game time may be left over, or a step was
        // missed.
        EXPECT_LT(Time::Now() - Time::FixedNow(), c.fixedStep);
    }
    EXPECT_EQ(seen, c.stepsPerFrame);
}

// In the second row, 0.125 s is short of a 0.25 s step, so the first frame runs none and the next,
// at 0.25 s, runs one. In the last row the clock reads about 0.333, 0.667 and 1.0 s, which makes
// 2, 5 and 8 steps in total, or 2, 3 and 3 per frame.
INSTANTIATE_TEST_SUITE_P(Clock, FixedSteps,
                         ::testing::Values(FixedCase{0.125f, 0.125f, 1.0f, {1, 1, 1}},
                                           FixedCase{0.125f, 0.25f, 1.0f, {0, 1, 0, 1}},
                                           FixedCase{0.125f, 0.03125f, 1.0f, {4, 4}},
                                           FixedCase{0.125f, 0.125f, 0.0f, {0, 0, 0}},
                                           FixedCase{0.125f, 0.125f, 2.0f, {2, 2}},
                                           // Frame steps are capped at the maximum step (1/3 s).
                                           FixedCase{1.0f, 0.125f, 1.0f, {2, 3, 3}}));

TEST_F(FrameLoopTest, InsideAFixedStepTheClockReadsAsTheFixedClock) {
    Time::SetFixedStep(0.25f);
    class Stamp : public engine::Behaviour {
    public:
        std::vector<std::pair<float, float>> fixed;  // (Step, Now)
        std::vector<std::pair<float, float>> frame;

    protected:
        void OnFixedStep() override { fixed.emplace_back(Time::Step(), Time::Now()); }
        void OnFrame() override { frame.emplace_back(Time::Step(), Time::Now()); }
    };
    // The 0.5 s frame below would otherwise be cut to the default maximum of 1/3 s.
    Time::SetMaxStep(1.0f);
    auto& s = SceneObject::Create("s").Add<Stamp>();
    // Starts the component and moves game time to 0.125 s, while the fixed clock stays at 0.
    h.Frame({.unscaled = 0.125, .fixedSteps = 0});
    s.frame.clear();
    // Game time reaches 0.625 s, so steps run at 0.25 and 0.5 s; the next, at 0.75 s, is not due.
    // The frame hook then reads the game clock again.
    h.Frame({.unscaled = 0.5});
    using P = std::pair<float, float>;
    EXPECT_THAT(s.fixed, ElementsAre(P{0.25f, 0.25f}, P{0.25f, 0.5f}));
    EXPECT_THAT(s.frame, ElementsAre(P{0.5f, 0.625f}));
    // A forced count runs exactly that many steps whatever the clock says.
    s.fixed.clear();
    // Takes the fixed clock from 0.5 to 1.25 s although game time stays at 0.625 s.
    h.Frame({.unscaled = 0.0, .fixedSteps = 3});
    EXPECT_THAT(s.fixed, ElementsAre(P{0.25f, 0.75f}, P{0.25f, 1.0f}, P{0.25f, 1.25f}));
}

TEST_F(FrameLoopTest, AtTimeScaleZeroFramesRunButFixedStepsDoNot) {
    auto& r = SceneObject::Create("a").Add<Recorder>();
    (void)r;
    // Gets the first-frame hook out of the way before the scale changes.
    h.Frame({.unscaled = 0.125});
    Time::SetScale(0.0f);
    Events().clear();
    h.Run(3, {.unscaled = 0.125});
    EXPECT_THAT(Events(), ElementsAre("a.frame", "a.late", "a.frame", "a.late", "a.frame", "a.late"));
}

TEST_F(FrameLoopTest, QuitFinishesTheFrameThenQuitsAndDestroysTheSurvivors) {
    class Quitter : public Recorder {
    protected:
        void OnAppQuit() override { Note("appquit"); }
    };
    auto& a = SceneObject::Create("a").Add<Quitter>();
    auto& keep = SceneObject::Create("keep");
    keep.Add<Recorder>();
    // Persistent objects do not escape quitting: "keep" is destroyed as well, after "a".
    engine::MarkPersistent(keep);
    auto conn = engine::ScopedConnection(engine::FrameLoop::Quitting().Connect([] { Events().push_back("quitting"); }));
    h.Frame({.unscaled = 0.125, .fixedSteps = 0});
    // Asked for in the middle of the frame pass, yet "keep" still gets its frame hook and both
    // objects their late hooks before anything quits.
    a.onFrame = [](Recorder&) { engine::FrameLoop::RequestQuit(); };
    Events().clear();
    EXPECT_FALSE(h.Frame({.unscaled = 0.125, .fixedSteps = 0}));
    EXPECT_THAT(Events(), ElementsAre("a.frame", "keep.frame", "a.late", "keep.late", "a.appquit", "quitting",
                                      "a.disabled", "a.destroyed", "keep.disabled", "keep.destroyed"));
    EXPECT_TRUE(engine::FrameLoop::HasQuit());
    Events().clear();
    // Once the loop has quit, a further frame runs no hooks and returns false again.
    EXPECT_FALSE(h.Frame({.unscaled = 0.125}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(FrameLoopTest, StartupHooksRunOncePerPhaseInEitherOrder) {
    for (auto order : {engine::StartupOrder::Registration, engine::StartupOrder::Reversed}) {
        // A new harness for each order, because start-up runs once per harness.
        Harness fresh;
        std::vector<std::string> ran;
        // Registered first but run last in both orders: the phase outranks registration, and
        // reversing swaps hooks within a phase.
        const int t1 = engine::Startup::Register(engine::StartupPhase::AfterFirstScene, "after", [&] {
            ran.push_back("after");
        });
        const int t2 = engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "before1", [&] {
            // The starting scene is active, and objects can be made here.
            EXPECT_EQ(engine::Scenes::Active(), fresh.StartingScene());
            SceneObject::Create("made early");
            ran.push_back("before1");
        });
        const int t3 = engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "before2",
                                                 [&] { ran.push_back("before2"); });
        fresh.RunStartup(order);
        // The second call must add nothing to the list.
        fresh.RunStartup(order);
        if (order == engine::StartupOrder::Registration)
            EXPECT_THAT(ran, ElementsAre("before1", "before2", "after"));
        else
            EXPECT_THAT(ran, ElementsAre("before2", "before1", "after"));
        EXPECT_NE(engine::FindActiveByName("made early"), nullptr);
        // The callbacks refer to locals of this loop pass, so they must be unregistered before
        // those go out of scope.
        for (int t : {t1, t2, t3}) engine::Startup::Unregister(t);
    }
}

TEST_F(FrameLoopTest, AppPauseReachesCreatedComponentsOfActiveObjects) {
    class Pausable : public engine::Behaviour {
    public:
        std::vector<bool> seen;

    protected:
        void OnAppPause(bool paused) override { seen.push_back(paused); }
    };
    auto& on = SceneObject::Create("on").Add<Pausable>();
    auto& off = SceneObject::Create("off");
    off.SetActive(false);
    // Added to an inactive object, so it is not created and hears nothing. The other one was
    // created but has had no frame, which shows that starting is not required.
    auto& offP = off.Add<Pausable>();
    engine::FrameLoop::RaiseAppPause(true);
    engine::FrameLoop::RaiseAppPause(false);
    EXPECT_THAT(on.seen, ElementsAre(true, false));
    EXPECT_TRUE(offP.seen.empty());
}

TEST_F(FrameLoopTest, ThrowingSlotCallbackIsContained) {
    engine::testing::ScopedLogCapture log;
    int after = 0;
    // Registered ahead of the good callback in the same slot, so a throw that stopped the slot
    // would leave the count at 0.
    ScopedSlot bad(FrameSlot::Animator, [] { throw engine::InvalidOperation("slot failed"); });
    ScopedSlot good(FrameSlot::Animator, [&] { ++after; });
    // Each frame logs one exception and still reaches the second callback, giving 2 and 2.
    h.Run(2, {.unscaled = 0.125});
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
}

}  // namespace

namespace {

// Raises camera hooks by hand on an object with one enabled and one disabled component, before and
// after the first frame.
TEST(CameraHooks, ReachOnlyStartedEnabledComponentsOfTheCameraObject) {
    Harness h;
    class CameraUser : public engine::Behaviour {
    public:
        std::vector<std::string> seen;

    protected:
        void OnBeforeCull() override { seen.push_back("cull"); }
        void OnBeforeRender() override { seen.push_back("before"); }
        void OnAfterRender() override { seen.push_back("after"); }
    };
    auto& cam = SceneObject::Create("camera");
    auto& user = cam.Add<CameraUser>();
    auto& off = cam.Add<CameraUser>();
    off.SetEnabled(false);
    // Must leave no trace: the final list holds a single "cull", from the raise after the frame.
    engine::RaiseCameraHook(cam, engine::Hook::BeforeCull);  // not started yet
    h.Frame({.unscaled = 0.125, .fixedSteps = 0});
    // Frame is not a camera hook; raising it here must add no entry.
    for (auto hook : {engine::Hook::BeforeCull, engine::Hook::BeforeRender, engine::Hook::AfterRender,
                      engine::Hook::Frame})
        engine::RaiseCameraHook(cam, hook);
    EXPECT_THAT(user.seen, ElementsAre("cull", "before", "after"));
    EXPECT_TRUE(off.seen.empty());
}

}  // namespace
