/*
 * Runs scene loading from end to end on scene files added in memory: the build list, startup,
 * single, additive and asynchronous loads, templates with data assets, and method calls by name.
 * Test components and signal handlers append to one event list, so the order of hooks and
 * notifications can be compared as a whole. The fixture adds the files and the build list before a
 * test calls Start, because scenes are found by their name in that list. Loads and routines that
 * span frames are advanced by stepping the harness.
 */
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace scenemanager_test {

using namespace engine;

// Separate from the list of the same name in scenetest, so the two sets of tests do not mix their
// lines.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public Behaviour {
    ENGINE_TYPE(Probe, Behaviour, "Test.Probe");

public:
    std::string label;
    int32_t received = 0;
    std::string text;
    void Ping() { Events().push_back("ping " + label); }
    // Adds instead of assigning, so a message delivered twice would show as 84 instead of 42.
    void Add(int32_t n) { received += n; }
    void Say(std::string s) { text = std::move(s); }
    // When called by name, the returned routine is started: the first line is written during the
    // send, the second one in the next frame.
    Routine Later() {
        Events().push_back("later starts " + label);
        co_yield NextFrame{};
        Events().push_back("later ends");
    }

protected:
    // In a component loaded from a scene the label is already set here, as "create title a" shows,
    // so fields are read before this hook runs.
    void OnCreate() override { Events().push_back("create " + label); }
    void OnDestroyed() override { Events().push_back("destroy " + label); }
    void OnFirstFrame() override { Events().push_back("first " + label); }
};

// Has a Ping like Probe but no shared base for it, so a message by name has to find the method on
// two unrelated classes.
class Manager : public Behaviour {
    ENGINE_TYPE(Manager, Behaviour, "Test.Manager");

public:
    std::string label;
    void Ping() { Events().push_back("manager ping"); }

protected:
    void OnCreate() override { Events().push_back("create manager " + label); }
};
// Puts its create hook ahead of the Probes, although SceneWith writes the manager as the last
// object.
ENGINE_EXECUTION_ORDER(Manager, -100);

class Tuning : public DataAsset {
    ENGINE_TYPE(Tuning, DataAsset, "Test.Tuning");

public:
    // The default of one copy is replaced when an asset file gives a value, such as the 3 in the
    // yard test.
    int32_t copies = 1;
};

class Spawner : public Behaviour {
    ENGINE_TYPE(Spawner, Behaviour, "Test.Spawner");

public:
    Ref<Template> crate;
    Ref<Tuning> tuning;
    std::vector<Ref<SceneObject>> made;

protected:
    // Uses both references unchecked, so the asset and the template have to be resolved before
    // this hook. With 3 copies the crates get x = 0, 1 and 2 under this object, and their own
    // create hooks run inside this one.
    void OnCreate() override {
        for (int32_t i = 0; i < tuning->copies; ++i)
            made.push_back(crate->Instantiate({static_cast<float>(i), 0, 0}, Quat::Identity(), &GetTransform()));
    }
};

ENGINE_DESCRIBE(Tuning) { ENGINE_FIELD(copies); }
// The list made is left out: it is filled at run time and not read from the scene text.
ENGINE_DESCRIBE(Spawner) {
    ENGINE_FIELD(crate);
    ENGINE_FIELD(tuning);
}

// Names what text can reach: label can be set from a scene file and the methods can be called by
// name.
ENGINE_DESCRIBE(Probe) {
    ENGINE_FIELD(label);
    ENGINE_METHOD(Ping);
    ENGINE_METHOD(Add);
    ENGINE_METHOD(Say);
    ENGINE_METHOD(Later);
}
ENGINE_DESCRIBE(Manager) {
    ENGINE_FIELD(label);
    ENGINE_METHOD(Ping);
}

// Builds scene text with one root per label, each holding a Probe with that label, and optionally
// a manager object at the end. Labels are inserted as they are, so they must not contain quotes or
// backslashes.
std::string SceneWith(const std::vector<std::string>& labels, const std::string& manager = "") {
    std::string text = R"({"objects":[)";
    int id = 1;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i) text += ",";
        // The short name "Probe" is enough here, although the type is registered as "Test.Probe".
        text += R"({"id":)" + std::to_string(id++) + R"(,"name":")" + labels[i] + R"(","components":[{"type":"Probe","fields":{"label":")" +
                labels[i] + R"("}}]})";
    }
    if (!manager.empty()) {
        // The comma depends on the labels: without any, the manager is the first element and a
        // leading comma would break the JSON.
        text += std::string(labels.empty() ? "" : ",") + R"({"name":"Manager","components":[{"type":"Manager","fields":{"label":")" +
                manager + R"("}}]})";
    }
    return text + "]}";
}

}  // namespace scenemanager_test

