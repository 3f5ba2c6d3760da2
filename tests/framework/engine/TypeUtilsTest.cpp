/*
 * Checks lookup of engine types by registered name and the collection that groups instances by
 * their type. Lookup is judged by its search counter, which shows whether an answer came from the
 * cache. The collection is exercised with plain polymorphic structs held by pointer and with
 * components held by handle. Instances are filed under their dynamic type, and a query gathers one
 * type's list, with or without those of derived types.
 */
#include "framework/engine/TypeUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/EngineTypes.h"
#include "framework/engine/TypeInstanceCollection.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace typeutils_test {

// The registered name has nothing to do with the C++ namespace, so a lookup can only succeed
// through the string given here.
class IdleState final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(IdleState, engine::Behaviour, "Game.Enemies.IdleState");
};

// The virtual destructor makes these structs polymorphic, so an object's real type can be found
// through a Sound pointer.
struct Sound {
    virtual ~Sound() = default;
    std::string name;
};
struct Effect : Sound {};
struct Impact final : Effect {};

class Voice : public engine::Behaviour {};
class LoudVoice final : public Voice {};

}  // namespace typeutils_test

namespace {

using namespace typeutils_test;
using Framework::TypeInstanceCollection;
using Framework::TypeReference;
using Framework::TypeUtils;

class TypeUtilsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;  // fresh caches
};

TEST_F(TypeUtilsTest, NamesResolveOnceAndMissesAreSearchedAgain) {
    // Called for its effect, not its result: the type is touched before the counter is read.
    engine::TypeOf<IdleState>();
    const int before = TypeUtils::SearchCount();
    EXPECT_EQ(TypeUtils::GetTypeFromName("Game.Enemies.IdleState"), &engine::TypeOf<IdleState>());
    EXPECT_EQ(TypeUtils::GetTypeFromName("Game.Enemies.IdleState"), &engine::TypeOf<IdleState>());
    // Two hits cost one search, since the first answer is cached. The two misses below cost one
    // each, which gives before + 3: a type registered later can still be found.
    EXPECT_EQ(TypeUtils::SearchCount(), before + 1);
    EXPECT_EQ(TypeUtils::GetTypeFromName("Game.Enemies.Missing"), nullptr);
    EXPECT_EQ(TypeUtils::GetTypeFromName("Game.Enemies.Missing"), nullptr);
    EXPECT_EQ(TypeUtils::SearchCount(), before + 3);
    EXPECT_EQ(TypeUtils::GetTypeFromName("IdleState"), nullptr);  // only the full name
}

TEST_F(TypeUtilsTest, TheFolderNamesItsStoredTypes) {
    Framework::RegisterEngineTypes();
    EXPECT_NE(TypeUtils::GetTypeFromName("Framework.TypeReference"), nullptr);
    EXPECT_NE(TypeUtils::GetTypeFromName("Framework.ScriptableEnum"), nullptr);
}

TEST_F(TypeUtilsTest, ReferenceBuiltFromANamespacedTypeResolvesToIt) {
    const TypeReference ref(&engine::TypeOf<IdleState>());
    EXPECT_EQ(ref.TypeName(), "Game.Enemies.IdleState");
    EXPECT_EQ(ref.Type(), &engine::TypeOf<IdleState>());
    // A null type is refused at construction, whereas a default-built reference is simply empty
    // and resolves to null.
    EXPECT_THROW(TypeReference(nullptr), engine::NullReference);
    EXPECT_EQ(TypeReference().Type(), nullptr);
}

