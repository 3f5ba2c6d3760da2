/*
 * Checks that a set of static callback lists is raised at the right moments of the engine's frame,
 * by components on one hidden persistent object. Many tests subscribe functions that write names
 * to a shared log, initialise the runtime, step frames through the harness and compare the log's
 * order. Subscribing may come before initialisation, and must do so to hear the creation events.
 * Other tests use a list of their own to pin down removal, changes during a raise and use from
 * several threads. The last ones cover state flags, platform queries and directories, and put back
 * the application settings and environment variables they change.
 */
#include "framework/engine/Runtime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/App.h"
#include "platform/core/testing.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace {

using Framework::Runtime;
using Framework::RuntimeCallbackList;

// The log is a function-local static so that components and plain callbacks can reach it without a
// pointer to the fixture. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A default-order component that logs its frame and late hooks.
class Bystander final : public engine::Behaviour {
protected:
    void OnFrame() override { Events().push_back("other update"); }
    void OnLateFrame() override { Events().push_back("other late"); }
};

// The lambda keeps only the pointer, so the name must live as long as the subscription; string
// literals do. The token is dropped, so these entries stay in the list.
void Record(RuntimeCallbackList& list, const char* name) {
    list.Subscribe([name] { Events().push_back(name); });
}

// Covers the camera lists too, so that an unexpected raise of one would show up in the log.
void SubscribeAll() {
    Record(Runtime::AwakeCallback, "awake");
    Record(Runtime::OnEnableCallback, "enable");
    Record(Runtime::StartCallback, "start");
    Record(Runtime::OnDisableCallback, "disable");
    Record(Runtime::FixedUpdateCallback, "fixed");
    Record(Runtime::BeforeUpdateCallback, "before update");
    Record(Runtime::UpdateCallback, "update");
    Record(Runtime::AfterUpdateCallback, "after update");
    Record(Runtime::BeforeLateUpdateCallback, "before late");
    Record(Runtime::LateUpdateCallback, "late");
    Record(Runtime::AfterLateUpdateCallback, "after late");
    Record(Runtime::OnGUICallback, "gui");
    Record(Runtime::OnPreCullCallback, "pre cull");
    Record(Runtime::OnPreRenderCallback, "pre render");
    Record(Runtime::OnPostRenderCallback, "post render");
}

// Looks at root objects only, in the persistent scene and in each loaded one, so a duplicate left
// behind in an ordinary scene is counted too. An object with a parent would be missed.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (engine::SceneObject* o : engine::Scenes::Persistent().RootObjects()) n += o->Name() == name;
    for (size_t i = 0; i < engine::Scenes::LoadedCount(); ++i)
        for (engine::SceneObject* o : engine::Scenes::LoadedAt(i).RootObjects()) n += o->Name() == name;
    return n;
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    engine::testing::Harness h;
};

TEST_F(RuntimeTest, InitializeBuildsOneHiddenPersistentPumpObjectAndRaisesCreationEvents) {
    // This has to come before Initialize, which raises the creation events while it builds the
    // object.
    SubscribeAll();
    Runtime::Initialize();
    // Three awakes match the three behaviours checked below, but enable is raised only once, right
    // after the first awake.
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake", "enable", "awake", "awake"}));

    engine::SceneObject* pump = engine::FindActiveByName("Runtime Update Pump");
    ASSERT_NE(pump, nullptr);
    EXPECT_TRUE(pump->IsPersistent());
    EXPECT_EQ(static_cast<int>(pump->Flags()), 61);
    std::vector<int> orders;
    // The cast leaves out components that are not behaviours, so the list holds just the pump's
    // own, in the order they were added.
    for (size_t i = 0; i < pump->ComponentCount(); ++i)
        if (dynamic_cast<engine::Behaviour*>(&pump->ComponentAt(i)))
            orders.push_back(pump->ComponentAt(i).Type().ExecutionOrder());
    // The two extremes put one behaviour ahead of default-order components and one behind them.
    // They supply the "before" and "after" callbacks around the plain ones.
    EXPECT_EQ(orders, (std::vector<int>{0, INT_MIN, INT_MAX}));

    Events().clear();
    // A second call must change nothing: no new object and no further creation events.
    Runtime::Initialize();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(CountObjectsNamed("Runtime Update Pump"), 1);
}

TEST_F(RuntimeTest, FrameOrderWrapsEveryOtherComponent) {
    // This component exists before the pump, yet "before update" comes ahead of its update.
    // Execution order decides that place, not creation order.
    engine::SceneObject::Create("Other").Add<Bystander>();
    SubscribeAll();
    Runtime::Initialize();
    // Drops the creation events, so that the comparison holds only what the frame raises.
    Events().clear();

    // Two fixed steps and two GUI events make "fixed" and "gui" appear twice each. "start" comes
    // once, ahead of both fixed steps.
    h.Frame({.unscaled = 0.125, .fixedSteps = 2, .guiEvents = 2});
    EXPECT_EQ(Events(), (std::vector<std::string>{"start", "fixed", "fixed", "before update", "other update",
                                                  "update", "after update", "before late", "other late", "late",
                                                  "after late", "gui", "gui"}));
    Events().clear();
    // The second frame has no "start", because that is raised once per pump and not per frame.
    // Without fixed steps and GUI events, only the update and late groups remain.
    h.Frame({.unscaled = 0.125, .fixedSteps = 0});
    EXPECT_EQ(Events(), (std::vector<std::string>{"before update", "other update", "update", "after update",
                                                  "before late", "other late", "late", "after late"}));
}

