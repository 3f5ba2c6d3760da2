// The player's hands: which weapon a pickup takes, the interaction focus, the throw and the
// drop on death.
#include <gtest/gtest.h>

#include <string>

#include "game/player/AmmoStorage.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Interactable.h"
#include "game/state/TutorialPrompt.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

class PickupTest : public PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        // Registers the weapon kinds before a test asks for them by name; a test that calls Reset
        // has to do it again.
        AddTypes();
    }
    static void AddTypes() {
        player_test::AddValue("Game.HoldableObjectType", "Pistol");
        player_test::AddValue("Game.HoldableObjectType", "Shotgun");
    }
    static engine::Ref<Game::HoldableObjectType> Kind(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::HoldableObjectType>(name);
    }
    // A loose weapon held still at `at`, with a pickup trigger and, when ammo >= 0, storage.
    static TestGun& MakeWeapon(const char* name, const char* kind, int ammo, const Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        // Inactive until its kind and pickup trigger are set, so the weapon does not become active
        // half wired.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& body = o.Add<engine::Rigidbody>();
        o.Add<engine::BoxCollider>().SetSize({0.3f, 0.2f, 0.3f});
        engine::SceneObject& trigger = Child(o, "Pickup");
        auto& sphere = trigger.Add<engine::SphereCollider>();
        sphere.SetRadius(0.1f);  // below the body box: the test decides when to pick up
        sphere.SetTrigger(true);
        if (ammo >= 0) o.Add<Game::AmmoStorage>()._startingAmmo = ammo;
        auto& gun = o.Add<TestGun>();
        gun._holdableObjectType = Kind(kind);
        gun._pickupTrigger = engine::Ref<engine::Collider>(&sphere);
        o.SetActive(true);
        // From here gravity does not move it, so it stays where the case put it.
        body.SetKinematic(true);
        return gun;
    }
    // A pistol lying at the player's feet, picked up; the hands settled.
    TestGun& PickUpAPistol(PlayerParts& p) {
        // The frames here and at the end let the hands settle, so a throw can start as soon as
        // this returns.
        Frames(4);
        TestGun& gun = MakeWeapon("Pistol", "Pistol", 5, {0.0f, 0.1f, 0.3f});
        Frames(2);
        p.player->TryPickupWeapon(gun);
        EXPECT_EQ(p.player->GetWeapon(), &gun);
        EXPECT_TRUE(gun.HeldByPlayer());
        Frames(4);
        return gun;
    }
};

TEST_F(PickupTest, APickupPrefersTheMostAmmunitionWithinReach) {
    struct Case {
        const char* name;
        const char *firstKind, *secondKind;
        int firstAmmo, secondAmmo;  // -1: no storage
        float secondX;              // the first lies at x = -0.5
        bool takesSecond;
    };
    // The first weapon is the one asked for, and the second replaces it only for a reason. Between
    // two pistols more ammunition wins, then the shorter distance, and a full tie stays with the
    // first. A weapon of another kind wins only when the first is empty and it has ammunition
    // itself, so 3 against 10 keeps the pistol. Without storage a weapon neither gives way nor
    // replaces one.
    const Case cases[] = {
        {"empty pistol, full pistol", "Pistol", "Pistol", 0, 10, 0.5f, true},
        {"equal ammunition, the second closer", "Pistol", "Pistol", 5, 5, 0.25f, true},
        {"equal ammunition and distance", "Pistol", "Pistol", 5, 5, 0.5f, false},
        {"empty pistol, loaded shotgun", "Pistol", "Shotgun", 0, 4, 0.5f, true},
        {"loaded pistol, fuller shotgun", "Pistol", "Shotgun", 3, 10, 0.5f, false},
        {"empty pistol, a weapon without storage", "Pistol", "Shotgun", 0, -1, 0.5f, false},
        {"a first weapon without storage", "Pistol", "Pistol", -1, 10, 0.5f, false},
    };
    for (const Case& c : cases) {
        Reset();
        AddTypes();
        Floor();
        PlayerParts p = MakePlayer({}, false, true);
        TestGun& first = MakeWeapon("First", c.firstKind, c.firstAmmo, {-0.5f, 0.1f, 0.3f});
        TestGun& second = MakeWeapon("Second", c.secondKind, c.secondAmmo, {c.secondX, 0.1f, 0.3f});
        Frames(2);
        Game::Weapon* chosen = p.player->FindPickupWeapon(first);
        EXPECT_EQ(chosen, c.takesSecond ? static_cast<Game::Weapon*>(&second) : &first) << c.name;
    }
}

