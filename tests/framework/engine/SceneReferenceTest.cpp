/*
 * Checks scene references, which hold a scene by name, and the SceneUtils helpers that find
 * cameras, components and ancestors. The reference tests go from plain comparison to a JSON round
 * trip and then to loading and activating scenes through the scene manager. The SceneUtils tests
 * build small object trees by hand and compare results by address, so the order in which objects
 * and components are created matters. Tests that touch scenes or objects build an engine harness
 * first.
 */
#include "framework/engine/SceneReference.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/storage/RecordJson.h"
#include "platform/core/testing.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"

namespace scene_reference_test {

// Adds nothing to its base, so an instance with the same name differs from a SceneReference by
// type alone.
class Special final : public Framework::SceneReference {
public:
    using SceneReference::SceneReference;
};

class Probe : public engine::Behaviour {};

}  // namespace scene_reference_test

namespace {

using engine::SceneObject;
using Framework::SceneReference;
using Framework::SceneUtils;
using scene_reference_test::Probe;

TEST(SceneReference, EqualityAndHash) {
    const SceneReference a("World Map"), b("World Map"), c("Title Screen"), empty;
    const scene_reference_test::Special special("World Map");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a != c);
    EXPECT_EQ(empty.GetHashCode(), 0u);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(a.Equals(&special));   // typed: the names
    EXPECT_FALSE(a.EqualsObject(&special));  // as objects: the types differ
    EXPECT_FALSE(a == special);
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(Framework::SceneReferencesEqual(nullptr, nullptr));
    EXPECT_FALSE(Framework::SceneReferencesEqual(&a, nullptr));
    // Three references go in, but a and b are equal and hash alike, so two entries remain.
    std::unordered_set<SceneReference> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SceneReference, RoundTripAndBuildListLoads) {
    engine::testing::Harness h;
    const std::string json = engine::Json::Write(SceneReference("Level 1"));
    EXPECT_EQ(json, R"({"_sceneName":"Level 1"})");
    SceneReference back;
    ASSERT_TRUE(engine::Json::Read(json, back));
    EXPECT_EQ(back.SceneName(), "Level 1");

    engine::SceneManager::SetBuildList({{"Level 1", "Scenes/Level1.scene"}});
    // Being on the build list is not the same as being loaded: this stays false until the scene is
    // created below.
    EXPECT_FALSE(SceneReference("Level 1").IsLoaded());
    EXPECT_FALSE(SceneReference().SetAsActiveScene());
    engine::Scenes::Create("Level 1");
    EXPECT_TRUE(back.IsLoaded());
    EXPECT_TRUE(back.SetAsActiveScene());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Level 1");
    EXPECT_FALSE(SceneReference("../etc/passwd").SetAsActiveScene());

    // Names outside the build list load nothing and say so.
    engine::testing::ScopedLogCapture log;
    SceneReference("../etc/passwd").Load();
    EXPECT_FALSE(SceneReference("Level 2").LoadAsync());
    // One error comes from Load and one from LoadAsync. The capture starts after the
    // SetAsActiveScene calls, so nothing they log could count here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Level 1");
}

TEST(SceneUtils, MainCameraFollowsTheEngine) {
    engine::testing::Harness h;
    EXPECT_EQ(SceneUtils::MainCamera(), nullptr);
    engine::Camera& first = SceneObject::Create("First").Add<engine::Camera>();
    first.SetMainFlag(true);
    EXPECT_EQ(SceneUtils::MainCamera(), &first);
    engine::Camera& second = SceneObject::Create("Second").Add<engine::Camera>();
    second.SetMainFlag(true);
    // Both cameras carry the main flag now, so disabling the first is what leaves the second as
    // the one enabled candidate.
    first.SetEnabled(false);
    EXPECT_EQ(SceneUtils::MainCamera(), &second);
}

TEST(SceneUtils, SearchesCoverTheLoadedScenesOnly) {
    engine::testing::Harness h;
    SceneObject& active = SceneObject::Create("Active");
    Probe& p1 = active.Add<Probe>();
    // Two probes on one object: the component search must list both, while the object search must
    // list their owner once.
    Probe& p2 = active.Add<Probe>();
    SceneObject& sleeping = SceneObject::Create("Sleeping");
    Probe& p3 = sleeping.Add<Probe>();
    sleeping.SetActive(false);
    SceneObject& kept = SceneObject::Create("Kept");
    Probe& p4 = kept.Add<Probe>();
    engine::MarkPersistent(kept);

    EXPECT_EQ(SceneUtils::FindObjectsOfType<Probe>(false), (std::vector<Probe*>{&p1, &p2}));
    // Passing true adds inactive objects, which brings in p3. The persistent p4 stays out either
    // way.
    EXPECT_EQ(SceneUtils::FindObjectsOfType<Probe>(true), (std::vector<Probe*>{&p1, &p2, &p3}));
    EXPECT_EQ(SceneUtils::FindSceneObjectsWithType<Probe>(true), (std::vector<SceneObject*>{&active, &sleeping}));
    EXPECT_EQ(SceneUtils::FindObjectOfType<Probe>(true), &p1);
    // With Sleeping already inactive, no active probe is left in the loaded scene, so the next
    // search has to look beyond it.
    active.SetActive(false);
    EXPECT_EQ(SceneUtils::FindObjectOfType<Probe>(false), &p4);  // the global find reaches the persistent scene
}

TEST(SceneUtils, AncestorQueries) {
    engine::testing::Harness h;
    engine::Transform& root = SceneObject::Create("Root").GetTransform();
    engine::Transform& a = SceneObject::Create("A").GetTransform();
    engine::Transform& b = SceneObject::Create("B").GetTransform();
    engine::Transform& a1 = SceneObject::Create("A1").GetTransform();
    a.SetParent(&root, engine::KeepWorld::No);
    b.SetParent(&root, engine::KeepWorld::No);
    a1.SetParent(&a, engine::KeepWorld::No);
    engine::Transform& stranger = SceneObject::Create("Stranger").GetTransform();

    // Depth counts the parent steps from the second transform up to the first: A1 to A to Root is
    // 2. A transform is at depth 0 from itself, and -1 means the first is not above the second at
    // all.
    EXPECT_EQ(SceneUtils::GetChildDepth(root, a1), 2);
    EXPECT_EQ(SceneUtils::GetChildDepth(root, stranger), -1);
    EXPECT_EQ(SceneUtils::GetChildDepth(a, a), 0);
    EXPECT_FALSE(SceneUtils::IsAncestor(a, a));
    EXPECT_TRUE(SceneUtils::IsAncestor(root, a1));
    engine::Transform* single[] = {&a1};
    engine::Transform* siblings[] = {&a, &b};
    engine::Transform* withChild[] = {&a, &a1};
    EXPECT_EQ(SceneUtils::GetCommonAncestor(single), &a);
    EXPECT_EQ(SceneUtils::GetCommonAncestor(siblings), &root);
    // A is in the list and does not count as its own ancestor, so the answer moves up from A to
    // Root.
    EXPECT_EQ(SceneUtils::GetCommonAncestor(withChild), &root);
    EXPECT_EQ(SceneUtils::GetCommonAncestor({}), nullptr);
    // With no transforms to contradict it, any candidate passes, although the search above finds
    // no ancestor to return for an empty list.
    EXPECT_TRUE(SceneUtils::IsCommonAncestor(root, {}));
}

}  // namespace
