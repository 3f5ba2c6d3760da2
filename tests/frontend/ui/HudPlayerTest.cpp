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
#include "tests/game/player/PlayerFixture.h"

namespace {

using rig_test::PlayerParts;

class HudPlayerTest : public rig_test::PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::SceneObject& root = engine::SceneObject::Create("Canvas");
        root.Add<engine::RectTransform>();
        canvas = &root.Add<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::kOverlay);
    }

    engine::RectTransform& Rect(engine::Transform& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent, engine::KeepWorld::No);
        return o.Add<engine::RectTransform>();
    }

    // A gun template with `rounds` of ammunition (none: no ammunition storage).
    static engine::Ref<engine::Template> AmmoGun(const std::string& name, int rounds) {
        engine::TypeOf<rig_test::TestGun>();
        std::string components = R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"RigTest.TestGun"})";
        if (rounds >= 0)
            components += R"(,{"id":4,"type":"Game.AmmoStorage","fields":{"_startingAmmo":)" + std::to_string(rounds) + "}}";
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name + R"(","components":[)" + components + "]}]}");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }

    // A counter whose round prototype has an image with a three-frame spent animation.
    Frontend::AmmoCounter& MakeCounter() {
        engine::RectTransform& row = Rect(canvas->GetTransform(), "Ammo");
        row.Owner().SetActive(false);
        engine::RectTransform& round = Rect(row, "Round");
        engine::RectTransform& picture = Rect(round, "Picture");
        engine::Image& image = picture.Owner().Add<engine::Image>();
        auto& animation = picture.Owner().Add<Frontend::UIImageAnimator>();
        animation._image = engine::Ref<engine::Image>(&image);
        for (const char* name : {"Whole", "Spent 1", "Spent 2"}) {
            sprites.push_back(std::make_unique<engine::Sprite>(nullptr, engine::Rect{0, 0, 1, 1}, name));
            animation._frames.emplace_back(sprites.back().get());
        }
        auto& bullet = round.Owner().Add<Frontend::AmmoCounterBullet>();
        bullet._bulletImage = engine::Ref<engine::Image>(&image);
        bullet._uiImageAnimator = engine::Ref<Frontend::UIImageAnimator>(&animation);
        bullet._bobAmount = 4.0f;
        auto& counter = row.Owner().Add<Frontend::AmmoCounter>();
        counter._bulletPrototype = engine::Ref<engine::SceneObject>(&round.Owner());
        row.Owner().SetActive(true);
        return counter;
    }

    // Which of the counter's rounds play their spent animation: the shown ones, or the first
    // `poolSize` of the pool, shown or not.
    static std::vector<int> Playing(const Frontend::AmmoCounter& counter, int poolSize = -1) {
        std::vector<int> out;
        const int n = poolSize < 0 ? counter.BulletCount() : poolSize;
        for (int i = 0; i < n; ++i)
            if (counter.Bullet(i).UIImageAnimator()->IsPlaying()) out.push_back(i);
        return out;
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(HudPlayerTest, TheCounterShowsOneRoundPerShotAndAnimatesOnlyTheRoundsJustSpent) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    Frontend::AmmoCounter& counter = MakeCounter();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 0);

    p.player->SpawnPlayerWeapon(AmmoGun("Six Shooter", 6));
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 6);
    EXPECT_EQ(Playing(counter), std::vector<int>{});

    Game::AmmoStorage* ammo = p.player->GetWeapon()->GetAmmoStorage();
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 6) << "spent rounds stay in the row";
    EXPECT_EQ(Playing(counter), (std::vector<int>{4, 5}));
    Frames(1);
    EXPECT_EQ(Playing(counter), (std::vector<int>{4, 5})) << "a count that holds starts nothing";

    // A refill rebuilds the row with every round whole again.
    ammo->AddAmmo(1);
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 5);
    EXPECT_EQ(Playing(counter), std::vector<int>{});
    EXPECT_EQ(counter.Bullet(4).UIImageAnimator()->_image->GetSprite()->Name(), "Whole");

    // Empty hands with rounds left empty the row without spending them.
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    ammo->ConsumeAmmo();
    Frames(1);
    EXPECT_EQ(Playing(counter), (std::vector<int>{2, 3, 4}));
    Frames(10);  // the spent animation has ended
    EXPECT_EQ(Playing(counter), std::vector<int>{});
    p.player->DropWeapon();
    Frames(1);
    EXPECT_EQ(counter.BulletCount(), 0);
    EXPECT_EQ(Playing(counter, 5), std::vector<int>{});
}

