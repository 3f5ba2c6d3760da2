// Host messages from many threads, delivered on the main thread; the fake host activity.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/App.h"
#include "platform/host/Host.h"
#include "platform/host/testing.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

// Stores each message next to the thread that ran the handler. Budan appends to got and threads
// together, so index i in both belongs to one call. Neither vector has a lock, which is enough
// only while delivery stays on one thread.
class Receiver : public Behaviour {
    ENGINE_TYPE(Receiver, Behaviour, "Test.Host.Receiver");

public:
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    int plain = 0;
    void Budan(std::string arg) {
        got.push_back(std::move(arg));
        threads.push_back(std::this_thread::get_id());
    }
    void RewardSuccess() { ++plain; }
    // Throws so that a test can show a failing handler does not stop messages posted after it.
    void Fail() { throw std::runtime_error("receiver failed"); }
};

// Messages name their method by string, and these are the names the receiver answers to.
// "buySuccess" is not among them, so posting it ends in a warning.
ENGINE_DESCRIBE(Receiver) {
    ENGINE_METHOD(Budan);
    ENGINE_METHOD(RewardSuccess);
    ENGINE_METHOD(Fail);
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterHostTypes(); }
    testing::Harness h;
};

TEST_F(HostTest, MessagesFromFourThreadsArriveInPostingOrderOnTheMainThread) {
    Receiver& r = SceneObject::Create("Bridge").Add<Receiver>();
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                PostHostMessage("Bridge", "Budan", std::to_string(t) + ":" + std::to_string(i));
        });
    {
        // Joining inside the capture means all 4000 posts are finished before the log and the
        // queue are looked at.
        testing::ScopedLogCapture log;
        for (auto& w : workers) w.join();
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_TRUE(r.got.empty());  // nothing before the frame
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(r.got.size(), size_t(kThreads * kEach));
    // next[t] is the index expected next from thread t. Threads may interleave freely, so order is
    // checked per thread: "2:17" must find next[2] at 17 and leaves it at 18.
    std::vector<int> next(kThreads, 0);
    for (const std::string& m : r.got) {
        const int t = std::stoi(m.substr(0, m.find(':')));
        const int i = std::stoi(m.substr(m.find(':') + 1));
        EXPECT_EQ(i, next[size_t(t)]++) << m;
    }
    for (const auto& id : r.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(PendingHostMessages(), 0u);
}

TEST_F(HostTest, MissingReceiversAndMethodsWarnAtDeliveryAndTheRestArrive) {
    Receiver& r = SceneObject::Create("Bridge").Add<Receiver>();
    // Inactive before anything is posted, so the message to it finds no active receiver at
    // delivery.
    SceneObject::Create("Hidden").Add<Receiver>().Owner().SetActive(false);
    testing::ScopedLogCapture log;
    PostHostMessage("Nobody", "RewardSuccess", std::nullopt);
    PostHostMessage("Hidden", "RewardSuccess", std::nullopt);
    PostHostMessage("Bridge", "buySuccess", std::nullopt);
    PostHostMessage("Bridge", "Fail", std::nullopt);
    PostHostMessage("Bridge", "RewardSuccess", std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
    h.Frame({.unscaled = 0.125});
    // One warning each for the unknown object, the inactive object and the unknown method. Fail is
    // logged as an exception instead, and the RewardSuccess posted after it still raises plain to
    // 1.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(r.plain, 1);
}

TEST_F(HostTest, PostsAfterQuitAreDropped) {
    SceneObject::Create("Bridge").Add<Receiver>();
    FrameLoop::RequestQuit();
    // The quit request is made before this frame, and HasQuit must be true once it ends; only then
    // is the late post tried.
    h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(FrameLoop::HasQuit());
    std::thread([] { PostHostMessage("Bridge", "RewardSuccess", std::nullopt); }).join();
    EXPECT_EQ(PendingHostMessages(), 0u);
}

TEST(FakeHost, AnswersFromItsTableAndRecordsCalls) {
    EXPECT_EQ(Host(), nullptr);
    EXPECT_NE(App::Platform(), AppPlatform::Android);
    {
        // The fake is the current host for as long as this scope lasts, which also turns the
        // reported platform to Android.
        testing::FakeHostActivity fake;
        EXPECT_EQ(Host(), &fake);
        EXPECT_EQ(App::Platform(), AppPlatform::Android);
        fake.SetBool("getReward", true);
        fake.SetInt("getAge", 18);
        fake.SetString("getChannel", "store");
        EXPECT_TRUE(Host()->CallBool("getReward"));
        EXPECT_FALSE(Host()->CallBool("getOrder"));
        EXPECT_EQ(Host()->CallInt("getAge"), 18);
        EXPECT_EQ(Host()->CallString("getChannel"), "store");
        const HostArg args[] = {1, std::string("tip")};
        Host()->CallVoid("openDialog", args);
        // The five are getReward, getOrder, getAge, getChannel and openDialog. Filling the table
        // with the Set methods records nothing, while a query with no table entry, getOrder, is
        // recorded and answers false.
        ASSERT_EQ(fake.Calls().size(), 5u);
        EXPECT_EQ(fake.Calls()[1].method, "getOrder");
        const auto dialog = fake.CallsOf("openDialog");
        ASSERT_EQ(dialog.size(), 1u);
        EXPECT_EQ(dialog[0].args.size(), 2u);
        EXPECT_EQ(std::get<std::string>(dialog[0].args[1]), "tip");
    }
    EXPECT_EQ(Host(), nullptr);
    EXPECT_NE(App::Platform(), AppPlatform::Android);
}

}  // namespace
}  // namespace engine
