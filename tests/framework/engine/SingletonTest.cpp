/*
 * Checks the singleton bases: scene behaviours that claim a shared slot, ones that create
 * themselves or clone a template, data assets and settings found in the store, and a plain object
 * made on first use. Small test types stand in for each kind, and their registered names matter
 * because object titles, file names and log texts are derived from them. The behaviour tests
 * follow the slot as it is filled, defended against duplicates and emptied by destruction or a
 * scene load. Destruction is checked after running a frame.
 */
#include "framework/engine/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace singleton_test {

class Manager final : public Framework::SingletonBehaviour<Manager> {
    ENGINE_TYPE_NO_MEMBERS(Manager, engine::Behaviour, "SingletonTest.Manager");

public:
    // Lets a test leave the slot alone, as a subclass that forgets the base hook would.
    inline static bool skipBase = false;

protected:
    // The base hook is what claims the slot, so with skipBase set the component exists but the
    // slot stays empty.
    void OnCreate() override {
        if (!skipBase) SingletonBehaviour::OnCreate();
    }
};

// The registered name differs from the class name, and the title of the created object is built
// from the registered one.
class AutoPool final : public Framework::AutoSingletonBehaviour<AutoPool> {
    ENGINE_TYPE_NO_MEMBERS(AutoPool, engine::Behaviour, "SoundSystem.RuntimePool");
};

class TemplatedThing final : public Framework::AutoSingletonTemplate<TemplatedThing> {
    ENGINE_TYPE(TemplatedThing, engine::Behaviour, "SingletonTest.TemplatedThing");

public:
    int32_t value = 0;
};
ENGINE_DESCRIBE(TemplatedThing) { ENGINE_FIELD(value); }

class Catalogue final : public Framework::DataAssetSingleton<Catalogue> {
    ENGINE_TYPE(Catalogue, engine::DataAsset, "SingletonTest.Catalogue");

public:
    // Each stored file sets a different number, which tells a test which asset was loaded.
    int32_t levels = 0;
};
ENGINE_DESCRIBE(Catalogue) { ENGINE_FIELD(levels); }

// The category and the asset path come from the class name: the Settings suffix is dropped and the
// remaining words are spaced, giving "Sound Manager".
class SoundManagerSettings final : public Framework::ProjectSettingsObject<SoundManagerSettings> {
    ENGINE_TYPE(SoundManagerSettings, engine::DataAsset, "SingletonTest.SoundManagerSettings");

public:
    float volume = 1.0f;
};
ENGINE_DESCRIBE(SoundManagerSettings) { ENGINE_FIELD(volume); }

struct Counter : Framework::Singleton<Counter> {
    int count = 0;
};

}  // namespace singleton_test

namespace {

using namespace singleton_test;
using engine::Ref;
using engine::SceneObject;

class SingletonTest : public ::testing::Test {
protected:
    // The flag is static, so if it stayed set, later tests in the same process would find their
    // managers not claiming the slot.
    void TearDown() override { Manager::skipBase = false; }
    engine::testing::Harness h;
};

TEST_F(SingletonTest, FirstBehaviourKeepsTheSlotAndADuplicateLosesItsWholeObject) {
    SceneObject& first = SceneObject::Create("First");
    Manager& a = first.Add<Manager>();
    SceneObject& second = SceneObject::Create("Second");
    SceneObject& child = SceneObject::Create("Child");
    child.GetTransform().SetParent(&second.GetTransform(), engine::KeepWorld::No);
    second.Add<Manager>();
    // These references are taken before the frame so that the test can tell afterwards whether the
    // objects are gone. The child has no Manager of its own and is there to show that the whole
    // tree goes.
    Ref<SceneObject> secondRef(&second), childRef(&child);

    EXPECT_EQ(Manager::Instance(), Ref<Manager>(&a));
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Manager::Instance(), Ref<Manager>(&a));

    engine::Destroy(Ref<engine::Object>(&first));
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(Manager::HasInstance());
    // This kind does not create itself: once its holder is destroyed, both Instance and
    // FindInstance come back empty.
    EXPECT_FALSE(Manager::Instance());
    EXPECT_FALSE(Manager::FindInstance());
}