namespace {

using namespace engine;
using scenemanager_test::Events;
using scenemanager_test::Probe;
using scenemanager_test::SceneWith;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        Assets::AddFile("Scenes/Title.scene", SceneWith({"title a", "title b"}, "title"));
        Assets::AddFile("Scenes/Level.scene", SceneWith({"level a"}, "level"));
        Assets::AddFile("Scenes/Overlay.scene", SceneWith({"overlay"}));
        // List order gives the build index, so "HUD" has index 2. The last entry names a path for
        // which no file is added, for the test of a scene that loads empty.
        ASSERT_TRUE(SceneManager::LoadBuildList(R"({"scenes":[
            {"name":"Title Screen","path":"Scenes/Title.scene"},
            {"name":"Melee Level","path":"Scenes/Level.scene"},
            {"name":"HUD","path":"Scenes/Overlay.scene"},
            {"name":"health","path":"Scenes/Missing.scene"}]})"));
        loaded = SceneManager::SceneLoaded().Connect([](Scene s, LoadMode m) {
            Events().push_back("loaded " + s.Name() + (m == LoadMode::Single ? " single" : " additive"));
        });
        // The name of the scene left behind can be empty, because a single load has already
        // unloaded it by then.
        changed = SceneManager::ActiveSceneChanged().Connect(
            [](Scene from, Scene to) { Events().push_back("active " + from.Name() + " -> " + to.Name()); });
        unloaded = SceneManager::SceneUnloaded().Connect([](Scene) { Events().push_back("unloaded"); });
    }
    // Declared before the connections and so destroyed after them: the handlers are gone before
    // the harness is torn down.
    engine::testing::Harness h;
    ScopedConnection loaded, changed, unloaded;
};

std::vector<std::string> RootNames(Scene s) {
    std::vector<std::string> out;
    for (SceneObject* o : s.RootObjects()) out.push_back(o->Name());
    return out;
}

