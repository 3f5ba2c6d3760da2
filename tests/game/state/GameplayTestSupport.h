/*
 * Gives the gameplay tests a ready world in which they control what the manager sees. SetUp
 * registers the state types, connects the manager's own slots and fills further slots with lambdas
 * that read the fixture's fields, so a test changes a field and the next call sees it.
 * Achievements and shoes have to be added before MakeManager, because the manager builds its
 * tracked list when it is created. Frames then moves time on.
 */
#pragma once
// A gameplay level built in code: a catalogue whose shoes require achievements, fakes in the
// seams the gameplay manager and the achievements read, and a manager in the test scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/AchievementKinds.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameplayManager.h"
#include "game/state/ShoeType.h"
#include "game/state/StateTypes.h"
#include "platform/assets/Assets.h"
#include "platform/assets/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/AppVersion.h"
#include "platform/storage/testing.h"

namespace gameplay_test {

// What a test kill carries; the seams read it back from the opaque damage and part.
struct FakeDamage {
    // A view and not a copy, so the text must outlive the fake; the tests pass string literals.
    std::string_view type;
};
struct FakePart {
    bool head = false;
};
// The result only carries an address, and no member of it may be used. It works because the slots
// set in SetUp cast it back to the fake before reading anything.
inline const Game::Damage& AsDamage(const FakeDamage& d) { return reinterpret_cast<const Game::Damage&>(d); }
inline Game::IEnemyPart* AsPart(FakePart& p) { return reinterpret_cast<Game::IEnemyPart*>(&p); }

// Writes a field of an achievement kind by its registered name.
template <class Owner, class V>
void SetField(Owner& object, std::string_view name, V value) {
    // The lookup uses the type information of Owner, so a caller names the class that registers
    // the field. The value is then written through a raw pointer with no conversion, so V must be
    // exactly the field's type: an int32_t field needs an int32_t argument.
    const engine::FieldInfo* field = engine::TypeOf<Owner>().FindField(name);
    // A failed assertion leaves only this helper. The test is marked as failed, but its caller
    // carries on.
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->Address(static_cast<void*>(&object))) = value;
}

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The version is global state, so TearDown resets it to keep it out of later tests.
        engine::AppVersion::Set("1.0");
        Game::RegisterStateTypes();
        Game::GameplayManager::ConnectSlots();
        slots->damageTypeName = [](const Game::Damage& d) {
            return reinterpret_cast<const FakeDamage&>(d).type;
        };
        slots->isHeadHit = [](const Game::IEnemyPart* p) { return reinterpret_cast<const FakePart*>(p)->head; };
        // Compares by address. While barrel is null no real component matches, so a test opts in
        // by pointing it at one; the kicked grenade works the same way.
        slots->isExplodingBarrel = [this](const engine::Component* c) { return c == barrel; };
        slots->isKickedGrenade = [this](const engine::Component* c) { return c == kickedGrenade; };
        // The view points into the fixture's string and is valid only until held is changed.
        slots->heldObjectTypeName = [this] { return std::string_view(held); };
        // An empty optional stands for no player at all, which differs from a player whose health
        // is 0.
        slots->playerHealth = [this]() -> std::optional<float> { return health; };
        slots->isTutorialBlockingGameplay = [this] { return tutorialHolds; };
        slots->changeHostState = [this](int32_t code) { hostStates.push_back(code); };
        slots->initializeWorldMaterials = [this] { ++worldMaterialInits; };
        slots->dismissShootingPrompt = [this] { ++promptsDismissed; };
        slots->levelEnemyTotal = [this] { return enemyTotal; };

        auto config = std::make_unique<Game::GameConfig>();
        // The store takes ownership of the config; the typed reference is kept so that tests can
        // add shoes to it.
        configRef = engine::RefCast<Game::GameConfig>(engine::testing::AssetStore::Add("GameConfig", std::move(config)));
    }
    void TearDown() override { engine::AppVersion::Reset(); }

    // A catalogue achievement: a persistent object named `name` carrying kind T.
    template <class T>
    T& MakeAchievement(const std::string& name, int32_t required) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        engine::MarkPersistent(o);
        T& a = o.Add<T>();
        // Names the base class explicitly, because the required value is a field of Achievement
        // and not of the kind T.
        SetField<Game::Achievement>(a, "_requiredValue", required);
        return a;
    }
    engine::Ref<Game::ShoeType> AddShoe(const std::string& name, std::vector<engine::Ref<Game::Achievement>> needs) {
        engine::Ref<Game::ShoeType> shoe = engine::Assets::CreateDataAsset<Game::ShoeType>(name);
        shoe->AchievementsRequiredToUnlock = std::move(needs);
        // The order of these calls matters: the manager tracks achievements in the order of this
        // list.
        configRef->Shoes.push_back(shoe);
        return shoe;
    }
    // The manager starts its work inside Add, so fakes and catalogue entries must be in place
    // before this call. The reference is valid until the manager's object is destroyed.
    Game::GameplayManager& MakeManager() {
        engine::SceneObject& o = engine::SceneObject::Create("Gameplay Manager");
        return o.Add<Game::GameplayManager>();
    }
    // Advances real time without any fixed steps. The default of an eighth of a second is exact in
    // binary, so times added up over frames can be compared exactly.
    void Frames(int n = 1, double seconds = 0.125) { h.Run(n, {.unscaled = seconds, .fixedSteps = 0}); }

    // Declared first and therefore destroyed last: the slots and the preferences are torn down
    // while the harness still exists.
    engine::testing::Harness h;
    engine::testing::ScopedMemoryPreferences prefs;
    Game::ScopedSlots slots;
    engine::Ref<Game::GameConfig> configRef;
    const engine::Component* barrel = nullptr;
    const engine::Component* kickedGrenade = nullptr;
    std::string held;
    std::optional<float> health = 100.0f;
    bool tutorialHolds = false;
    // Codes in the order they were sent, so a test can check both which state was set and how
    // often.
    std::vector<int32_t> hostStates;
    int worldMaterialInits = 0;
    int promptsDismissed = 0;
    int32_t enemyTotal = 0;
};

}  // namespace gameplay_test
