/*
 * Drives a melee weapon through its trigger calls and watches what reaches a damage-recording
 * target. Pulling the trigger raises the weapon, releasing it starts a pending swing, and the
 * swing's sound and then its hit follow as frames run. The fixture builds a bat with fixed damage,
 * range and delays, held by an enemy or lying loose, and the tests place targets around it. Swings
 * are counted through the sound instances present in the scene.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/player/AmmoStorage.h"
#include "game/player/MeleeWeapon.h"
#include "game/state/Layer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "sound/EffectSoundInstance.h"

namespace player_test {
namespace {

using Game::Layer;
using Game::MeleeWeapon;

// Counts the hits it takes.
class Target final : public engine::Behaviour, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(Target, engine::Behaviour, "PlayerTest.Target");

public:
    void OnDamageTaken(const Game::Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider*) override {
        hits.push_back(damage.EnemyAmount);
        lastPosition = position;
        lastDirection = direction;
        lastSource = source;
    }
    // One entry per hit, so an empty list means no hit and the size shows a double one.
    std::vector<float> hits;
    engine::Vec3 lastPosition, lastDirection;
    engine::Component* lastSource = nullptr;
};

class MeleeWeaponTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Layer::ApplyCollisionSettings();
        swing = engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>("Swing");
        swing->SetClips({engine::AudioClip::Metadata("Swing", 64, 1, 64)});
    }
    // An enemy at the origin facing +z with a bat in its hands (or a loose bat).
    MeleeWeapon& MakeBat(bool heldByEnemy, int ammo = -1) {
        engine::SceneObject* holder = nullptr;
        if (heldByEnemy) {
            holder = &engine::SceneObject::Create("Grunt");
            holder->Add<Game::Enemy>();
        }
        engine::SceneObject& bat = engine::SceneObject::Create("Bat");
        // Inactive while it is put together, so the weapon first becomes active with its ammo,
        // damage, range and delays already set.
        bat.SetActive(false);
        if (holder) bat.GetTransform().SetParent(&holder->GetTransform(), engine::KeepWorld::No);
        bat.GetTransform().SetLocalPosition(engine::Vec3(0.3f, 1.0f, 0.2f));
        bat.Add<engine::Rigidbody>();
        bat.Add<engine::BoxCollider>();
        if (ammo >= 0) bat.Add<Game::AmmoStorage>()._startingAmmo = ammo;
        MeleeWeapon& weapon = bat.Add<MeleeWeapon>();
        weapon._damage = Game::Damage(25.0f, Type("Melee Weapon"));
        weapon._attackRange = 2.0f;
        weapon._swingDelay = 0.25f;
        weapon._swingSoundDelay = 0.125f;
        weapon._swingSound = swing;
        bat.SetActive(true);
        return weapon;
    }
    Target& MakeTarget(const engine::Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create("Victim");
        o.SetLayer(Layer::PlayerHitbox);
        o.GetTransform().SetPosition(at);
        o.Add<engine::CapsuleCollider>();
        return o.Add<Target>();
    }
    static size_t Swings() { return engine::FindAll<SoundManager::EffectSoundInstance>().size(); }

    engine::testing::ScopedNullAudio audio;
    engine::Ref<SoundManager::EffectSoundBank> swing;
};

TEST_F(MeleeWeaponTest, InRangeMeansHorizontallyCloserThanTheRangeLessHalfAMetre) {
    MeleeWeapon& bat = MakeBat(false);
    const engine::Vec3 at = bat.GetTransform().Position();
    EXPECT_FALSE(bat.IsInRange(at + engine::Vec3(1.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(bat.IsInRange(at + engine::Vec3(0.0f, 7.0f, 1.49f)));
    EXPECT_FALSE(bat.IsInRange(at + engine::Vec3(1.2f, 0.0f, 1.2f)));
}

TEST_F(MeleeWeaponTest, AReleasedSwingHitsWhatStandsInFrontAfterItsDelay) {
    MeleeWeapon& bat = MakeBat(true, 2);
    Target& victim = MakeTarget(engine::Vec3(0.0f, 1.0f, 1.5f));
    Target& behind = MakeTarget(engine::Vec3(0.0f, 1.0f, -1.5f));
    bat.ReleaseTrigger();  // never raised
    EXPECT_FALSE(bat.IsSwingPending());
    bat.PullTrigger();
    EXPECT_TRUE(bat.IsRaised());
    bat.ReleaseTrigger();
    EXPECT_FALSE(bat.IsRaised());
    EXPECT_TRUE(bat.IsSwingPending());
    // With delays of 0.125 s for the sound and 0.25 s for the hit, this run of frames must reach
    // the first but not the second.
    Frames();
    EXPECT_EQ(Swings(), 1u);
    EXPECT_TRUE(victim.hits.empty());
    Frames();
    EXPECT_EQ(victim.hits, std::vector<float>{25.0f});
    EXPECT_EQ(victim.lastSource, &bat);
    EXPECT_TRUE(behind.hits.empty());
    EXPECT_GT(victim.lastDirection.z, 0.0f);
    EXPECT_FALSE(bat.IsSwingPending());
    EXPECT_EQ(bat.GetAmmoStorage()->CurrentAmmo(), 1);
}

TEST_F(MeleeWeaponTest, AnInterruptedSwingNeverLandsAndPassiveOrPlayerHeldBatsDoNothing) {
    MeleeWeapon& bat = MakeBat(true);
    Target& victim = MakeTarget(engine::Vec3(0.0f, 1.0f, 1.5f));
    bat.PullTrigger();
    bat.ReleaseTrigger();
    // Interrupted before a frame has run, so the sound is cancelled along with the hit.
    bat.OnInterrupted();
    Frames(4);
    EXPECT_TRUE(victim.hits.empty());
    EXPECT_EQ(Swings(), 0u);

    Game::Cheats::PassiveEnemies = true;
    bat.PullTrigger();
    EXPECT_FALSE(bat.IsRaised());
    // The flag is static and would carry over into the bats and tests that follow.
    Game::Cheats::PassiveEnemies = false;

    // A bat without an enemy above it can be raised, but its release makes neither sound nor hit.
    MeleeWeapon& loose = MakeBat(false);
    loose.PullTrigger();
    EXPECT_TRUE(loose.IsRaised());
    loose.ReleaseTrigger();
    Frames(4);
    EXPECT_TRUE(victim.hits.empty());
    EXPECT_EQ(Swings(), 0u);

    // A storage with 0 left refuses the raise; the bats above have no storage at all and need no
    // ammo.
    MeleeWeapon& empty = MakeBat(true, 0);
    empty.PullTrigger();
    EXPECT_FALSE(empty.IsRaised());
}

}  // namespace
}  // namespace player_test
