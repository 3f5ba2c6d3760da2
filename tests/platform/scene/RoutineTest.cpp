// Routine timing under the manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::Yield;
using engine::testing::Harness;
using scenetest::Events;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Host : public engine::Behaviour {};

// Frames count from 0, so a step that runs before the first harness frame is tagged "@0".
std::string FrameTag(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }

// Yields `y` `times` times, noting each step with the frame it ran in.
Routine Repeat(std::string name, Yield y, int times) {
    // The parameters are taken by value because the coroutine outlives the call that made it; a
    // reference to a temporary name would dangle at the second step. With times = 2 it notes three
    // lines: two steps and the end.
    for (int i = 0; i < times; ++i) {
        Events().push_back(FrameTag(name));
        co_yield y;
    }
    Events().push_back(FrameTag(name + " end"));
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is shared by the whole program, so lines left by an earlier test have to go
        // first.
        Events().clear();
        host = &SceneObject::Create("host").Add<Host>();
    }
    Harness h;
    Host* host = nullptr;
    // A quarter second is exact in binary, so four frames add up to exactly one second and the
    // expected frame numbers cannot drift through rounding.
    engine::FrameOptions frame{.unscaled = 0.25, .fixedSteps = 0};
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNothingMeansNextFrame) {
    h.Frame(frame);  // frame 1
    // Started between frames, while the count is still 1. The first step is therefore "r@1", and
    // the two yields lead to frames 2 and 3; the last frame of the run adds nothing.
    host->StartRoutine(Repeat("r", NextFrame{}, 2));
    EXPECT_THAT(Events(), ElementsAre("r@1"));
    h.Run(3, frame);
    EXPECT_THAT(Events(), ElementsAre("r@1", "r@2", "r end@3"));
}

TEST_F(RoutineTest, RoutinesResumeAfterTheFrameHooksAndBeforeTheLateOnes) {
    auto& rec = SceneObject::Create("rec").Add<scenetest::Recorder>();
    h.Frame(frame);  // frame 1
    // Drops the hooks recorded while rec was created and went through frame 1.
    Events().clear();
    rec.onFrame = [this](scenetest::Recorder& self) {
        self.onFrame = nullptr;
        // Started in the frame pass: the next step is next frame, not this frame's routine phase.
        host->StartRoutine(Repeat("r", NextFrame{}, 1));
    };
    h.Run(2, frame);
    // Frame 3 shows the phase: "r end@3" stands between rec.frame and rec.late. In frame 2 nothing
    // stands between "r@2" and rec.late, so the new routine got no second step there.
    EXPECT_THAT(Events(), ElementsAre("rec.frame", "r@2", "rec.late", "rec.frame", "r end@3", "rec.late"));
}

struct WaitCase {
    const char* label;
    Yield wait;
    float scale;
    int resumeFrame;  // started in frame 1, frames of 0.25 s
};

// Does not derive from the fixture above, so the test body makes its own harness and host and
// clears the list itself.
class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Harness h;
    Events().clear();
    auto& host = SceneObject::Create("host").Add<Host>();
    h.Frame({.unscaled = 0.25, .fixedSteps = 0});
    // Set after frame 1, so the scale applies to the wait and not to the frame before it.
    Time::SetScale(c.scale);
    host.StartRoutine(Repeat("r", c.wait, 1));
    // Twelve frames reach frame 13, well past the latest expected resume in frame 9.
    h.Run(12, {.unscaled = 0.25, .fixedSteps = 0});
    EXPECT_THAT(Events(), ElementsAre("r@1", "r end@" + std::to_string(c.resumeFrame))) << c.label;
}