TEST(TypeInstanceCollection, CountsAndFetchesByTypeWithAndWithoutChildTypes) {
    Effect e1, e2;
    Impact i1;
    TypeInstanceCollection<Sound> c;
    // The Impact is added between the two Effects so that grouping shows in the order of the
    // results.
    c.AddRange(std::vector<Sound*>{&e1, &i1, &e2});
    // By default derived types count too: two Effects and one Impact. With false only the exact
    // type counts, so Sound gives 0 although it is the base of them all.
    EXPECT_EQ(c.GetCount<Effect>(), 3);
    EXPECT_EQ(c.GetCount<Effect>(false), 2);
    EXPECT_EQ(c.GetCount<Impact>(), 1);
    EXPECT_EQ(c.GetCount<Impact>(false), 1);
    EXPECT_EQ(c.GetCount<Sound>(false), 0);
    EXPECT_EQ(c.GetCount<Sound>(), 3);
    // Grouped by type, in the order the types were first added, not in the order of the instances.
    EXPECT_EQ(c.GetInstances<Effect>(), (std::vector<Effect*>{&e1, &e2, &i1}));
    EXPECT_EQ(c.GetFirstInstance<Impact>(), &i1);
    EXPECT_EQ(c.GetFirstInstance<Sound>(), &e1);

    std::vector<Sound*> walked;
    for (Sound* s : c) walked.push_back(s);
    EXPECT_EQ(walked, (std::vector<Sound*>{&e1, &e2, &i1}));
    std::vector<Effect*> exact;
    for (Effect* s : c.GetEnumerator<Effect>(false)) exact.push_back(s);
    EXPECT_EQ(exact, (std::vector<Effect*>{&e1, &e2}));
}

TEST(TypeInstanceCollection, RemovalDropsEmptyTypesAndCountsDuplicates) {
    Effect e;
    Impact i;
    TypeInstanceCollection<Sound> c;
    c.Add(&i);
    // The same pointer is stored twice, so it takes two removals to get rid of it and a third
    // returns false.
    c.Add(&i);
    c.Add(&e);
    EXPECT_TRUE(c.Remove(&e));
    EXPECT_FALSE(c.HasAnyInstances<Effect>(false));
    EXPECT_EQ(c.GetFirstInstance<Effect>(false), nullptr);
    // The Impact entries still count as Effects once the exact list is gone.
    EXPECT_TRUE(c.HasAnyInstances<Effect>());
    EXPECT_EQ(c.GetCount<Impact>(), 2);
    // Has a matching type but was never added, so removal must go by identity.
    Effect stranger;
    EXPECT_FALSE(c.Remove(&stranger));
    EXPECT_TRUE(c.Remove(&i));
    EXPECT_TRUE(c.Remove(&i));
    EXPECT_FALSE(c.Remove(&i));
    EXPECT_FALSE(c.HasAnyInstances<Sound>());
    EXPECT_THROW(c.Add(nullptr), engine::NullReference);

    c.Add(&e);
    c.Clear();
    EXPECT_EQ(c.GetCount<Sound>(), 0);
    EXPECT_TRUE(c.GetInstances<Sound>().empty());
    EXPECT_EQ(c.begin(), c.end());
}

TEST(TypeInstanceCollection, AddingANewTypeDuringAWalkFailsTheNextStep) {
    Effect e1, e2;
    Impact i;
    TypeInstanceCollection<Sound> c;
    c.Add(&e1);
    c.Add(&e2);
    auto walk = c.GetEnumerator<Sound>();
    auto it = walk.begin();
    // Lengthens the Effect list, which already exists, and the walk goes on to e2.
    c.Add(&e1);  // an existing type's list: fine
    ++it;
    c.Add(&i);  // a new type
    // The change is noticed at the next step, even though the Effect list still has a third entry
    // to give.
    EXPECT_THROW(++it, engine::InvalidOperation);
}

TEST_F(TypeUtilsTest, CollectionOfComponentsHoldsHandles) {
    engine::SceneObject& o = engine::SceneObject::Create("Pool");
    Voice& quiet = o.Add<Voice>();
    LoudVoice& loud = o.Add<LoudVoice>();
    TypeInstanceCollection<Voice> c;
    c.Add(engine::Ref<Voice>(&quiet));
    // Wrapped as a handle to the base, yet filed under LoudVoice, so the exact count of Voice is
    // 1.
    c.Add(engine::Ref<Voice>(&loud));
    EXPECT_EQ(c.GetCount<Voice>(false), 1);
    EXPECT_EQ(c.GetFirstInstance<LoudVoice>(), engine::Ref<LoudVoice>(&loud));
    EXPECT_TRUE(c.Remove(engine::Ref<Voice>(&loud)));
    EXPECT_EQ(c.GetCount<Voice>(), 1);
}

}  // namespace