TEST_F(SingletonTest, FindInstanceFillsAnEmptySlotWithTheFirstActiveOne) {
    // Has to be set before the components are added, or the visible one would claim the slot
    // itself and leave nothing to search for.
    Manager::skipBase = true;
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    // Made first but on an inactive object, so the search has to pass over it.
    hidden.Add<Manager>();
    Manager& shown = SceneObject::Create("Shown").Add<Manager>();
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::FindInstance(), Ref<Manager>(&shown));
    // FindInstance stores what it finds, so the slot is now filled without another search.
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(SingletonTest, ASceneLoadEmptiesTheSlot) {
    engine::TypeOf<Manager>();  // scene data names it
    engine::Assets::AddFile("Scenes/A.scene",
                            R"({"objects":[{"name":"Managers","components":[{"type":"SingletonTest.Manager"}]}]})");
    engine::Assets::AddFile("Scenes/B.scene", R"({"objects":[]})");
    engine::SceneManager::SetBuildList({{"A", "Scenes/A.scene"}, {"B", "Scenes/B.scene"}});
    ASSERT_TRUE(engine::SceneManager::Load("A"));
    EXPECT_TRUE(Manager::HasInstance());
    ASSERT_TRUE(engine::SceneManager::Load("B"));
    EXPECT_FALSE(Manager::HasInstance());
    // Loading the first scene again shows that an emptied slot can be claimed by a new manager.
    ASSERT_TRUE(engine::SceneManager::Load("A"));
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(SingletonTest, AutoSingletonIsMadeOnceOnATitledObjectAndRemadeAfterItGoes) {
    // HasInstance only looks; it is the Instance call below that creates the object.
    EXPECT_FALSE(AutoPool::HasInstance());
    Ref<AutoPool> pool = AutoPool::Instance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(AutoPool::Instance(), pool);
    // Words are split at capitals and the dot is dropped without a space in its place, so
    // SoundSystem.RuntimePool becomes "Sound SystemRuntime Pool".
    EXPECT_EQ(pool->Owner().Name(), "Sound SystemRuntime Pool");
    EXPECT_EQ(engine::FindAll<AutoPool>().size(), 1u);

    // A second one made by hand goes at once, with its object.
    SceneObject& extra = SceneObject::Create("Extra");
    extra.Add<AutoPool>();
    Ref<SceneObject> extraRef(&extra);
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(AutoPool::Instance(), pool);

    // Destroying the component alone takes its object along.
    Ref<SceneObject> owner(&pool->Owner());
    engine::Destroy(Ref<engine::Object>(pool));
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(owner);
    EXPECT_FALSE(AutoPool::HasInstance());
    Ref<AutoPool> fresh = AutoPool::Instance();
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, pool);
}

TEST_F(SingletonTest, AutoSingletonTemplateClonesTheStoredTemplate) {
    engine::testing::ScopedLogCapture log;
    // No template is stored yet, so the slot stays empty and the failure is logged.
    EXPECT_FALSE(TemplatedThing::Instance());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Could not load AutoSingletonTemplate: SingletonTest.TemplatedThing - Make sure "
                                       "it exists in the Resources directory."});

    // The file is found by the spaced short name of the type. The object inside is called Thing,
    // so the name checked below shows that the clone is renamed.
    engine::Assets::AddFile("Templated Thing.template",
                            R"({"objects":[{"id":1,"name":"Thing","components":[)"
                            R"({"type":"SingletonTest.TemplatedThing","fields":{"value":7}}]}]})");
    // Drops the error from the failed attempt, so the later check for no errors covers the
    // successful one alone.
    log.Clear();
    Ref<TemplatedThing> thing = TemplatedThing::Instance();
    ASSERT_TRUE(thing);
    // The field defaults to 0, so 7 can only have come from the template.
    EXPECT_EQ(thing->value, 7);
    EXPECT_EQ(thing->Owner().Name(), "SingletonTest.TemplatedThing");
    EXPECT_EQ(TemplatedThing::Instance(), thing);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());

    // A duplicate says so before it goes.
    SceneObject::Create("Extra").Add<TemplatedThing>();
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Destroying additional SingletonBehaviour: SingletonTest.TemplatedThing"});
}