// Counted from the start in frame 1: 1 s takes four steps of 0.25 s and ends in frame 5, 0.3 s
// needs two steps and ends in frame 3, and at half speed a step is worth 0.125 s, so 1 s takes
// eight and ends in frame 9. Zero and negative waits still cost one frame.
INSTANTIATE_TEST_SUITE_P(
    Timing, RoutineWaits,
    ::testing::Values(WaitCase{"zero scaled", WaitSeconds{0.0f}, 1.0f, 2}, WaitCase{"negative", WaitSeconds{-1.0f}, 1.0f, 2},
                      WaitCase{"zero real", WaitRealSeconds{0.0f}, 1.0f, 2},
                      WaitCase{"one second", WaitSeconds{1.0f}, 1.0f, 5},
                      WaitCase{"just over a step", WaitSeconds{0.3f}, 1.0f, 3},
                      WaitCase{"half speed", WaitSeconds{1.0f}, 0.5f, 9},
                      WaitCase{"real at time scale 0", WaitRealSeconds{1.0f}, 0.0f, 5},
                      WaitCase{"nothing at time scale 0", NextFrame{}, 0.0f, 2}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique, so "zero real" becomes "zero_real". A label with other punctuation would need
        // more replacing.
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(RoutineTest, ScaledWaitAtTimeScaleZeroNeverResumes) {
    Time::SetScale(0.0f);
    host->StartRoutine(Repeat("r", WaitSeconds{0.5f}, 1));
    // Twenty frames pass without any scaled time. With the scale back at 1 the full 0.5 s is still
    // due, which takes frames 21 and 22.
    h.Run(20, frame);
    EXPECT_THAT(Events(), ElementsAre("r@0"));
    Time::SetScale(1.0f);
    h.Run(2, frame);
    EXPECT_THAT(Events(), ElementsAre("r@0", "r end@22"));
}

// Says "still waiting" n times and then lets go, so n = 2 is asked three times. The record of asks
// shows in which frame and at what time each came.
class Countdown : public engine::IWaitCondition {
public:
    explicit Countdown(int n) : n_(n) {}
    std::vector<std::string> asks;
    bool StillWaiting() override {
        asks.push_back(FrameTag("ask") + " t=" + std::to_string(Time::Now() - start_));
        return n_-- > 0;
    }

private:
    int n_;
    // Taken at construction, so the times in asks are relative to the making of the object.
    // std::to_string prints six decimals, hence "0.250000".
    float start_ = Time::Now();
};

Routine WaitOn(std::shared_ptr<Countdown> c) {
    Events().push_back(FrameTag("before"));
    // The conversion hands over a pointer to the interface, while c keeps its share of the object
    // and the test can read asks afterwards.
    co_yield std::shared_ptr<engine::IWaitCondition>(c);
    Events().push_back(FrameTag("after"));
}

TEST_F(RoutineTest, WaitObjectIsAskedInTheYieldingStepThenOncePerFrame) {
    h.Frame(frame);
    auto over = std::make_shared<Countdown>(0);
    host->StartRoutine(WaitOn(over));
    // Over at the first ask: the routine went on in the same step.
    EXPECT_THAT(Events(), ElementsAre("before@1", "after@1"));
    EXPECT_THAT(over->asks, ElementsAre("ask@1 t=0.000000"));

    Events().clear();
    auto two = std::make_shared<Countdown>(2);
    host->StartRoutine(WaitOn(two));
    h.Run(3, frame);
    // The asks in frames 1 and 2 say "wait", the one in frame 3 does not, and "after@3" is written
    // in that same frame.
    EXPECT_THAT(Events(), ElementsAre("before@1", "after@3"));
    EXPECT_THAT(two->asks, ElementsAre("ask@1 t=0.000000", "ask@2 t=0.250000", "ask@3 t=0.500000"));
}

Routine AwaitOther(RoutineHandle other) {
    Events().push_back(FrameTag("waiting"));
    co_yield other;
    Events().push_back(FrameTag("resumed"));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesAfterItEndsEvenOnAnotherHost) {
    auto& otherHost = SceneObject::Create("other").Add<Host>();
    h.Frame(frame);
    // Started before its waiter. Steps follow the start order across hosts, which is why the
    // waiter can see the end within frame 3.
    RoutineHandle inner = otherHost.StartRoutine(Repeat("inner", NextFrame{}, 2));
    host->StartRoutine(AwaitOther(inner));
    h.Run(4, frame);
    // The inner routine ends in frame 3, before the waiter's turn in the same phase.
    EXPECT_THAT(Events(), ElementsAre("inner@1", "waiting@1", "inner@2", "inner end@3", "resumed@3"));
    EXPECT_FALSE(inner.IsRunning());

    // A finished handle resumes next frame; a stopped one resumes as if it had finished.
    Events().clear();
    host->StartRoutine(AwaitOther(inner));
    RoutineHandle forever = otherHost.StartRoutine(Repeat("forever", NextFrame{}, 1000));
    host->StartRoutine(AwaitOther(forever));
    h.Frame(frame);
    // The stop falls between frames 6 and 7, so "forever" writes nothing more and its waiter goes
    // on in frame 7.
    otherHost.StopRoutine(forever);
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("waiting@5", "forever@5", "waiting@5", "resumed@6", "forever@6", "resumed@7"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateAndGuiBeforeDestruction) {
    auto& rec = SceneObject::Create("rec").Add<scenetest::Recorder>();
    h.Frame(frame);
    Events().clear();
    rec.onFrame = [this](scenetest::Recorder& self) {
        self.onFrame = nullptr;
        // "eof@2" appears twice: once from the step inside the start, once when the first wait
        // ends in the same frame. The second wait then lasts until the end of frame 3.
        host->StartRoutine(Repeat("eof", EndOfFrame{}, 2));
        // The destruction is carried out later in the frame, after the end-of-frame step, so the
        // disabled and destroyed hooks follow the second "eof@2". The expected list has no
        // rec.late once the object is marked.
        engine::Destroy(&self.Owner());
    };
    h.Run(2, frame);
    EXPECT_THAT(Events(), ElementsAre("rec.frame", "eof@2", "eof@2", "rec.disabled", "rec.destroyed", "eof end@3"));
}

// Lives inside a coroutine, so its destructor line shows the moment the coroutine's frame is
// freed.
struct Guard {
    std::string name;
    ~Guard() { Events().push_back(name + " frame destroyed"); }
};

Routine Guarded(std::string name) {
    Guard g{name};
    // The loop has no end of its own, so the guard's line can come only from the routine being
    // ended from outside.
    while (true) {
        Events().push_back(FrameTag(name));
        co_yield NextFrame{};
    }
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesButDisablingDoesNot) {
    auto& a = SceneObject::Create("a").Add<Host>();
    auto& b = SceneObject::Create("b").Add<Host>();
    RoutineHandle ha = a.StartRoutine(Guarded("a"));
    RoutineHandle hb = b.StartRoutine(Guarded("b"));
    host->StartRoutine(Guarded("h"));
    host->SetEnabled(false);  // disabling the host keeps its routines
    h.Frame(frame);
    // Ends the routine at once: the handle is checked before another frame runs.
    a.Owner().SetActive(false);
    EXPECT_FALSE(ha.IsRunning());
    engine::Destroy(&b.Owner());
    // In frame 2 b gets no further step: its frame is gone before "h@2", although its object was
    // marked just before this frame.
    h.Frame(frame);
    EXPECT_FALSE(hb.IsRunning());
    a.Owner().SetActive(true);  // a routine does not come back
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("a@0", "b@0", "h@0", "a@1", "b@1", "h@1", "a frame destroyed",
                                      "b frame destroyed", "h@2", "h@3"));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    engine::testing::ScopedLogCapture log;
    host->Owner().SetActive(false);
    // Refused with an empty handle and one error line. Not even the first step runs, which would
    // have left "r@0".
    RoutineHandle handle = host->StartRoutine(Repeat("r", NextFrame{}, 1));
    EXPECT_FALSE(handle);
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Gets its own handle through shared storage that the caller fills after the start, because the
// first step runs before StartRoutine returns.
Routine StopsItself(engine::Ref<Host> host, std::shared_ptr<RoutineHandle> self) {
    co_yield NextFrame{};  // the handle is known from the second step on
    Events().push_back("step");
    // Stopping itself does not cut the current step short: the body runs on to the next co_yield
    // and is not resumed after it.
    host->StopRoutine(*self);
    Events().push_back("still in the step");
    co_yield NextFrame{};
    Events().push_back("never");
}

TEST_F(RoutineTest, StoppingOneNamedOrAllAndStoppingItself) {
    RoutineHandle one = host->StartRoutine(Repeat("one", NextFrame{}, 100));
    host->StartRoutine("named", Repeat("n1", NextFrame{}, 100));
    // Both routines share one name, and a single StopRoutines call ends the two of them.
    host->StartRoutine("named", Repeat("n2", NextFrame{}, 100));
    host->StartRoutine(Repeat("rest", NextFrame{}, 100));
    host->StopRoutine(one);
    host->StopRoutine(one);  // ended: nothing
    auto& other = SceneObject::Create("other").Add<Host>();
    RoutineHandle foreign = other.StartRoutine(Repeat("foreign", NextFrame{}, 100));
    host->StopRoutine(foreign);  // not hosted here: nothing
    host->StopRoutines("named");
    // Drops the first steps, which were noted inside the starts, so the list shows just what is
    // still alive.
    Events().clear();
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("rest@1", "foreign@1"));
    host->StopAllRoutines();
    Events().clear();
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("foreign@2"));

    auto self = std::make_shared<RoutineHandle>();
    *self = host->StartRoutine(StopsItself(host, self));
    Events().clear();
    h.Run(2, frame);
    EXPECT_THAT(Events(), ElementsAre("foreign@3", "step", "still in the step", "foreign@4"));
    EXPECT_FALSE(*self);
}

Routine Throws(int afterSteps) {
    // With 0 the exception leaves the first step, inside StartRoutine; with 1 it leaves a step
    // that runs in a later frame.
    for (int i = 0; i < afterSteps; ++i) co_yield NextFrame{};
    throw engine::InvalidOperation("routine failed");
}

TEST_F(RoutineTest, AThrowingStepEndsOnlyThatRoutine) {
    engine::testing::ScopedLogCapture log;
    RoutineHandle bad = host->StartRoutine(Throws(1));
    host->StartRoutine(Repeat("good", NextFrame{}, 3));
    // The exception does not reach the caller: it goes to the log and the handle comes back empty.
    // This makes it the first log entry, as the other routine throws in frame 1.
    RoutineHandle atOnce = host->StartRoutine(Throws(0));
    EXPECT_FALSE(atOnce);
    h.Run(3, frame);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_THAT(Events(), ElementsAre("good@0", "good@1", "good@2", "good end@3"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries()[0].message, "routine failed");
    EXPECT_EQ(log.Entries()[0].context, host);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    // The names are out of alphabetical order, so an order sorted by name would fail the check.
    for (const char* n : {"c", "a", "b"}) host->StartRoutine(Repeat(n, NextFrame{}, 2));
    Events().clear();
    h.Frame(frame);
    EXPECT_THAT(Events(), ElementsAre("c@1", "a@1", "b@1"));
}

Routine Inner() {
    co_yield WaitSeconds{1.0f};
    co_yield EndOfFrame{};
}

Routine Outer() {
    // Steps an inner routine by hand and forwards what it yields.
    Routine inner = Inner();
    while (inner.MoveNext()) co_yield inner.Current();
    Events().push_back(FrameTag("outer end"));
}

TEST_F(RoutineTest, RoutinesCanBeSteppedByHand) {
    Routine r = Inner();
    // Nothing of the body has run yet; until the first MoveNext the current value reads as
    // NextFrame.
    EXPECT_TRUE(std::holds_alternative<NextFrame>(r.Current()));  // unstarted
    EXPECT_TRUE(r.MoveNext());
    EXPECT_EQ(std::get<WaitSeconds>(r.Current()).seconds, 1.0f);
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<EndOfFrame>(r.Current()));
    // This call runs the body past its last yield. Asking a finished routine again, as below, is
    // allowed and stays false.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.IsDone());
    EXPECT_FALSE(r.MoveNext());

    Routine t = Throws(0);
    // Stepped by hand, the exception reaches the caller instead of the log, and the routine still
    // counts as done.
    EXPECT_THROW(t.MoveNext(), engine::InvalidOperation);
    EXPECT_TRUE(t.IsDone());

    host->StartRoutine(Outer());
    h.Run(5, frame);  // 1 s of 0.25 s frames, then the end of that frame
    EXPECT_THAT(Events(), ElementsAre("outer end@4"));
}

}  // namespace
