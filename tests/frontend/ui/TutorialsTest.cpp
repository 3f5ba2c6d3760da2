// Prompts on the tutorial line: one at a time, dismissed ones kept for the run.
#include <cmath>
#include <string>

#include "frontend/ui/TutorialManager.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "game/state/Layer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "tests/frontend/ui/MenusFixture.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace menus_test {
namespace {

using Game::TutorialPrompt;
using engine::Ref;

// Shows, drops and dismisses tutorial prompts through the static calls of the manager and checks
// the text line after each step. The fixture registers four prompts and then builds a level object
// that holds the text line and the manager. Tests can destroy that level and make another, which
// separates what belongs to a level (the prompt on display) from what lasts for the run (the
// dismissed marks). The last tests reach the same manager through the service slots and through a
// trigger volume.
class TutorialsTest : public MenusTest {
protected:
    TutorialsTest() {
        AddPrompts();
        MakeLevel();
    }
    // Separate from the constructor because a full reset drops the registered values and they must
    // be added again. Drinking ignores its dismissed mark and Throwing is silent; the other two
    // take the defaults.
    static void AddPrompts() {
        player_test::AddValue("Game.TutorialPrompt", "Kicking", R"("Text":"Kick the door")");
        player_test::AddValue("Game.TutorialPrompt", "Shooting", R"("Text":"Shoot")");
        player_test::AddValue("Game.TutorialPrompt", "Drinking", R"("Text":"Drink","ShowEveryTime":true)");
        player_test::AddValue("Game.TutorialPrompt", "Throwing", R"("Text":"Throw","PlaySound":false)");
    }

    // The level's manager and text line, as a scene brings them.
    void MakeLevel() {
        engine::SceneObject& o = engine::SceneObject::Create("Tutorials");
        o.SetActive(false);  // its fields set before it comes alive
        label = &o.Add<engine::Text>();
        // A non-empty start, so that an empty line later proves it was cleared rather than never
        // filled.
        label->SetText("placeholder");
        o.Add<Frontend::TutorialText>()._text = label;
        manager = &o.Add<Frontend::TutorialManager>();
        manager->_tutorialSound = sound;
        level = &o;
        o.SetActive(true);
    }
    // The frame lets the destruction take effect. Afterwards label, manager and level belong to a
    // level that is gone, so MakeLevel must run before Line() is used again.
    void LeaveLevel() {
        engine::Destroy(Ref<engine::Object>(level));
        Frames(1);
    }
    std::string Line() const { return label->GetText(); }
    // The time since the last play is infinite until the sound has been played once.
    bool SoundPlayed() const { return !std::isinf(sound->TimeSinceLastPlayed()); }