TEST_F(SceneManagerTest, BuildListNamesOnly) {
    engine::testing::ScopedLogCapture log;
    // Only the exact listed name counts: neither another letter case nor the path of a listed
    // scene will do.
    EXPECT_TRUE(SceneManager::CanLoad("Melee Level"));
    EXPECT_FALSE(SceneManager::CanLoad("melee level"));
    EXPECT_FALSE(SceneManager::CanLoad("Scenes/Level.scene"));
    EXPECT_EQ(SceneManager::BuildIndexOf("HUD"), 2);
    const size_t before = SceneManager::LoadedCount();
    // Both ways of loading refuse with one error line each, which makes the count 2, and touch no
    // scene.
    EXPECT_FALSE(SceneManager::Load("../Scenes/Level"));
    EXPECT_FALSE(SceneManager::LoadAsync("Scenes/Level.scene"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(SceneManager::LoadedCount(), before);
    EXPECT_TRUE(Events().empty());

    // In turn: empty text, no scene list, an entry without a path, and a name used twice.
    for (const char* bad : {"", "{}", R"({"scenes":[{"name":"A"}]})", R"({"scenes":[{"name":"A","path":"a"},{"name":"A","path":"b"}]})"})
        EXPECT_FALSE(SceneManager::LoadBuildList(bad)) << bad;
    EXPECT_TRUE(SceneManager::CanLoad("HUD"));  // a bad list leaves the old one
}

TEST_F(SceneManagerTest, StartRunsTheHooksAroundTheFirstScene) {
    // There is one hook in each phase, so both orders must give the same events. The reset and the
    // repeated SetUp give the second pass a fresh engine, file set and build list.
    for (StartupOrder order : {StartupOrder::Registration, StartupOrder::Reversed}) {
        engine::testing::ResetAll();
        SetUp();
        std::vector<int> tokens;
        tokens.push_back(Startup::Register(StartupPhase::BeforeFirstScene, "before", [] {
            // At this point the first scene is already active and counts as loaded, but has no
            // objects yet, hence "loaded 0".
            Scene s = SceneManager::ActiveScene();
            Events().push_back("before in " + s.Name() + (s.IsLoaded() ? " loaded " : " ") +
                               std::to_string(s.RootCount()));
            auto& pump = SceneObject::Create("Pump");
            // Being persistent, the pump is not among the roots of the first scene: "after 3"
            // counts title a, title b and the manager.
            MarkPersistent(pump);
        }));
        tokens.push_back(Startup::Register(StartupPhase::AfterFirstScene, "after", [] {
            Events().push_back("after " + std::to_string(SceneManager::ActiveScene().RootCount()));
        }));
        // With no scene given, the first entry of the build list is used, as the build index 0
        // below confirms.
        ASSERT_TRUE(SceneManager::Start(std::nullopt, order));
        EXPECT_EQ(Events(), (std::vector<std::string>{"before in Title Screen loaded 0", "create manager title",
                                                      "create title a", "create title b",
                                                      "loaded Title Screen single", "after 3"}));
        ASSERT_EQ(SceneManager::LoadedCount(), 1u);
        EXPECT_EQ(SceneManager::LoadedAt(0), SceneManager::ActiveScene());
        EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 0);
        EXPECT_EQ(RootNames(Scenes::Persistent()), std::vector<std::string>{"Pump"});
        // Otherwise these hooks would run again in the second pass and in later tests.
        for (int t : tokens) Startup::Unregister(t);
    }
}

TEST_F(SceneManagerTest, SingleLoadDestroysTheOldSceneBeforeCreatingTheNew) {
    ASSERT_TRUE(SceneManager::Start());
    MarkPersistent(SceneObject::Create("Survivor"));
    Events().clear();
    ASSERT_TRUE(SceneManager::Load("Melee Level"));
    // The old objects are gone before the first new one is created. The empty name before the
    // arrow is the old scene, already unloaded, and the title manager leaves no line because it
    // has no destroy hook.
    EXPECT_EQ(Events(), (std::vector<std::string>{"destroy title a", "destroy title b", "unloaded",
                                                  "create manager level", "create level a",
                                                  "active  -> Melee Level", "loaded Melee Level single"}));
    ASSERT_EQ(SceneManager::LoadedCount(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Melee Level");
    // Roots keep the order of the file; the execution order that let the manager be created first
    // does not move it.
    EXPECT_EQ(RootNames(SceneManager::ActiveScene()), (std::vector<std::string>{"level a", "Manager"}));
    EXPECT_NE(FindActiveByName("Survivor"), nullptr);

    // Additive: the active scene stays.
    Events().clear();
    ASSERT_TRUE(SceneManager::Load("HUD", LoadMode::Additive));
    EXPECT_EQ(Events(), (std::vector<std::string>{"create overlay", "loaded HUD additive"}));
    ASSERT_EQ(SceneManager::LoadedCount(), 2u);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Melee Level");
    EXPECT_EQ(RootNames(SceneManager::FindLoaded("HUD")), std::vector<std::string>{"overlay"});
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::FindLoaded("HUD")));
    EXPECT_FALSE(SceneManager::SetActiveScene(Scenes::Persistent()));

    // A scene whose file is missing loads empty, with an error line.
    engine::testing::ScopedLogCapture log;
    // The default mode is single, so this replaces both loaded scenes, and the call succeeds even
    // without the file.
    ASSERT_TRUE(SceneManager::Load("health"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(SceneManager::LoadedCount(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(SceneManagerTest, LoadsAskedForInsideAFrameRunAtItsSceneLoadPhase) {
    ASSERT_TRUE(SceneManager::Start());
    Events().clear();
    ScopedSlot asker(FrameSlot::Gui, [] {
        static bool once = false;
        if (!once) {
            once = true;
            // Inside a frame the load is only queued: the call returns first, so "asked" is
            // written before anything of the old scene is destroyed.
            SceneManager::Load("Melee Level");
            Events().push_back("asked");
        }
    });
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(Events().front(), "first title a");
    // Index 2 follows the first-frame lines of title a and title b.
    EXPECT_EQ(Events()[2], "asked");
    EXPECT_EQ(Events().back(), "loaded Melee Level single");
    Events().clear();
    h.Frame({.unscaled = 0.125});
    // The new scene came in after the first-frame hooks of the previous frame, so its object gets
    // that hook now.
    EXPECT_EQ(Events(), (std::vector<std::string>{"first level a"}));
}

TEST_F(SceneManagerTest, AsyncProgressThenActivationAndOvertakenLoads) {
    ASSERT_TRUE(SceneManager::Start());
    // Reading takes three frames and covers progress up to 0.9, so each frame adds 0.3. The last
    // tenth is the activation in a fourth frame.
    SceneManager::SetReadingFrames(3);
    Events().clear();
    Ref<SceneLoadOp> op = SceneManager::LoadAsync("Melee Level");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        h.Frame({.unscaled = 0.125});
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    // Even at 0.9 the old scene is still the active one; nothing has been swapped yet.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Title Screen");
    Events().clear();
    h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->LoadedScene().Name(), "Melee Level");
    EXPECT_EQ(Events().back(), "loaded Melee Level single");
    // The last three lines are the creation, the change of active scene and the loaded signal.
    EXPECT_EQ(Events()[Events().size() - 3], "create level a");

    // A later single load makes the pending operation absent.
    Ref<SceneLoadOp> first = SceneManager::LoadAsync("HUD", LoadMode::Additive);
    h.Frame({.unscaled = 0.125});
    // A single load would replace whatever the pending additive load brings in, so that operation
    // is dropped and its reference turns empty.
    Ref<SceneLoadOp> second = SceneManager::LoadAsync("Title Screen");
    EXPECT_FALSE(first);
    EXPECT_TRUE(op);  // a finished one stays
    // Three reading frames and one for the activation.
    for (int i = 0; i < 4; ++i) h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(SceneManager::LoadedCount(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Title Screen");
}

TEST_F(SceneManagerTest, ASceneWithTemplatesAndDataAssetsStartsTheGame) {
    Assets::AddFile("Data/Tuning.asset", R"({"type":"Test.Tuning","fields":{"copies":3}})");
    Assets::AddFile("Props/Crate.template", R"({"objects":[{"id":1,"name":"Crate","components":[
        {"type":"Probe","fields":{"label":"crate"}}]}]})");
    // References to assets leave out the extension: "Props/Crate" finds the file
    // "Props/Crate.template".
    Assets::AddFile("Scenes/Yard.scene", R"({"objects":[{"id":1,"name":"Yard","components":[
        {"type":"Test.Spawner","fields":{"crate":{"$asset":"Props/Crate"},"tuning":{"$asset":"Data/Tuning"}}}]}]})");
    // Yard comes first because Start takes the first entry.
    SceneManager::SetBuildList({{"Yard", "Scenes/Yard.scene"}, {"Title Screen", "Scenes/Title.scene"}});
    engine::testing::ScopedLogCapture log;
    ASSERT_TRUE(SceneManager::Start());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    SceneObject* yard = FindActiveByName("Yard");
    ASSERT_NE(yard, nullptr);
    auto* spawner = yard->Get<scenemanager_test::Spawner>();
    ASSERT_EQ(spawner->made.size(), 3u);
    EXPECT_EQ(yard->GetTransform().ChildCount(), 3u);
    EXPECT_EQ(spawner->made[2]->GetTransform().Position(), Vec3(2, 0, 0));
    // All crates are created inside the spawner's own create hook, so they come before the loaded
    // signal.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create crate", "create crate", "create crate", "loaded Yard single"}));
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(Events().back(), "first crate");
}

