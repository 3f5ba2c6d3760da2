// The HUD pieces that follow the player: the ammunition counter, the crosshair and the
// interaction marker, over a player built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ui/AmmoCounter.h"
#include "frontend/ui/Crosshair.h"
#include "frontend/ui/InteractableMarker.h"
#include "frontend/ui/UIImageAnimator.h"
#include "game/player/AmmoStorage.h"
#include "game/player/Influence.h"
#include "game/player/Interactable.h"
#include "game/player/ProjectileWeapon.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/frontend/ui/HudPlayerFixture.h"

namespace {

using rig_test::PlayerParts;

// Runs the ammunition counter, the crosshair and the interaction marker against a real player and
// checks what they show frame by frame. Each test lays a floor, makes the player, adds one HUD
// piece through the fixture's helpers and then changes the player's weapon, ammunition, influence
// or focus. The HUD pieces are not told of these changes by the tests, so frames have to run
// before each check.
class HudPlayerTest : public hud_test::HudPlayerFixture {};

TEST_F(HudPlayerTest, TheCounterShowsOneRoundPerShotAndAnimatesOnlyTheRoundsJustSpent) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    Frontend::AmmoCounter& counter = MakeCounter();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 0);

    // The template's storage starts with 6 rounds, and the row takes its length from that count.
    p.player->SpawnPlayerWeapon(AmmoGun("Six Shooter", 6));
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 6);
    EXPECT_EQ(Playing(counter), std::vector<int>{});

    Game::AmmoStorage* ammo = p.player->GetWeapon()->GetAmmoStorage();
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 6) << "spent rounds stay in the row";
    // Rounds are spent from the end of the row: going from 6 to 4 plays indices 4 and 5, while 0
    // to 3 stay whole.
    EXPECT_EQ(Playing(counter), (std::vector<int>{4, 5}));
    Frames(1);
    EXPECT_EQ(Playing(counter), (std::vector<int>{4, 5})) << "a count that holds starts nothing";

    // A refill rebuilds the row with every round whole again.
    ammo->AddAmmo(1);
    // Four rounds were left and one is added, so the row is rebuilt with 5. The two spent rounds
    // do not stay behind in it.
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 5);
    EXPECT_EQ(Playing(counter), std::vector<int>{});
    // Index 4 was playing its spent frames a moment ago, so its picture must be set back to the
    // first frame as well as stopped.
    EXPECT_EQ(counter.Bullet(4).UIImageAnimator()->_image->GetSprite()->Name(), "Whole");

    // Empty hands with rounds left empty the row without spending them.
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    Frames(1);
    // Three shots take 5 rounds to 2, so indices 2, 3 and 4 play.
    EXPECT_EQ(Playing(counter), (std::vector<int>{2, 3, 4}));
    Frames(10);  // the spent animation has ended
    EXPECT_EQ(Playing(counter), std::vector<int>{});
    p.player->DropWeapon();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 0);
    // BulletCount() is 0 here, so the default range of Playing would check nothing; passing 5
    // looks at the pooled rounds although they are hidden.
    EXPECT_EQ(Playing(counter, 5), std::vector<int>{});
}

TEST_F(HudPlayerTest, AWeaponWithoutAmmunitionOrADeadPlayerShowsNoRounds) {
    Floor();
    maxLives = 1;
    PlayerParts p = MakePlayer({}, false, true);
    Frontend::AmmoCounter& counter = MakeCounter();
    // A negative count makes AmmoGun leave the ammunition storage out altogether, unlike 0, which
    // would add an empty one.
    p.player->SpawnPlayerWeapon(AmmoGun("Bat", -1));
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 0);

    p.player->DropWeapon();
    p.player->SpawnPlayerWeapon(AmmoGun("Pistol", 3));
    Frames(1);
    ASSERT_EQ(counter.BulletCount(), 3);
    p.health->Kill();  // the dead drop what they hold
    Frames(1);
    ASSERT_TRUE(p.player->IsDead());
    EXPECT_EQ(counter.BulletCount(), 0);
    // The count falls from 3 to 0 as it would after three shots, but losing the gun through death
    // must not play the spent animation.
    EXPECT_EQ(Playing(counter, 3), std::vector<int>{});
}