    // Initialised before the constructor's body runs, so MakeLevel can already hand it to the
    // manager.
    Ref<SoundManager::EffectSoundBank> sound = player_test::SoundBank("Tutorial");
    engine::SceneObject* level = nullptr;
    engine::Text* label = nullptr;
    Frontend::TutorialManager* manager = nullptr;
};

using M = Frontend::TutorialManager;

TEST_F(TutorialsTest, OnePromptAtATimeAndOnlyTheShownOneIsDismissed) {
    EXPECT_EQ(Line(), "");  // emptied at creation
    M::ShowTutorial(TutorialPrompt::Kicking());
    EXPECT_EQ(Line(), "Kick the door");
    EXPECT_TRUE(SoundPlayed());
    EXPECT_TRUE(M::IsShowingTutorial());

    M::ShowTutorial(TutorialPrompt::Shooting());  // dropped, not queued
    EXPECT_EQ(M::CurrentTutorial(), TutorialPrompt::Kicking());
    M::DismissPrompt(TutorialPrompt::Shooting());  // not on display: nothing changes
    EXPECT_EQ(Line(), "Kick the door");
    EXPECT_FALSE(M::HasShown(TutorialPrompt::Shooting()));
    EXPECT_FALSE(M::HasShown(TutorialPrompt::Kicking()));  // showing marks nothing

    M::DismissPrompt(TutorialPrompt::Kicking());
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(M::IsShowingTutorial());
    EXPECT_TRUE(M::HasShown(TutorialPrompt::Kicking()));

    M::ShowTutorial(TutorialPrompt::Kicking());  // dismissed in this run
    EXPECT_EQ(Line(), "");
    M::ShowTutorial(TutorialPrompt::Shooting());  // its situation came again
    EXPECT_EQ(Line(), "Shoot");
}

TEST_F(TutorialsTest, WhatWasDismissedIsKeptAcrossLevelsButNotAcrossRuns) {
    // Three prompts meet the level change in different states: Drinking dismissed but repeatable,
    // Kicking dismissed for good, Shooting still on display.
    M::ShowTutorial(TutorialPrompt::Drinking());
    M::DismissPrompt(TutorialPrompt::Drinking());
    M::ShowTutorial(TutorialPrompt::Kicking());
    M::DismissPrompt(TutorialPrompt::Kicking());
    M::ShowTutorial(TutorialPrompt::Shooting());  // left on display with the level
    LeaveLevel();
    // The prompt on display goes with its level, and the static question can still be asked while
    // no level exists.
    EXPECT_FALSE(M::IsShowingTutorial());
    MakeLevel();

    M::ShowTutorial(TutorialPrompt::Kicking());
    EXPECT_EQ(Line(), "");
    // Leaving the level did not count as dismissing, so Shooting may appear again.
    M::ShowTutorial(TutorialPrompt::Shooting());
    EXPECT_EQ(Line(), "Shoot");
    // Frees the line; otherwise Drinking would be dropped as a second prompt.
    M::DismissPrompt(TutorialPrompt::Shooting());
    M::ShowTutorial(TutorialPrompt::Drinking());  // shows every time
    EXPECT_EQ(Line(), "Drink");
    // The mark is kept for a repeatable prompt too; it just does not stop it from being shown.
    EXPECT_TRUE(M::HasShown(TutorialPrompt::Drinking()));

    engine::testing::ResetAll();  // a new run of the program
    AddPrompts();
    // The sound is made again after the reset and before MakeLevel, which passes it to the new
    // manager.
    sound = player_test::SoundBank("Tutorial");
    MakeLevel();
    EXPECT_FALSE(M::HasShown(TutorialPrompt::Kicking()));
    M::ShowTutorial(TutorialPrompt::Kicking());
    EXPECT_EQ(Line(), "Kick the door");
}

TEST_F(TutorialsTest, APromptMadeAfterTheFirstQuestionIsKeptTooAndEarlierMarksStay) {
    M::ShowTutorial(TutorialPrompt::Kicking());
    M::DismissPrompt(TutorialPrompt::Kicking());
    // Created when marks have already been asked for and stored, so the marks must make room for a
    // new value without losing the one for Kicking.
    const Ref<TutorialPrompt> late = Framework::ScriptableEnum::CreateRuntimeValue<TutorialPrompt>("Use The Phone");
    late->Text = "Answer it";
    EXPECT_FALSE(M::HasShown(late));
    M::ShowTutorial(late);
    EXPECT_EQ(Line(), "Answer it");
    M::DismissPrompt(late);
    EXPECT_TRUE(M::HasShown(late));
    EXPECT_TRUE(M::HasShown(TutorialPrompt::Kicking()));
}

TEST_F(TutorialsTest, ASilentPromptPlaysNoSound) {
    M::ShowTutorial(TutorialPrompt::Throwing());
    EXPECT_EQ(Line(), "Throw");
    EXPECT_FALSE(SoundPlayed());
}

TEST_F(TutorialsTest, ThePlayerAndTheLevelReachThePromptsThroughTheSlots) {
    Game::ServiceSlots& services = Game::ServiceSlots::Get();
    services.showTutorial(TutorialPrompt::Shooting());
    EXPECT_EQ(services.currentTutorial(), TutorialPrompt::Shooting());
    // Takes no argument: this slot dismisses the shooting prompt only, which is the one on display
    // here.
    Game::GameSlots::Get().dismissShootingPrompt();
    // With nothing on display the slot returns an empty reference.
    EXPECT_FALSE(services.currentTutorial());
    EXPECT_TRUE(services.hasShownTutorial(TutorialPrompt::Shooting()));
    services.showTutorial(TutorialPrompt::Throwing());
    services.dismissPrompt(TutorialPrompt::Throwing());
    EXPECT_EQ(Line(), "");
}

TEST_F(TutorialsTest, ATriggerVolumeShowsItsPromptForThePlayerOnly) {
    // Without gravity the visitors stay inside the zone while the frames run.
    engine::Physics::SetGravity({});
    engine::SceneObject& zone = engine::SceneObject::Create("Door Zone");
    zone.SetLayer(Game::Layer::Trigger);
    engine::BoxCollider& box = zone.Add<engine::BoxCollider>();
    box.SetSize({4, 2, 4});
    box.SetTrigger(true);
    zone.Add<Frontend::TutorialTrigger>()._prompt = TutorialPrompt::Kicking();
    // Makes a small sphere with a body on the given layer. It is not moved, so it starts inside
    // the zone's box.
    auto visitor = [](const char* name, int32_t layer) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.Add<engine::SphereCollider>().SetRadius(0.3f);
        o.Add<engine::Rigidbody>();
    };
    // The enemy goes first: had it set off the zone, the line would no longer be empty at the
    // check that follows.
    visitor("Enemy", Game::Layer::Enemy);
    Frames(3);
    EXPECT_EQ(Line(), "");
    visitor("Player", Game::Layer::Player);
    Frames(3);
    EXPECT_EQ(Line(), "Kick the door");
}

}  // namespace
}  // namespace menus_test
