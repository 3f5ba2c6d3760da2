// Settled frames of the crosshair, the ammunition counter and the interaction marker over a
// sugared and drunk player holding a gun allocate nothing, whether the player looks at an
// interactable or not.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "frontend/ui/InteractableMarker.h"
#include "game/player/Influence.h"
#include "game/player/Interactable.h"
#include "tests/frontend/ui/HudPlayerFixture.h"

namespace {

class HudAllocationTest : public hud_test::HudPlayerFixture {};

TEST_F(HudAllocationTest, SettledHudFramesAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Floor();
    rig_test::PlayerParts p = MakePlayer({}, false, true);
    p.player->SpawnPlayerWeapon(AmmoGun("Pistol", 6));
    p.player->AddInfluence(Game::Influence::Sugar(), 0.5f);
    p.player->AddInfluence(Game::Influence::Alcohol(), 0.5f);
    Frontend::Crosshair& crosshair = MakeCrosshair();
    MakeCounter();
    engine::RectTransform& frame = Rect(canvas->GetTransform(), "Marker");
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