TEST_F(PickupTest, APickedUpWeaponIsThrownAndTheHandsAreEmptyAtOnce) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    TestGun& gun = PickUpAPistol(p);
    p.player->ThrowWeapon();
    EXPECT_FALSE(p.player->HasWeapon()) << "the hands are empty while the throw still plays";
    EXPECT_TRUE(p.hands->IsPlayingCustomAnimation());
    // The gun leaves the player in two steps: the player gives it up at once, but it still counts
    // as held until the animation's release event.
    EXPECT_TRUE(gun.HeldByPlayer());
    Seconds(0.75f);
    EXPECT_FALSE(gun.HeldByPlayer()) << "released at the release event";
    EXPECT_FALSE(p.hands->IsPlayingCustomAnimation());
    Seconds(0.5f);
    EXPECT_TRUE(p.hands->CanThrow()) << "back in idle";
}

TEST_F(PickupTest, DeathBeforeTheReleaseLeavesTheWeaponLooseToPickUpAgain) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    TestGun& gun = PickUpAPistol(p);
    p.player->ThrowWeapon();
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        p.health->Kill();
        // With the frame above, the last kill comes about 0.39 s after the throw (1/64 + 2 *
        // 0.1875). The pause also gets past the grace period that would swallow the next kill.
        Seconds(0.1875f);
    }
    ASSERT_TRUE(p.player->IsDead());
    Seconds(1.0f);
    EXPECT_FALSE(gun.HeldByPlayer()) << "dropped, not kept hidden in the hand";
    EXPECT_FALSE(p.hands->IsPlayingCustomAnimation());
    p.health->Resurrect();
    Seconds(1.0f);
    // Puts the gun back within reach, wherever the drop left it, so the pickup tests only that it
    // is free.
    gun.GetTransform().SetPosition({0.0f, 0.1f, 0.3f});
    Frames(2);
    p.player->TryPickupWeapon(gun);
    EXPECT_EQ(p.player->GetWeapon(), &gun);
}

TEST_F(PickupTest, FocusNeedsReachAndSightAndShowsThePrompt) {
    engine::Ref<Game::TutorialPrompt> shown;
    // Models the tutorial display with a single slot: the first prompt stays until that same
    // prompt is dismissed, and a second one is ignored meanwhile.
    services->showTutorial = [&](const engine::Ref<Game::TutorialPrompt>& p) {
        if (!shown) shown = p;
    };
    services->dismissPrompt = [&](const engine::Ref<Game::TutorialPrompt>& p) {
        if (shown == p) shown = {};
    };
    services->currentTutorial = [&] { return shown; };
    struct Case {
        const char* name;
        float distance;
        bool wall;
        bool focused;
    };
    // The reach lies between 1.4 and 1.6 m. The third case repeats the first with something in the
    // way, so only sight can change the result.
    const Case cases[] = {{"1.4 m", 1.4f, false, true}, {"1.6 m", 1.6f, false, false}, {"1.4 m behind a wall", 1.4f, true, false}};
    for (const Case& c : cases) {
        Reset();
        // Registered again after the reset, since the can looks the prompt up by name below.
        player_test::AddValue("Game.TutorialPrompt", "Drink Me");
        shown = {};
        Floor();
        PlayerParts p = MakePlayer({}, false, true);
        // A can at eye height, its near face `distance` ahead.
        engine::BoxCollider& can = Box({0.0f, 1.5f, c.distance + 0.1f}, {0.2f, 0.2f, 0.2f}, Game::Layer::Prop);
        can.Owner().SetActive(false);
        can.Owner().Add<Game::Interactable>()._interactionTutorial =
            Framework::ScriptableEnum::GetValue<Game::TutorialPrompt>("Drink Me");
        can.Owner().SetActive(true);
        // The wall spans z = 0.75 to 0.85 and y = 0.5 to 2.5, so it cuts the level line from the
        // eye at 1.5 m to the can.
        if (c.wall) Box({0.0f, 1.5f, 0.8f}, {2.0f, 2.0f, 0.1f}, Game::Layer::Wall);
        Frames(3);
        EXPECT_EQ(p.player->FocusedInteractable() != nullptr, c.focused) << c.name;
        EXPECT_EQ(static_cast<bool>(shown), c.focused) << c.name;
        if (c.focused) {
            can.Owner().SetActive(false);  // looking away
            Frames(1);
            EXPECT_EQ(p.player->FocusedInteractable(), nullptr);
            EXPECT_FALSE(shown) << "the prompt goes with the focus";
        }
    }
}

}  // namespace
}  // namespace rig_test