// Adds a check of the arms' visibility to the player tests. The arms are child objects switched on
// and off separately from the crosshair, which keeps running while they are hidden.
class CrosshairTest : public HudPlayerTest {
protected:
    // The left arm answers for all four.
    static bool ArmsShown(const Frontend::Crosshair& c) { return c._left->Owner().IsActiveFlag(); }
};

TEST_F(CrosshairTest, AGunsSpreadOpensTheArmsAndTheOpeningSettles) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    // AmmoGun builds a TestGun, but the cone and shot count set below belong to ProjectileWeapon,
    // so this template is written out by hand.
    engine::Assets::AddFile("Templates/Rifle.template",
                            R"({"objects":[{"id":1,"name":"Rifle","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"Game.ProjectileWeapon"}]}]})");
    p.player->SpawnPlayerWeapon(engine::Assets::Load<engine::Template>("Templates/Rifle"));
    auto* rifle = dynamic_cast<Game::ProjectileWeapon*>(p.player->GetWeapon());
    ASSERT_NE(rifle, nullptr);
    rifle->_numShots = 1;
    // The expected opening uses 4 degrees, the lower end of this range, not the 8.
    rifle->_accuracyConeAngle = Framework::FloatRange(4.0f, 8.0f);

    Frontend::Crosshair& crosshair = MakeCrosshair();
    Frames(1);
    // The factor turns degrees into radians: 450 × tan(4°) is about 31.47. The frame that opens
    // the arms also lets them settle once, hence the exponential in the next check.
    const float opened = 450.0f * std::tan(4.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(crosshair.CurrentBloom(), opened * std::exp(-10.0f * rig_test::kFrame), 1e-3f);
    ASSERT_TRUE(ArmsShown(crosshair));
    // An arm's distance from the centre is the bloom plus a fixed 7.5, negative for the left arm
    // and positive for the upper one.
    const float d = crosshair.CurrentBloom() + 5.0f + 2.5f;
    EXPECT_NEAR(crosshair._left->AnchoredPosition().x, -d, 1e-4f);
    EXPECT_NEAR(crosshair._up->AnchoredPosition().y, d, 1e-4f);

    // Four seconds at a rate of 10 shrink the opening by e^-40, so only the fixed 7.5 is left in
    // the positions below.
    Seconds(4.0f);
    EXPECT_LT(crosshair.CurrentBloom(), 1e-3f);
    struct Arm {
        engine::RectTransform* rect;
        engine::Vec2 position, size;
    };
    for (const Arm& arm : {Arm{crosshair._left.TryGet(), {-7.5f, 0.0f}, {15.0f, 5.0f}},
                           Arm{crosshair._right.TryGet(), {7.5f, 0.0f}, {15.0f, 5.0f}},
                           Arm{crosshair._up.TryGet(), {0.0f, 7.5f}, {5.0f, 15.0f}},
                           Arm{crosshair._down.TryGet(), {0.0f, -7.5f}, {5.0f, 15.0f}}}) {
        EXPECT_NEAR(arm.rect->AnchoredPosition().x, arm.position.x, 1e-3f) << arm.rect->Owner().Name();
        EXPECT_NEAR(arm.rect->AnchoredPosition().y, arm.position.y, 1e-3f) << arm.rect->Owner().Name();
        EXPECT_EQ(arm.rect->SizeDelta(), arm.size) << arm.rect->Owner().Name();
    }
}

TEST_F(CrosshairTest, TheArmsShowOnlyWithAWeaponAndNothingToInteractWith) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    Frontend::Crosshair& crosshair = MakeCrosshair();
    Frames(1);
    EXPECT_FALSE(ArmsShown(crosshair));
    p.player->SpawnPlayerWeapon(AmmoGun("Pistol", 3));
    Frames(1);
    EXPECT_TRUE(ArmsShown(crosshair));

    engine::BoxCollider& can = Box({0.0f, 1.5f, 1.0f}, {0.2f, 0.2f, 0.2f}, Game::Layer::Prop);
    can.Owner().Add<Game::Interactable>();
    Frames(2);
    // The pistol is still held, so once focus is confirmed, the hidden arms can only be put down
    // to the can.
    ASSERT_NE(p.player->FocusedInteractable(), nullptr);
    EXPECT_FALSE(ArmsShown(crosshair));
}