TEST_F(SceneManagerTest, MessagesByName) {
    ASSERT_TRUE(SceneManager::Start());
    SceneObject& ctrl = SceneObject::Create("Ctrl");
    Probe& p = ctrl.Add<Probe>();
    p.label = "ctrl";
    ctrl.Add<scenemanager_test::Manager>();
    Events().clear();

    EXPECT_TRUE(SendToObjectByName("Ctrl", "Ping"));
    // Both components get the message, in the order they were added; the manager's execution order
    // of -100 plays no part.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ping ctrl", "manager ping"}));
    EXPECT_TRUE(SendToObjectByName("Ctrl", "Add", Value(int32_t{42})));
    EXPECT_EQ(p.received, 42);
    EXPECT_TRUE(SendByName(ctrl, "Say", Value("budan")));
    EXPECT_EQ(p.text, "budan");

    engine::testing::ScopedLogCapture log;
    // The result tells that a method was found, not that it succeeded: the float is not converted
    // to an integer, and the exception ends in the log.
    EXPECT_TRUE(SendByName(ctrl, "Add", Value(1.5f)));  // wrong kind: logged, nothing added
    EXPECT_EQ(p.received, 42);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_FALSE(SendByName(ctrl, "Add"));  // it needs its argument
    EXPECT_FALSE(SendToObjectByName("Ctrl", "Fly"));
    EXPECT_FALSE(SendToObjectByName("Nobody", "Ping"));
    // One warning each for the missing argument, the unknown method and the unknown object.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

    Events().clear();
    EXPECT_TRUE(SendByName(ctrl, "Later"));
    EXPECT_EQ(Events(), std::vector<std::string>{"later starts ctrl"});
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(Events().back(), "later ends");
}

}  // namespace
