/*
 * Checks the damage value itself: its two amounts, its text, its named types and the question
 * whether it may hurt a given target. Types are looked up by asset name, and the fixture supplies
 * those assets. The refusal test builds enemies with different children and puts the same question
 * to the enemy and to its health, which must agree.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RiotShield.h"
#include "game/enemies/TentacleRig.h"
#include "game/state/GameSlots.h"

namespace player_test {
namespace {

using Game::Damage;
using Game::DamageType;

class DamageTest : public PlayerFixture {};

TEST_F(DamageTest, OneAmountFillsBothAndTheTextNamesAmountsAndType) {
    const Damage single(12.5f, DamageType::Kick());
    EXPECT_EQ(single.PlayerAmount, 12.5f);
    EXPECT_EQ(single.WorldAmount(), 12.5f);
    // The first amount is for the player and the second for the world; the text prints them in
    // that order and drops needless zeros.
    const Damage split(80.0f, 100.0f, DamageType::Explosion());
    EXPECT_EQ(split.WorldAmount(), 100.0f);
    EXPECT_EQ(split.ToString(), "80/100 Explosion Damage");
    EXPECT_EQ(Damage(0.25f, DamageType::DivineWill()).ToString(), "0.25/0.25 Divine Will Damage");
    // The game state learns kill types through its slot.
    Damage::ConnectSlots();
    // Works after ConnectSlots has filled the slot; the game state then gets "Explosion" without
    // knowing the damage classes.
    EXPECT_EQ(Game::GameSlots::Get().damageTypeName(split), "Explosion");
}

TEST_F(DamageTest, WellKnownTypesAreFoundByAssetNameAndAMissingOneRaises) {
    EXPECT_EQ(DamageType::MeleeWeapon()->Name(), "Melee Weapon");
    EXPECT_EQ(DamageType::ToxicWaste()->Name(), "Toxic Waste");
    // Counts the registered assets, so adding or removing a damage type in the fixture changes
    // this number.
    EXPECT_EQ(DamageType::AllDamageTypes().size(), 13u);
    EXPECT_ANY_THROW(Framework::ScriptableEnum::GetValue<DamageType>("Laser"));
}

// Enemies with and without a shield or a tentacle rig, their healths, and a plain target.
TEST_F(DamageTest, CanDamageRefusesShieldedEnemiesAndTentaclesOnlyForTheirTypes) {
    auto enemy = [this](const char* name, bool shield, bool tentacle) -> engine::SceneObject& {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        // The shield or rig is attached before activation, so the enemy starts with its final set
        // of children.
        root.SetActive(false);
        root.Add<Game::Enemy>();
        root.Add<Game::Health>();
        if (shield) Child(root, "Shield").Add<Game::RiotShield>();
        if (tentacle) Child(root, "Rig").Add<Game::TentacleRig>();
        root.SetActive(true);
        return root;
    };
    engine::SceneObject& plain = enemy("Plain", false, false);
    engine::SceneObject& shielded = enemy("Shielded", true, false);
    engine::SceneObject& tentacle = enemy("Tentacle", false, true);
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    crate.Add<Game::Health>();

    struct Case {
        engine::SceneObject* target;
        const char* type;
        bool expected;
    };
    // A shield refuses "Blunt" but lets "Shield Breaker" and "Toxic Waste" through. A tentacle rig
    // does the reverse for waste: it refuses it and takes "Blunt". The crate has no enemy beside
    // its health and accepts both types.
    const Case cases[] = {
        {&crate, "Blunt", true},         {&crate, "Toxic Waste", true},     {&plain, "Blunt", true},
        {&plain, "Toxic Waste", true},   {&shielded, "Blunt", false},       {&shielded, "Shield Breaker", true},
        {&shielded, "Toxic Waste", true}, {&tentacle, "Toxic Waste", false}, {&tentacle, "Blunt", true},
    };
    for (const Case& c : cases) {
        const Damage damage(10.0f, Type(c.type));
        // Asked of the enemy itself and of its health alike.
        EXPECT_EQ(damage.CanDamage(c.target->Get<Game::Health>()), c.expected) << c.target->Name() << " " << c.type;
        // The crate has no Enemy component, so it is asked through its health alone.
        if (auto* asEnemy = c.target->Get<Game::Enemy>()) {
            EXPECT_EQ(damage.CanDamage(asEnemy), c.expected) << c.target->Name() << " " << c.type;
        }
    }
    // No target means nothing that could refuse, so the answer is yes.
    EXPECT_TRUE(Damage(1.0f, Type("Blunt")).CanDamage(nullptr));
    // A hit without a type cannot be tested against an enemy.
    EXPECT_ANY_THROW(Damage(1.0f, nullptr).CanDamage(shielded.Get<Game::Enemy>()));
}

}  // namespace
}  // namespace player_test
