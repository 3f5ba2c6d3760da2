// Events: keyed listeners, snapshots and containment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Signal.h"
#include "platform/scene/testing.h"

using engine::Signal;
using ::testing::ElementsAre;

namespace {

// Exercises Signal with member-function listeners and with plain callables, covering connecting,
// raising and leaving by pair, by connection, by scope or through the destruction of the owner.
// Listener records what reaches it, and OnOther negates the value, so one vector shows both the
// order of the calls and which method took them. The fixture's Harness lives as long as each test,
// and scene objects are made inside it.
class Listener : public engine::Behaviour {
public:
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    void OnOther(int v) { got.push_back(-v); }
};

class SignalTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
};

TEST_F(SignalTest, KeyedListenersConnectOnceAndRemoveByTheSamePair) {
    Signal<int> s;
    auto& l = engine::SceneObject::Create("l").Add<Listener>();
    engine::Ref<Listener> ref = &l;
    s.Connect(ref, &Listener::OnValue);
    s.Connect(ref, &Listener::OnValue);  // no-op
    s.Connect(ref, &Listener::OnOther);
    s.Raise(1);
    EXPECT_THAT(l.got, ElementsAre(1, -1));
    s.Disconnect(ref, &Listener::OnValue);
    s.Disconnect(ref, &Listener::OnValue);  // absent: nothing
    s.Raise(2);
    EXPECT_THAT(l.got, ElementsAre(1, -1, -2));
    EXPECT_EQ(s.Count(), 1u);
}

TEST_F(SignalTest, ListenersOfDestroyedObjectsAreSkippedAndDropped) {
    Signal<int> s;
    engine::Ref<Listener> ref = &engine::SceneObject::Create("l").Add<Listener>();
    s.Connect(ref, &Listener::OnValue);
    engine::DestroyNow(&ref->Owner());
    // Count is read only after this raise, so the test leaves open whether the entry goes at the
    // destruction or at the raise.
    s.Raise(1);
    EXPECT_EQ(s.Count(), 0u);
}

TEST_F(SignalTest, RaiseWorksOnASnapshotAndContainsExceptions) {
    engine::testing::ScopedLogCapture log;
    Signal<> s;
    std::vector<std::string> calls;
    engine::Connection second;
    s.Connect([&] {
        calls.push_back("first");
        s.Connect([&] { calls.push_back("added"); });  // waits for the next raise
        second.Disconnect();                           // removed before its turn
    });
    s.Connect([&] { throw engine::InvalidOperation("listener failed"); });
    second = s.Connect([&] { calls.push_back("second"); });
    s.Connect([&] { calls.push_back("last"); });
    // Four listeners are connected when this starts. The first adds a fifth and removes the third,
    // the second throws, and the fourth must still run.
    s.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "last"));
    EXPECT_TRUE(log.Contains("listener failed"));
    calls.clear();
    s.DisconnectAll();
    s.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SignalTest, IdenticalLambdasAreSeparateListenersAndScopedConnectionsLeave) {
    Signal<> s;
    int n = 0;
    auto inc = [&n] { ++n; };
    s.Connect(inc);
    {
        engine::ScopedConnection scoped = s.Connect(inc);
        s.Raise();
        // Two connections of one lambda add 2 here; the unscoped one alone then makes 3.
        EXPECT_EQ(n, 2);
    }
    s.Raise();
    EXPECT_EQ(n, 3);
}

}  // namespace