TEST_F(SingletonTest, AutoSingletonTemplateWithoutTheComponentLeavesTheCloneAndTheSlotEmpty) {
    engine::Assets::AddFile("Templated Thing.template", R"({"objects":[{"id":1,"name":"Bare"}]})");
    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(TemplatedThing::Instance());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "Could not load AutoSingletonTemplate: SingletonTest.TemplatedThing - Template does not have the component."});
    // The clone is made before the component is looked for, so it stays in the scene, still under
    // its own name.
    EXPECT_NE(engine::FindActiveByName("Bare"), nullptr);
}

TEST_F(SingletonTest, DataAssetSingletonLoadsByShortNameThenFirstOfTypeAndRetriesAfterAFailure) {
    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(Catalogue::Instance());
    EXPECT_FALSE(Catalogue::Instance());
    // Two failed calls give two messages: a failure is not remembered, and each call searches
    // again. That is also why the files added below are picked up.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>(2, "Could not load DataAssetSingleton: SingletonTest.Catalogue - Make sure it "
                                          "exists in a Resources directory."));

    engine::Assets::AddFile("Data/Other.asset", R"({"type":"SingletonTest.Catalogue","fields":{"levels":3}})");
    engine::Assets::AddFile("Catalogue.asset", R"({"type":"SingletonTest.Catalogue","fields":{"levels":12}})");
    ASSERT_TRUE(Catalogue::Instance());
    // Both files have the right type; the one whose name matches the short type name is used,
    // hence 12 and not 3.
    EXPECT_EQ(Catalogue::Instance()->levels, 12);
    EXPECT_TRUE(Catalogue::HasInstance());
}

TEST_F(SingletonTest, DataAssetSingletonFallsBackToTheFirstStoredAsset) {
    engine::Assets::AddFile("Data/B.asset", R"({"type":"SingletonTest.Catalogue","fields":{"levels":2}})");
    // Added second but first by path, so its 1 is the expected result. Neither file has the short
    // type name, which forces the fallback.
    engine::Assets::AddFile("Data/A.asset", R"({"type":"SingletonTest.Catalogue","fields":{"levels":1}})");
    ASSERT_TRUE(Catalogue::Instance());
    EXPECT_EQ(Catalogue::Instance()->levels, 1);
}

TEST_F(SingletonTest, ProjectSettingsComeFromTheCategoryPath) {
    EXPECT_EQ(SoundManagerSettings::CATEGORY_NAME(), "Sound Manager");
    EXPECT_EQ(SoundManagerSettings::ASSET_PATH(), "Assets/Resources/Sound Manager Settings.asset");

    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(SoundManagerSettings::Instance());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Settings asset for SoundManagerSettings not found at: Assets/Resources/Sound "
                                       "Manager Settings.asset"});
    log.Clear();
    // Stored at exactly the path named in the error, after which the next call succeeds.
    engine::Assets::AddFile("Assets/Resources/Sound Manager Settings.asset",
                            R"({"type":"SingletonTest.SoundManagerSettings","fields":{"volume":0.5}})");
    ASSERT_TRUE(SoundManagerSettings::Instance());
    EXPECT_EQ(SoundManagerSettings::Instance()->volume, 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PlainSingleton, MadeOnceOnFirstUse) {
    // True only while nothing else in the process has used Counter, since the instance does not
    // depend on a harness. Any other test that uses it would have to run later.
    EXPECT_FALSE(Counter::HasInstance());
    Counter::Instance().count = 4;
    EXPECT_TRUE(Counter::HasInstance());
    // Instance returns a reference to one shared object, so the 4 written through the first call
    // is seen by the next.
    EXPECT_EQ(Counter::Instance().count, 4);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}

}  // namespace