TEST_F(RuntimeTest, StartupHookInitialisesAndThePumpSurvivesSceneLoads) {
    engine::Assets::AddFile("Scenes/A.scene", R"({"objects":[{"name":"Thing"}]})");
    engine::Assets::AddFile("Scenes/B.scene", R"({"objects":[]})");
    engine::SceneManager::SetBuildList({{"A", "Scenes/A.scene"}, {"B", "Scenes/B.scene"}});
    // Runtime::Initialize is not called here; the startup run has to do it.
    h.RunStartup();
    ASSERT_TRUE(Runtime::CheckInitialized());
    int updates = 0;
    Runtime::UpdateCallback.Subscribe([&updates] { ++updates; });

    ASSERT_TRUE(engine::SceneManager::Load("A"));
    h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(engine::SceneManager::Load("B"));
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(CountObjectsNamed("Runtime Update Pump"), 1);
    // One update for each of the two frames. A lost pump would give fewer, a second one more.
    EXPECT_EQ(updates, 2);
}

TEST_F(RuntimeTest, SubscriptionsCountOccurrencesAndUnsubscribeTheLastOne) {
    // A lambda converts to a plain function pointer only if it captures nothing, so the counter
    // has to be static. It is reset by hand because a static keeps its value when the test is
    // repeated.
    static int calls;
    calls = 0;
    // Function pointers can be compared, so Unsubscribe can find its entry by value, without a
    // token.
    void (*count)() = [] { ++calls; };
    RuntimeCallbackList list;
    list.Subscribe(count);
    list.Subscribe(count);
    list.Raise();
    EXPECT_EQ(calls, 2);
    list.Unsubscribe(count);
    list.Raise();
    // One of the two entries is left, so this raise adds one call: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
    list.Unsubscribe(count);
    list.Unsubscribe(count);  // absent: nothing
    list.Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(list.IsEmpty());

    // The last occurrence goes: the order of the others stays.
    std::string order;
    static std::string* out;
    out = &order;
    void (*a)() = [] { *out += "a"; };
    void (*b)() = [] { *out += "b"; };
    list.Subscribe(a);
    list.Subscribe(b);
    list.Subscribe(a);
    // The list holds a, b, a. Taking the last a leaves "ab", while taking the first would give
    // "ba".
    list.Unsubscribe(a);
    list.Raise();
    EXPECT_EQ(order, "ab");
}

TEST_F(RuntimeTest, ChangesDuringARaiseTakeEffectNextRaise) {
    RuntimeCallbackList list;
    std::vector<std::string> seen;
    // Declared ahead of the subscription because the callback needs its own token. It is assigned
    // before the first raise, so the callback finds it filled in.
    Framework::RuntimeCallbackToken self;
    self = list.Subscribe([&] {
        seen.push_back("self");
        list.Unsubscribe(self);
        list.Subscribe([&] { seen.push_back("added"); });
    });
    list.Subscribe([&] { seen.push_back("other"); });
    // The raise works on the list as it stood at the start: removing the running entry does not
    // skip "other", and the new entry waits its turn.
    list.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "other"}));
    seen.clear();
    list.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"other", "added"}));
}

TEST_F(RuntimeTest, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
    Runtime::Initialize();
    int counted = 0;
    // The throwing callback is subscribed first, so the counter behind it only moves if the raise
    // goes on after the exception.
    Runtime::UpdateCallback.Subscribe([] { throw std::runtime_error("broken subscriber"); });
    Runtime::UpdateCallback.Subscribe([&counted] { ++counted; });
    engine::testing::ScopedLogCapture log;
    h.Run(3, {.unscaled = 0.125, .fixedSteps = 0});
    EXPECT_EQ(counted, 3);
    // One entry for each of the 3 frames: the subscriber stays in the list after it throws.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 3u);
    EXPECT_TRUE(log.Contains("broken subscriber"));
}

TEST_F(RuntimeTest, CameraListsAreNeverRaised) {
    SubscribeAll();
    Runtime::Initialize();
    h.Run(3, {.unscaled = 0.125, .guiEvents = 1});
    // Both "pre cull" and "pre render" contain this prefix, and no other recorded name does. "post
    // render" needs its own check.
    for (const std::string& e : Events()) EXPECT_EQ(e.find("pre "), std::string::npos) << e;
    for (const std::string& e : Events()) EXPECT_NE(e, "post render");
}