TEST_F(HudPlayerTest, AWeaponWithoutAmmunitionOrADeadPlayerShowsNoRounds) {
    Floor();
    maxLives = 1;
    PlayerParts p = MakePlayer({}, false, true);
    Frontend::AmmoCounter& counter = MakeCounter();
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
    EXPECT_EQ(Playing(counter, 3), std::vector<int>{});
}

class CrosshairTest : public HudPlayerTest {
protected:
    Frontend::Crosshair& MakeCrosshair() {
        engine::RectTransform& cross = Rect(canvas->GetTransform(), "Crosshair");
        cross.Owner().SetActive(false);
        auto& crosshair = cross.Owner().Add<Frontend::Crosshair>();
        crosshair._left = &Rect(cross, "Left");
        crosshair._right = &Rect(cross, "Right");
        crosshair._up = &Rect(cross, "Up");
        crosshair._down = &Rect(cross, "Down");
        cross.Owner().SetActive(true);
        return crosshair;
    }
    static std::vector<engine::RectTransform*> Arms(const Frontend::Crosshair& c) {
        return {c._left.TryGet(), c._right.TryGet(), c._up.TryGet(), c._down.TryGet()};
    }
    static bool ArmsShown(const Frontend::Crosshair& c) { return c._left->Owner().IsActiveFlag(); }
};

TEST_F(CrosshairTest, AGunsSpreadOpensTheArmsAndTheOpeningSettles) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    engine::Assets::AddFile("Templates/Rifle.template",
                            R"({"objects":[{"id":1,"name":"Rifle","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"Game.ProjectileWeapon"}]}]})");
    p.player->SpawnPlayerWeapon(engine::Assets::Load<engine::Template>("Templates/Rifle"));
    auto* rifle = dynamic_cast<Game::ProjectileWeapon*>(p.player->GetWeapon());
    ASSERT_NE(rifle, nullptr);
    rifle->_numShots = 1;
    rifle->_accuracyConeAngle = Framework::FloatRange(4.0f, 8.0f);

    Frontend::Crosshair& crosshair = MakeCrosshair();
    Frames(1);
    const float opened = 450.0f * std::tan(4.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(crosshair.CurrentBloom(), opened * std::exp(-10.0f * rig_test::kFrame), 1e-3f);
    ASSERT_TRUE(ArmsShown(crosshair));
    const float d = crosshair.CurrentBloom() + 5.0f + 2.5f;
    EXPECT_NEAR(crosshair._left->AnchoredPosition().x, -d, 1e-4f);
    EXPECT_NEAR(crosshair._up->AnchoredPosition().y, d, 1e-4f);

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
    ASSERT_GT(p.player->GetInfluenceLevel(Game::Influence::Sugar()), 0.9f);
    const engine::Vec2 shift = crosshair._left->AnchoredPosition() - engine::Vec2{-7.5f, 0.0f};
    EXPECT_GT(shift.Length(), 0.0f);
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
    EXPECT_NEAR(centre.x, 400.0f, 0.5f);
    EXPECT_NEAR(centre.y, 300.0f, 0.5f);
    // The can's near face spans this many pixels; the frame adds a pulsing 20 to 30.
    const engine::Camera& camera = *p.camera->MainCamera();
    const float left = camera.WorldToScreenPoint({-0.1f, 1.5f, 0.9f}).x;
    const float right = camera.WorldToScreenPoint({0.1f, 1.5f, 0.9f}).x;
    const float width = frame.SizeDelta().x;
    EXPECT_GE(width, right - left + 20.0f - 0.01f);
    EXPECT_LE(width, right - left + 30.0f + 0.01f);

    can.Owner().SetActive(false);
    Frames(1);
    EXPECT_FALSE(image.IsEnabled());
}

}  // namespace
