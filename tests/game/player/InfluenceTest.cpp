#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/AmmoStorage.h"
#include "game/player/IDamagable.h"
#include "game/player/Influence.h"
#include "game/player/Interactable.h"
#include "game/state/TutorialPrompt.h"

namespace player_test {
namespace {

using Game::Influence;
using Game::InfluenceType;

class InfluenceTest : public PlayerFixture {
protected:
    // Alcohol is added without fields and so runs on the defaults, which the beer test relies on.
    // Shellshock jumps to its target without easing. The count of three influences checked below
    // comes from here.
    void SetUp() override {
        PlayerFixture::SetUp();
        AddValue("Game.Influence", "Alcohol");
        AddValue("Game.Influence", "Shellshock", R"("Type":2,"InstantTransition":true)");
        AddValue("Game.Influence", "Sugar", R"("Type":1)");
    }
    // Advances the state over `seconds` of frames, as the player does after each frame.
    void Run(const Influence& influence, Influence::State& state, float seconds) {
        // The count is cut down to whole frames, so a time shorter than one frame does nothing.
        // Time moves first and the state after it, so Advance sees the new time.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames();
            influence.Advance(state);
        }
    }
};

TEST_F(InfluenceTest, DosesCombineByTheTypeAndStayWithin0And1) {
    struct Case {
        InfluenceType type;
        float start, dose, expected;
    };
    // An additive dose is clamped at both ends: 1.0 + 0.2 stays 1, and 0.2 - 0.5 becomes 0. The
    // diminishing dose of 1.0 takes 0.4 only halfway to full, to 0.7. A maximum keeps the larger
    // of level and dose.
    const Case cases[] = {
        {InfluenceType::Additive, 0.8f, 0.2f, 1.0f}, {InfluenceType::Additive, 1.0f, 0.2f, 1.0f},
        {InfluenceType::Additive, 0.2f, -0.5f, 0.0f}, {InfluenceType::Diminishing, 0.4f, 1.0f, 0.7f},
        {InfluenceType::Max, 0.8f, 0.5f, 0.8f},       {InfluenceType::Max, 0.3f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        Influence influence;
        influence.Type = c.type;
        Influence::State state;
        state.TargetLevel = c.start;
        influence.AddDose(state, c.dose);
        EXPECT_FLOAT_EQ(state.TargetLevel, c.expected) << static_cast<int>(c.type) << " " << c.start;
        // Each dose stamps the time, even one that leaves the level where it was.
        EXPECT_EQ(state.LastConsumptionTime, engine::Time::Now());
    }
    // A type outside the known ones throws and is not quietly ignored.
    Influence unknown;
    unknown.Type = static_cast<InfluenceType>(7);
    Influence::State state;
    EXPECT_THROW(unknown.AddDose(state, 0.1f), engine::ArgumentOutOfRange);
}

TEST_F(InfluenceTest, FiveBeersFillAlcoholWhichHoldsThenDecaysAtItsRate) {
    const Influence& alcohol = *Influence::Alcohol();
    EXPECT_EQ(Influence::AllInfluences().size(), 3u);
    Influence::State state;
    // Six doses of 0.2 would add up to 1.2, so the sixth also shows the clamp at 1.
    for (int beer = 0; beer < 6; ++beer) alcohol.AddDose(state, 0.2f);
    EXPECT_FLOAT_EQ(state.TargetLevel, 1.0f);

    Influence::State drunk;
    drunk.TargetLevel = 0.6f;
    drunk.LastConsumptionTime = engine::Time::Now();
    Run(alcohol, drunk, 7.0f);
    EXPECT_FLOAT_EQ(drunk.TargetLevel, 0.6f);
    EXPECT_NEAR(drunk.CurrentLevel, 0.6f, 1e-4f);  // the current level has caught up
    Run(alcohol, drunk, 6.0f);
    EXPECT_NEAR(drunk.TargetLevel, 0.3f, 1e-5f);
    // The remaining 0.3 would be used up within this time, so the target would fall below zero if
    // it were not stopped. The exact comparison with zero shows that it is.
    Run(alcohol, drunk, 6.25f);
    EXPECT_EQ(drunk.TargetLevel, 0.0f);
    EXPECT_GT(drunk.CurrentLevel, 0.0f);  // trails the target
}

TEST_F(InfluenceTest, AnInstantInfluenceJumpsAndAMaxDoseRestartsTheDecayTimer) {
    const Influence& shellshock = *Influence::Shellshock();
    Influence::State state;
    shellshock.AddDose(state, 0.8f);
    Run(shellshock, state, kFrame);
    EXPECT_EQ(state.CurrentLevel, 0.8f);
    Run(shellshock, state, 6.0f);
    shellshock.AddDose(state, 0.5f);  // weaker: the level stays, the clock restarts
    // By now 12 s have passed since the 0.8 dose but only 6 s since the weaker one. The level has
    // not dropped because the decay counts from the latest dose.
    Run(shellshock, state, 6.0f);
    EXPECT_EQ(state.TargetLevel, 0.8f);
}

TEST_F(InfluenceTest, AmmunitionRunsDownUnlessInfiniteAndRunningDryAfterShootingPromptsThrowing) {
    AddValue("Game.TutorialPrompt", "Shooting");
    AddValue("Game.TutorialPrompt", "Throwing");
    std::vector<std::string> shown;
    bool shootingShown = false;
    services->hasShownTutorial = [&](const engine::Ref<Game::TutorialPrompt>& prompt) {
        return shootingShown && prompt == Game::TutorialPrompt::Shooting();
    };
    services->showTutorial = [&](const engine::Ref<Game::TutorialPrompt>& prompt) { shown.push_back(prompt->Name()); };

    engine::SceneObject& gun = engine::SceneObject::Create("Gun");
    // The storage takes its starting amount when it is activated, so the field has to be set while
    // the object is still inactive.
    gun.SetActive(false);
    Game::AmmoStorage& ammo = gun.Add<Game::AmmoStorage>();
    ammo._startingAmmo = 2;
    gun.SetActive(true);
    EXPECT_EQ(ammo.CurrentAmmo(), 2);
    ammo.ConsumeAmmo();
    ammo.ConsumeAmmo();
    EXPECT_FALSE(ammo.HasSomeAmmo());
    EXPECT_TRUE(shown.empty());  // the shooting prompt was never shown
    // One more round lets the storage run dry a second time, now with the shooting prompt counted
    // as shown. Only this second time asks for the throwing prompt.
    ammo.AddAmmo(1);
    shootingShown = true;
    ammo.ConsumeAmmo();
    EXPECT_EQ(shown, std::vector<std::string>{"Throwing"});

    Game::Cheats::InfiniteAmmo = true;
    EXPECT_TRUE(ammo.HasSomeAmmo());
    // Under the cheat a shot takes nothing, so the count stays at 0 and not -1, and an empty
    // storage does not prompt again.
    ammo.ConsumeAmmo();
    EXPECT_EQ(ammo.CurrentAmmo(), 0);
    EXPECT_EQ(shown.size(), 1u);
    ammo.AddAmmo(50);
    // Replenishing sets the count to the starting amount and does not add to it, so 50 rounds go
    // down to 2.
    ammo.ReplenishAmmo();
    EXPECT_EQ(ammo.CurrentAmmo(), 2);
}

// Writes its owner's name into a list shared with the test, which reveals both who was told and in
// what order. The list must be set before the first interaction.
class Bottle final : public engine::Behaviour, public Game::IInteractable {
    ENGINE_TYPE_NO_MEMBERS(Bottle, engine::Behaviour, "PlayerTest.Bottle");

public:
    void OnInteraction() override { order->push_back(Owner().Name()); }
    std::vector<std::string>* order = nullptr;
};

TEST_F(InfluenceTest, AnInteractableDismissesItsShownPromptAndTellsEveryInteractableBelowIt) {
    AddValue("Game.TutorialPrompt", "Drinking");
    AddValue("Game.TutorialPrompt", "Kicking");
    engine::Ref<Game::TutorialPrompt> current = Game::TutorialPrompt::Kicking();
    std::vector<std::string> dismissed;
    services->currentTutorial = [&] { return current; };
    services->dismissPrompt = [&](const engine::Ref<Game::TutorialPrompt>& p) { dismissed.push_back(p->Name()); };

    std::vector<std::string> order;
    engine::SceneObject& fridge = engine::SceneObject::Create("Fridge");
    fridge.SetActive(false);
    Game::Interactable& interactable = fridge.Add<Game::Interactable>();
    interactable._interactionTutorial = Game::TutorialPrompt::Drinking();
    fridge.Add<Bottle>().order = &order;
    Child(fridge, "Shelf").Add<Bottle>().order = &order;
    fridge.SetActive(true);

    // The prompt on show is a different one, so it is left alone, yet the bottles are still told.
    // The fridge's own component comes before the one on its child.
    interactable.Interact();
    EXPECT_TRUE(dismissed.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"Fridge", "Shelf"}));
    // The service lambda holds this variable by reference, so the assignment changes which prompt
    // is on show for the next interaction.
    current = Game::TutorialPrompt::Drinking();
    interactable.Interact();
    EXPECT_EQ(dismissed, std::vector<std::string>{"Drinking"});
}

}  // namespace
}  // namespace player_test
