/*
 * Fires guns held by a player and checks the results in the scene: the spread of the projectiles,
 * the trigger and cooldown rules, the alert to enemies, the error for a gun without a template and
 * the effects of the first person rig. Most tests build a gun under the player, run a frame, then
 * pull and release the trigger and count or measure the projectiles found. Random draws are
 * scripted where the spread matters, so each direction is known. Frames last 1/64 s, and the frame
 * counts between shots are chosen against the cooldown and bloom times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <tuple>
#include <vector>

#include "game/enemies/AlertLevel.h"
#include "game/player/AmmoStorage.h"
#include "game/player/FirstPersonGunRig.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileWeapon.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/math/testing.h"
#include "sound/EffectSoundInstance.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using Game::ProjectileWeapon;

class ProjectileWeaponTest : public PlayerWorldFixture {
protected:
    // A gun in the player's hands that fires object projectiles.
    ProjectileWeapon& Gun(PlayerParts& p, int32_t shots, float coneMin, float coneMax, float increase,
                          bool automatic = false) {
        engine::Assets::AddFile(
            "Templates/Pellet.template",
            R"({"objects":[{"id":1,"name":"Pellet","components":[{"id":2,"type":"Game.ObjectProjectile"}]}]})");
        engine::SceneObject& o = Child(*p.root, "Gun");
        // The object stays inactive until the fields are set, so the weapon comes to life with its
        // final values. Fields that are read at the shot itself can still be changed by a test
        // afterwards.
        o.SetActive(false);
        o.Add<engine::Rigidbody>().SetKinematic(true);
        ProjectileWeapon& gun = o.Add<ProjectileWeapon>();
        gun._projectileTemplate = engine::Assets::Load<engine::Template>("Templates/Pellet");
        gun._numShots = shots;
        gun._accuracyConeAngle = Framework::FloatRange(coneMin, coneMax);
        gun._angleIncreasePerShot = increase;
        gun._isAutomatic = automatic;
        gun._noAmmoSound = Bank("Click");
        o.SetActive(true);
        return gun;
    }
    static engine::Ref<SoundManager::EffectSoundBank> Bank(const char* name) { return player_test::SoundBank(name); }
    // Full cone angles of the projectiles made so far, from the camera's forward, when every
    // direction was drawn at the cone's edge.
    static std::vector<float> ConeAngles() {
        // The list follows the order in which FindAll returns the projectiles, and the bloom test
        // compares it as a sequence, so it relies on that being the order of firing.
        std::vector<float> out;
        const engine::Vec3 forward = Game::Player::CameraForward();
        for (auto* projectile : engine::FindAll<Game::ObjectProjectile>()) {
            const float cosine = engine::Vec3::Dot(projectile->GetTransform().Forward(), forward);
            // The arc cosine gives the half angle, so it is doubled, turned into degrees and
            // rounded to two decimals for an exact comparison. Rounding can push the cosine of a
            // straight shot just over 1, where acos returns NaN, hence the min.
            out.push_back(std::round(2.0f * std::acos(std::min(1.0f, cosine)) * 57.29578f * 100.0f) / 100.0f);
        }
        return out;
    }
    // Each cone draw at its edge: the angle fraction 1, then a point of the disc.
    static void EdgeDraws(engine::testing::ScopedRandomScript& script, int count) {
        // Three values per projectile, in the order the weapon draws them. A further random draw
        // in the weapon would shift all the later ones.
        for (int i = 0; i < count; ++i) script.Value(1.0f).Value(0.25f).Value(1.0f);
    }

    engine::testing::ScopedNullAudio audio;
};

// The cone of a projectile is the minimum angle plus the bloom so far, and the maximum limits the
// bloom, not the sum. The pistol therefore ends at 2 + 10 = 12. Its bloom carries over from pull
// to pull, while the shotgun grows pellet by pellet within one shot and starts again at 4 on the
// next.
TEST_F(ProjectileWeaponTest, BloomGrowsPerProjectileUpToTheConeMaximum) {
    struct Case {
        const char* name;
        int32_t shots;
        float coneMin, coneMax, increase;
        int pulls;
        std::vector<float> cones;
    };
    const std::vector<Case> cases = {
        {"pistol", 1, 2.0f, 10.0f, 3.0f, 6, {2.0f, 5.0f, 8.0f, 11.0f, 12.0f, 12.0f}},
        {"shotgun", 8, 4.0f, 12.0f, 2.0f, 2,
         {4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 16.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 16.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PlayerParts p = MakePlayer();
        ProjectileWeapon& gun = Gun(p, c.shots, c.coneMin, c.coneMax, c.increase);
        Frames(1);
        engine::testing::ScopedRandomScript script;
        // One set of draws for each projectile of the case: 6 for the pistol, 8 * 2 = 16 for the
        // shotgun. The script starts after the first frame, so its first values are left for the
        // shots.
        EdgeDraws(script, c.shots * c.pulls);
        for (int i = 0; i < c.pulls; ++i) {
            gun.PullTrigger();
            gun.ReleaseTrigger();
            Frames(1);  // 1/64 s: the bloom stays
        }
        EXPECT_EQ(ConeAngles(), c.cones);
        if (c.shots > 1) {
            EXPECT_EQ(gun.CurrentBloom(), 0.0f);
        }
    }
}

TEST_F(ProjectileWeaponTest, ABloomAtRestSettlesTowardZero) {
    PlayerParts p = MakePlayer();
    ProjectileWeapon& gun = Gun(p, 1, 2.0f, 10.0f, 3.0f);
    Frames(1);
    gun.PullTrigger();
    gun.ReleaseTrigger();
    gun.PullTrigger();
    // Both pulls fired within the same frame and each added 3.
    EXPECT_EQ(gun.CurrentBloom(), 6.0f);
    Frames(6);  // under 0.1 s
    EXPECT_EQ(gun.CurrentBloom(), 6.0f);
    // Now 16 frames, or 0.25 s, have passed since the shots: the bloom is shrinking but has not
    // reached 0, so it settles gradually instead of being reset.
    Frames(10);
    EXPECT_LT(gun.CurrentBloom(), 6.0f);
    EXPECT_GT(gun.CurrentBloom(), 0.0f);
    EXPECT_EQ(gun.CrosshairDisplayAngle(), 2.0f + gun.CurrentBloom());
}

TEST_F(ProjectileWeaponTest, ANonAutomaticGunFiresOncePerPressAndAnEmptyOneClicksOncePerPress) {
    PlayerParts p = MakePlayer();
    ProjectileWeapon& gun = Gun(p, 1, 0.0f, 0.0f, 0.0f);
    gun._fireCooldown = 0.05f;
    Frames(1);
    // Ten frames are about 0.16 s, three times the cooldown, so it is the missing release that
    // holds back further shots.
    for (int i = 0; i < 10; ++i) {
        gun.PullTrigger();
        Frames(1);
    }
    EXPECT_EQ(engine::FindAll<Game::ObjectProjectile>().size(), 1u);
    gun.ReleaseTrigger();
    gun.PullTrigger();
    EXPECT_EQ(engine::FindAll<Game::ObjectProjectile>().size(), 2u);
    gun.ReleaseTrigger();
    gun.PullTrigger();
    EXPECT_EQ(engine::FindAll<Game::ObjectProjectile>().size(), 2u) << "still cooling down";
    Frames(4);
    // No release came after the refused pull, yet this one fires: a pull refused by the cooldown
    // does not use up the press. The 4 frames waited are 0.0625 s, just over the cooldown of 0.05
    // s.
    gun.PullTrigger();
    EXPECT_EQ(engine::FindAll<Game::ObjectProjectile>().size(), 3u);

    gun._isAutomatic = true;
    gun.ReleaseTrigger();
    // The cooldown of 0.05 s is 3.2 frames, so a held trigger fires on every fourth frame. The
    // last shot came just before the loop, so passes 4, 8 and 12 fire and 3 projectiles become 6.
    for (int i = 0; i < 16; ++i) {
        gun.PullTrigger();
        Frames(1);
    }
    EXPECT_EQ(engine::FindAll<Game::ObjectProjectile>().size(), 6u) << "held: one shot per cooldown";

    // Empty: one click per press, however long it is held.
    engine::SceneObject& empty = Child(*p.root, "Empty");
    empty.SetActive(false);
    empty.Add<engine::Rigidbody>().SetKinematic(true);
    empty.Add<Game::AmmoStorage>()._startingAmmo = 0;
    ProjectileWeapon& dry = empty.Add<ProjectileWeapon>();
    dry._noAmmoSound = Bank("Click");
    empty.SetActive(true);
    Frames(1);
    // Clicks are counted against this number because sound instances from the earlier shots may
    // still exist. No frame runs between the presses, so none can end in the meantime.
    const size_t before = engine::FindAll<SoundManager::EffectSoundInstance>().size();
    for (int press = 0; press < 2; ++press) {
        for (int i = 0; i < 5; ++i) dry.PullTrigger();
        dry.ReleaseTrigger();
    }
    EXPECT_EQ(engine::FindAll<SoundManager::EffectSoundInstance>().size(), before + 2);
}

TEST_F(ProjectileWeaponTest, APlayersShotRaisesTheEnemiesInEarshotToAlerted) {
    std::vector<std::tuple<engine::Vec3, float, Game::AlertLevel, bool>> alerts;
    services->alertNearbyEnemies = [&](const engine::Vec3& point, float distance, Game::AlertLevel level, bool noise) {
        alerts.emplace_back(point, distance, level, noise);
    };
    PlayerParts p = MakePlayer();
    ProjectileWeapon& gun = Gun(p, 3, 0.0f, 0.0f, 0.0f);
    gun._alertDistance = 12.0f;
    Frames(1);
    gun.PullTrigger();
    ASSERT_EQ(alerts.size(), 1u) << "once per shot, whatever the pellets";
    // The alert starts from the gun's own position and carries its alert distance; the last value
    // marks it as a noise.
    EXPECT_EQ(alerts[0], std::make_tuple(gun.GetTransform().Position(), 12.0f, Game::AlertLevel::Alerted, true));
}

TEST_F(ProjectileWeaponTest, AGunWithoutATemplateReportsOnceAndFiresNothing) {
    PlayerParts p = MakePlayer();
    // The gun is automatic so that the missing release does not block the second and third pull;
    // the single error then shows that the report itself is not repeated.
    ProjectileWeapon& gun = Gun(p, 1, 0.0f, 0.0f, 0.0f, true);
    gun._projectileTemplate = {};
    engine::testing::ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i) {
        gun.PullTrigger();
        Frames(1);
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ProjectileWeaponTest, TheGunRigShowsTheFlashAtTheWeaponsWorldScaleEjectsTheShellLateAndClearsWhenHidden) {
    const int32_t quality = Game::GameSettings::QualityLevel();
    Game::GameSettings::SetQualityLevel(2);
    engine::Assets::AddFile("Templates/Flash.template",
                            R"({"objects":[{"id":1,"name":"Flash"},{"id":2,"name":"Spark","parent":1}]})");
    engine::Assets::AddFile("Templates/Shell.template",
                            R"({"objects":[{"id":1,"name":"Shell","components":[)"
                            R"({"id":2,"type":"Game.EjectedShell","fields":{"_ejectionDelay":0.25}}]}]})");
    PlayerParts p = MakePlayer();
    ProjectileWeapon& gun = Gun(p, 1, 0.0f, 0.0f, 0.0f);
    gun._playerMuzzleFlash.Template = engine::Assets::Load<engine::Template>("Templates/Flash");
    gun._playerMuzzleFlash.Scale = 0.5f;
    gun._shellTemplate = engine::Assets::Load<engine::Template>("Templates/Shell");
    engine::SceneObject& rigObject = engine::SceneObject::Create("Gun Rig");
    engine::SceneObject& muzzle = Child(rigObject, "Muzzle");
    // An uneven scale with a negative axis: a flash that simply inherited it would come out at 1,
    // -2, 0.5 instead of 0.5 on each axis.
    muzzle.GetTransform().SetLocalScale({2.0f, -4.0f, 1.0f});
    Game::FirstPersonGunRig& rig = rigObject.Add<Game::FirstPersonGunRig>();
    rig._muzzlePosition = &muzzle.GetTransform();
    const auto named = [](const char* name) {
        std::vector<engine::SceneObject*> out;
        for (auto* t : engine::FindAll<engine::Transform>())
            if (t->Owner().Name() == name) out.push_back(&t->Owner());
        return out;
    };
    rig.Fire(gun);
    ASSERT_EQ(named("Flash").size(), 1u);
    engine::SceneObject& flash = *named("Flash")[0];
    EXPECT_EQ(flash.GetTransform().WorldScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
    // The layer has to reach the children of the flash too, not just its root.
    EXPECT_EQ(named("Spark")[0]->Layer(), Game::Layer::PlayerWeapon);
    Frames(1);
    EXPECT_TRUE(named("Shell").empty()) << "before the ejection delay";
    // Together with the frame before, this is more than the 0.25 s delay set in the shell
    // template.
    Seconds(0.3f);
    EXPECT_EQ(named("Shell").size(), 1u);
    // Disabling the rig must take the flash with it, or it would still be there when the rig is
    // shown again.
    rig.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(named("Flash").empty());
    Game::GameSettings::SetQualityLevel(quality);
}

}  // namespace
}  // namespace rig_test
