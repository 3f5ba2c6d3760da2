// Settled frames of the crosshair, the ammunition counter and the interaction marker over a
// sugared player holding a gun allocate nothing, whether the player looks at an interactable or not.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "frontend/ui/AmmoCounter.h"
#include "frontend/ui/Crosshair.h"
#include "frontend/ui/InteractableMarker.h"
#include "game/player/Influence.h"
#include "game/player/Interactable.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class HudAllocationTest : public rig_test::PlayerWorldFixture {
protected:
    engine::RectTransform& Rect(engine::Transform& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent, engine::KeepWorld::No);
        return o.Add<engine::RectTransform>();
    }
};

TEST_F(HudAllocationTest, SettledHudFramesAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    engine::Screen::SetSize(800, 600);
    Floor();
    rig_test::PlayerParts p = MakePlayer({}, false, true);
    engine::Assets::AddFile("Templates/Pistol.template",
                            R"({"objects":[{"id":1,"name":"Pistol","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"RigTest.TestGun"},)"
                            R"({"id":4,"type":"Game.AmmoStorage","fields":{"_startingAmmo":6}}]}]})");
    engine::TypeOf<rig_test::TestGun>();
    p.player->SpawnPlayerWeapon(engine::Assets::Load<engine::Template>("Templates/Pistol"));
    p.player->AddInfluence(Game::Influence::Sugar(), 0.5f);

    engine::SceneObject& root = engine::SceneObject::Create("Canvas");
    root.Add<engine::RectTransform>();
    root.Add<engine::Canvas>().SetRenderMode(engine::Canvas::kOverlay);
    engine::RectTransform& cross = Rect(root.GetTransform(), "Crosshair");
    cross.Owner().SetActive(false);
    auto& crosshair = cross.Owner().Add<Frontend::Crosshair>();
    crosshair._left = &Rect(cross, "Left");
    crosshair._right = &Rect(cross, "Right");
    crosshair._up = &Rect(cross, "Up");
    crosshair._down = &Rect(cross, "Down");
    cross.Owner().SetActive(true);
    engine::RectTransform& row = Rect(root.GetTransform(), "Ammo");
    row.Owner().SetActive(false);
    engine::RectTransform& round = Rect(row, "Round");
    auto& bullet = round.Owner().Add<Frontend::AmmoCounterBullet>();
    bullet._bulletImage = &round.Owner().Add<engine::Image>();
    bullet._bobAmount = 4.0f;
    row.Owner().Add<Frontend::AmmoCounter>()._bulletPrototype = &round.Owner();
    row.Owner().SetActive(true);
    engine::RectTransform& frame = Rect(root.GetTransform(), "Marker");
    frame.Owner().Add<engine::Image>();
    frame.Owner().Add<Frontend::InteractableMarker>();

    Frames(8);
    ASSERT_TRUE(crosshair._left->Owner().IsActiveFlag());
    EXPECT_EQ(testsupport::CountAllocations([&] { Frames(32); }), 0) << "a gun and nothing to interact with";

    engine::BoxCollider& can = Box({0.0f, 1.5f, 1.0f}, {0.2f, 0.2f, 0.2f}, Game::Layer::Prop);
    can.Owner().Add<Game::Interactable>();
    Frames(8);
    ASSERT_TRUE(frame.Owner().Get<engine::Image>()->IsEnabled());
    EXPECT_EQ(testsupport::CountAllocations([&] { Frames(32); }), 0) << "looking at an interactable";
}

}  // namespace
