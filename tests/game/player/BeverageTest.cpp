// Beverages: the bottle goes at once and the dose follows the hands' drink event by 1 s; the
// player's footsteps wait a random cooldown.
#include <gtest/gtest.h>

#include "game/player/Beverage.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/PlayerSounds.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

// Hands whose "Drink" (1 s) sends the drink event half-way.
engine::AnimatorController DrinkingHands() {
    using engine::ConditionMode;
    engine::AnimatorControllerBuilder b("Hands");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting");
    for (const char* t : {"ReturnToIdle", "Drink"}) b.Trigger(t);
    auto& layer = b.Layer("Base");
    // Idle is the state that permits interaction.
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true)).Behaviour<Game::HandAnimatorState>([](auto& s) {
        s.CanInteract = Framework::BoolFloatPair(true, 0.0f);
    });
    layer.State("Drink", engine::MakeClip("Drink", 1.0f, false))
        .Behaviour<Game::HandAnimatorState>()
        .Behaviour<Game::SendAnimationEvent>([](auto& e) {
            e._event = Game::AnimationEvent::Drink;
            // Half of the 1 s clip, so the event is sent 0.5 s after the drink starts.
            e._normalizedTime = 0.5f;
        });
    layer.DefaultState("Idle");
    layer.Transition("Idle", "Drink").When(ConditionMode::If, "Drink");
    // Returns by itself when the clip has played through, while ReturnToIdle can cut in from any
    // state.
    layer.Transition("Drink", "Idle").ExitTime(1.0f);
    layer.AnyStateTransition("Idle").When(ConditionMode::If, "ReturnToIdle");
    return b.Build();
}

class BeverageTest : public PlayerWorldFixture {};

TEST_F(BeverageTest, TheBottleGoesAtOnceAndTheAlcoholComesASecondAfterTheDrinkEvent) {
    Floor();
    // Ties the beer's hand animation to the controller's "Drink" trigger; the names must match or
    // the drink event never comes.
    player_test::AddValue("Game.HandRigAnimation", "Drink Beer", R"("HandRigAnimationTrigger":"Drink")");
    // Set before MakePlayer, which builds the hands.
    handsController = DrinkingHands();
    PlayerParts p = MakePlayer({}, false, true);
    engine::SceneObject& bottle = engine::SceneObject::Create("Beer");
    auto& beer = bottle.Add<Game::BeerBottle>();
    Frames(2);
    beer.OnInteraction();
    Frames(1);
    EXPECT_EQ(engine::FindActiveByName("Beer"), nullptr) << "the bottle goes at once";
    // The drink event comes 0.5 s in; the dose 1 s after it.
    Seconds(1.375f);
    // Little more than 1.375 s have run, short of the 0.5 + 1 = 1.5 s the dose needs. The next
    // 0.25 s go past that point, so the two checks enclose the moment.
    EXPECT_EQ(p.player->GetInfluenceLevel(Game::Influence::Alcohol()), 0.0f);
    Seconds(0.25f);
    EXPECT_GT(p.player->GetInfluenceLevel(Game::Influence::Alcohol()), 0.0f);
}

TEST_F(BeverageTest, TheFirstFootstepWaitsARandomCooldown) {
    Floor();
    PlayerParts p = MakePlayer();
    // Switched off while the component is added, so the cooldown range is set before the first
    // value is drawn from it.
    p.root->SetActive(false);
    auto& sounds = p.root->Add<Game::PlayerSounds>();
    sounds._footStepCooldown = Framework::FloatRange(0.3f, 0.5f);
    p.root->SetActive(true);
    Frames(4);
    // Still at least 0.3 after four frames, so the timer does not run down while the player stands
    // still.
    EXPECT_GE(sounds.FootStepTimer(), 0.3f);
    EXPECT_LE(sounds.FootStepTimer(), 0.5f);
    p.movement->Move({0.0f, 0.0f, 1.0f});
    Seconds(0.25f);
    ASSERT_GT(p.movement->Velocity().Length(), 1.0f) << "walking";
    // Even the shortest draw of 0.3 s outlasts the 0.25 s walked.
    EXPECT_GT(sounds.FootStepTimer(), 0.0f) << "no step at once on starting to walk";
    // The longest draw of 0.5 s less 0.25 s of walking leaves 0.25 s, under the limit of 0.3.
    EXPECT_LT(sounds.FootStepTimer(), 0.5f - 0.2f) << "the timer runs while walking";
}

}  // namespace
}  // namespace rig_test