TEST_F(CrosshairTest, SugarShiftsAllFourArmsTogether) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    p.player->SpawnPlayerWeapon(AmmoGun("Pistol", 3));
    Frontend::Crosshair& crosshair = MakeCrosshair();
    p.player->AddInfluence(Game::Influence::Sugar(), 1.0f);
    Frames(2);
    // Guards the test's premise: without a strong sugar level there might be no shift to measure.
    ASSERT_GT(p.player->GetInfluenceLevel(Game::Influence::Sugar()), 0.9f);
    // Taking off the resting place leaves the shift alone, provided the bloom is zero. Any bloom
    // would push opposite arms apart and break the comparisons below.
    const engine::Vec2 shift = crosshair._left->AnchoredPosition() - engine::Vec2{-7.5f, 0.0f};
    EXPECT_GT(shift.Length(), 0.0f);
    // The limit applies to the length of the shift, not to x and y separately.
    EXPECT_LE(shift.Length(), 30.0f);
    for (const auto& [arm, place] : {std::pair{crosshair._right.TryGet(), engine::Vec2{7.5f, 0.0f}},
                                     std::pair{crosshair._up.TryGet(), engine::Vec2{0.0f, 7.5f}},
                                     std::pair{crosshair._down.TryGet(), engine::Vec2{0.0f, -7.5f}}}) {
        EXPECT_NEAR(arm->AnchoredPosition().x - place.x, shift.x, 1e-4f) << arm->Owner().Name();
        EXPECT_NEAR(arm->AnchoredPosition().y - place.y, shift.y, 1e-4f) << arm->Owner().Name();
    }
}

TEST_F(HudPlayerTest, TheMarkerFramesTheFocusedObjectAndHidesWithoutOne) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    engine::RectTransform& frame = Rect(canvas->GetTransform(), "Marker");
    engine::Image& image = frame.Owner().Add<engine::Image>();
    // Switched on by hand so that the check below shows the marker itself switching it off, before
    // any frame has run.
    image.SetEnabled(true);
    frame.Owner().Add<Frontend::InteractableMarker>();
    EXPECT_FALSE(image.IsEnabled()) << "off at creation";

    // A can straight ahead at eye height, 1 m away.
    engine::BoxCollider& can = Box({0.0f, 1.5f, 1.0f}, {0.2f, 0.2f, 0.2f}, Game::Layer::Prop);
    can.Owner().Add<Game::Interactable>();
    Frames(2);
    ASSERT_NE(p.player->FocusedInteractable(), nullptr);
    EXPECT_TRUE(image.IsEnabled());
    const engine::Vec3 centre = frame.Position();
    // The can lies on the view's axis, so its frame is centred on the 800 × 600 screen, at (400,
    // 300).
    EXPECT_NEAR(centre.x, 400.0f, 0.5f);
    EXPECT_NEAR(centre.y, 300.0f, 0.5f);
    // The can's near face spans this many pixels; the frame adds a pulsing 20 to 30.
    const engine::Camera& camera = *p.camera->MainCamera();
    // The box is 0.2 wide and deep around (0, 1.5, 1), so its near face lies at z = 1 - 0.1 = 0.9
    // and runs from x = -0.1 to 0.1.
    const float left = camera.WorldToScreenPoint({-0.1f, 1.5f, 0.9f}).x;
    const float right = camera.WorldToScreenPoint({0.1f, 1.5f, 0.9f}).x;
    const float width = frame.SizeDelta().x;
    // The pulse's phase at this frame is not fixed by the test, so the width is held to a range,
    // with 0.01 of a pixel for rounding.
    EXPECT_GE(width, right - left + 20.0f - 0.01f);
    EXPECT_LE(width, right - left + 30.0f + 0.01f);

    // The marker must let go of an object that is switched off but still exists.
    can.Owner().SetActive(false);
    Frames(1);
    EXPECT_FALSE(image.IsEnabled());
}

}  // namespace