TEST_F(RuntimeTest, SubscribingFromManyThreadsLosesNothing) {
    RuntimeCallbackList list;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto token = list.Subscribe([&calls] { ++calls; });
                // Odd values of i remove their entry again, so each thread leaves 100 of its 200,
                // and 8 threads leave 800.
                if (i % 2) list.Unsubscribe(token);
            }
        });
    for (int i = 0; i < 50; ++i) list.Raise();  // reads while the writers work
    for (auto& t : threads) t.join();
    EXPECT_EQ(list.Count(), 8 * 100);
    // How many calls the raises above made depends on thread timing. The count starts anew after
    // the join, when the list no longer changes.
    calls = 0;
    list.Raise();
    EXPECT_EQ(calls.load(), 800);
}

TEST_F(RuntimeTest, FlagsBeforeAndAfterInitialisationAndAtQuit) {
    {
        engine::testing::ScopedLogCapture log;
        // Before initialisation each of the two queries answers false and logs one error, hence
        // two equal messages below.
        EXPECT_FALSE(Runtime::IsShuttingDown());
        EXPECT_FALSE(Runtime::StartedInThisSceneFromEditor());
        EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                  (std::vector<std::string>(2, "Runtime is not initialized. Make sure Runtime is only accessed in Play Mode.")));
    }
    Runtime::Initialize();
    int disabled = 0;
    bool shuttingDownAtDisable = false;
    Runtime::OnDisableCallback.Subscribe([&] {
        ++disabled;
        // Reads the flag from inside the callback to fix the order: it must already be true when
        // disable is raised.
        shuttingDownAtDisable = Runtime::IsShuttingDown();
    });
    engine::testing::ScopedLogCapture log;
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(Runtime::IsShuttingDown());
    EXPECT_FALSE(Runtime::StartedInThisSceneFromEditor());  // a player, never the editor
    engine::FrameLoop::RequestQuit();
    // The request alone is not checked. This frame carries out the quit, and with it the single
    // disable event.
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(Runtime::IsShuttingDown());
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(shuttingDownAtDisable);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RuntimeTest, PlatformQueriesFollowTheApplication) {
    EXPECT_TRUE(Runtime::IsLinux());
    EXPECT_TRUE(Runtime::IsStandalone());
    EXPECT_FALSE(Runtime::IsEditor());
    EXPECT_FALSE(Runtime::IsMobile());
    // Changes a setting of the whole process, so the reset at the end of the test is needed to
    // keep it from reaching later ones.
    engine::App::SetPlatform(engine::AppPlatform::Android);
    EXPECT_TRUE(Runtime::IsAndroid());
    EXPECT_TRUE(Runtime::IsMobile());
    EXPECT_FALSE(Runtime::IsLinux());
    EXPECT_FALSE(Runtime::IsStandalone());
    engine::App::ResetForTests();
}

TEST(RuntimeDirectories, AppendDirectoryDropsForbiddenCharacters) {
    struct Case {
        // Separators inside the directory name are dropped, not treated as levels: "My/Game"
        // becomes "MyGame". A name with nothing left, such as "///", returns the path without a
        // trailing slash. The case with a null character gives its length of 5, since the string
        // would otherwise end after "Ga".
        std::string path, dir, expected;
    } cases[] = {
        {"/home/a", "Game", "/home/a/Game"},
        {"/home/a", "My/Game", "/home/a/MyGame"},
        {"/home/a", "///", "/home/a"},
        {"/home/a", "", "/home/a"},
        {"/home/a", std::string("Ga\0me", 5), "/home/a/Game"},
    };
    for (const Case& c : cases) EXPECT_EQ(Runtime::AppendDirectory(c.path, c.dir), c.expected) << c.dir;
}

TEST(RuntimeDirectories, LinuxSaveDirectoryFallsBackToHomeWhenXdgDataHomeIsEmpty) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                         ("runtime-dirs-test-" + std::to_string(getpid()));
    const char* oldHome = std::getenv("HOME");
    // The text is copied because a later setenv may invalidate the pointer getenv returned. After
    // that, the pointer serves only to tell an unset variable from an empty one.
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    // The variable is set but empty, and must be treated as if it were not set at all.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("XDG_CONFIG_HOME", "", 1);
    engine::App::SetCompanyName("Some/Company");
    engine::App::SetProductName("Kick Test");

    const std::string expected = (home / ".local" / "share" / "Kick Test").string();
    EXPECT_EQ(Runtime::GetSaveDirectory(), expected);
    // Asking for the save directory also creates it, with its missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // The company appears in this path and loses its slash, "Some/Company" becoming "SomeCompany".
    // The save directory above uses the product name alone.
    EXPECT_EQ(Runtime::GetConfigDirectory(true), (home / ".config" / "SomeCompany" / "Kick Test").string());
    EXPECT_EQ(Runtime::GetLinuxLogDirectory(false), "/var/log/Kick Test");

    engine::App::SetPlatform(engine::AppPlatform::Headless);
    EXPECT_EQ(Runtime::GetSaveDirectory(), engine::App::PersistentDataPath().string());

    engine::App::ResetForTests();
    std::filesystem::remove_all(home);
    setenv("HOME", savedHome.c_str(), 1);
    // A null pointer means the variable was not set before. It is then removed, because an empty
    // value would not restore the old state.
    if (oldData)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
