/*
 * Tests the actions and the combined condition that triggers in a level run. Each test puts an
 * action on an object of its own, fills its fields and starts it, then looks for the effect where
 * it lands: on scene objects, on the player and camera, or in recording fakes placed in the
 * service slots. Tests involving the player make one first, and those that depend on time run
 * frames after the start. Captured log entries show whether an action without its service or data
 * stays quiet.
 */
#include <cmath>
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Snake.h"
#include "game/state/GameplaySong.h"
#include "game/state/StoryCharacter.h"
#include "game/state/TutorialPrompt.h"
#include "game/world/ActivateDeactivateAction.h"
#include "game/world/ChangeSongAction.h"
#include "game/world/FadeCameraAction.h"
#include "game/world/KillEnemiesAction.h"
#include "game/world/LogDebugMessageAction.h"
#include "game/world/MultiCondition.h"
#include "game/world/PlaySoundAction.h"
#include "game/world/ReturnCameraToPlayerPositionAction.h"
#include "game/world/SetCameraPositionAction.h"
#include "game/world/SetPlayerControlModeAction.h"
#include "game/world/SetPlayerPositionAction.h"
#include "game/world/SetSnakeTargetAction.h"
#include "game/world/ShowDialogueAction.h"
#include "game/world/ShowTutorialAction.h"
#include "platform/math/testing.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/world/TriggerFixture.h"

namespace trigger_test {

using engine::Quat;
using engine::Vec3;

// Compares where two axes end up, since a quaternion and its negative are the same rotation with
// different components. Two axes are needed: forward alone would not notice a roll around it.
bool SameRotation(const Quat& a, const Quat& b) {
    return engine::ApproxEqual(a * Vec3::Forward(), b * Vec3::Forward()) && engine::ApproxEqual(a * Vec3::Up(), b * Vec3::Up());
}

class ActionTest : public rig_test::PlayerWorldFixture {
protected:
    // Captures the log for the whole test, so that a test can assert that no errors or exceptions
    // were reported.
    engine::testing::ScopedLogCapture log;

    // A new object holding one action of type T.
    template <class T>
    static T& Action(const char* name = "Action") {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        return o.Add<T>();
    }
    static engine::SceneObject& Named(const char* name) { return engine::SceneObject::Create(name); }
};

TEST_F(ActionTest, AMultiConditionCountsEveryListedConditionByItsRawResult) {
    engine::SceneObject& checks = Named("Checks");
    std::vector<FixedCondition*> listed;
    for (bool result : {true, false, true}) {
        FixedCondition& c = checks.Add<FixedCondition>();
        c.result = result;
        listed.push_back(&c);
    }
    // This condition's result is true. If its invert flag counted here, the progress below would
    // be 1 and not 2.
    listed[2]->_invert = true;  // ignored inside the multi-condition
    auto& multi = Named("Multi").Add<Game::MultiCondition>();
    for (FixedCondition* c : listed) multi._conditions.emplace_back(c);

    EXPECT_FALSE(multi.Evaluate());
    EXPECT_EQ(multi.GetCurrentProgressNumber(), 2);
    EXPECT_EQ(multi.GetTagetProgressNumber(), 3);
    // The second condition is already false, yet the third is still evaluated; the progress number
    // depends on that.
    for (FixedCondition* c : listed) EXPECT_EQ(c->evaluations, 1);  // never stops early

    listed[1]->result = true;
    EXPECT_TRUE(multi.Evaluate());
    EXPECT_EQ(multi.GetCurrentProgressNumber(), 3);

    // Its own invert flag is applied by its trigger.
    multi._invert = true;
    // The trigger goes on the same object as the multi-condition. All three conditions now hold,
    // so the result is true, the trigger turns it into false, and it does not fire.
    TestTrigger& trigger = multi.Owner().Add<TestTrigger>();
    trigger.TryTrigger();
    EXPECT_FALSE(trigger.HasTriggered());

    auto& empty = Named("Empty").Add<Game::MultiCondition>();
    // With nothing listed nothing can fail, so the result is true with a target of 0.
    EXPECT_TRUE(empty.Evaluate());
    EXPECT_EQ(empty.GetTagetProgressNumber(), 0);

    // Gizmos skip empty entries; an empty entry cannot be evaluated.
    multi._conditions.insert(multi._conditions.begin() + 1, engine::Ref<Game::TriggerCondition>());
    const std::vector<Game::TriggerGizmo> gizmos = multi.GetTriggerGizmos();
    // The list now has four entries, one of them empty, which leaves three gizmos. All the
    // conditions sit on the one object, so the first arrow points there.
    ASSERT_EQ(gizmos.size(), 3u);
    EXPECT_EQ(std::get<Game::TriggerGizmo::Arrow>(gizmos[0].Shape).TargetObject.TryGet(), &checks);
    // Evaluation, unlike drawing, does not skip the empty entry, so a reference left unset shows
    // up as an error and not as a condition that quietly passes.
    EXPECT_THROW(multi.Evaluate(), engine::MissingObject);
}

// The action activates its first list and then deactivates its second, so for an object in both
// the second step decides. In the reverse order the door block would end up active.
TEST_F(ActionTest, ActivateDeactivateLeavesAnObjectNamedInBothInactive) {
    engine::SceneObject& a = Named("Lamp");
    engine::SceneObject& b = Named("Door Block");
    engine::SceneObject& c = Named("Crate");
    a.SetActive(false);
    b.SetActive(false);
    auto& action = Action<Game::ActivateDeactivateAction>();
    action._activateObjects = {engine::Ref<engine::SceneObject>(&a), engine::Ref<engine::SceneObject>(&b)};
    action._deactivateObjects = {engine::Ref<engine::SceneObject>(&b), engine::Ref<engine::SceneObject>(&c)};
    action.StartExecution();
    EXPECT_TRUE(a.IsActiveFlag());
    EXPECT_FALSE(b.IsActiveFlag());
    EXPECT_FALSE(c.IsActiveFlag());
}

TEST_F(ActionTest, DescriptionsNameWhatTheActionsDo) {
    engine::SceneObject& a = Named("Lamp");
    engine::SceneObject& b = Named("Fan");
    auto& both = Action<Game::ActivateDeactivateAction>();
    both._activateObjects = {engine::Ref<engine::SceneObject>(&a), engine::Ref<engine::SceneObject>(&b)};
    both._deactivateObjects = {engine::Ref<engine::SceneObject>(&b)};
    auto& onlyOff = Action<Game::ActivateDeactivateAction>();
    onlyOff._deactivateObjects = {engine::Ref<engine::SceneObject>(&a)};
    auto& onlyOn = Action<Game::ActivateDeactivateAction>();
    onlyOn._activateObjects = {engine::Ref<engine::SceneObject>(&b)};
    // All fields stay unset, here and in the other actions named for what they lack, to show what
    // an unfilled action says about itself.
    auto& neither = Action<Game::ActivateDeactivateAction>();

    // An empty song reference has a meaning of its own, so it is described as the original song,
    // while an empty message, sound or tutorial gives an empty text.
    auto& originalSong = Action<Game::ChangeSongAction>();
    auto& bossSong = Action<Game::ChangeSongAction>();
    bossSong._song = engine::Assets::CreateDataAsset<Game::GameplaySong>("Boss Theme");
    auto& fade = Action<Game::FadeCameraAction>();
    fade._fade = Game::FadeMode::FadeFromBlack;
    auto& silent = Action<Game::LogDebugMessageAction>();
    auto& message = Action<Game::LogDebugMessageAction>();
    message._message = "Reached the roof";
    auto& noSound = Action<Game::PlaySoundAction>();
    auto& ring = Action<Game::PlaySoundAction>();
    ring._soundBank = player_test::SoundBank("Phone Ring");
    auto& cutscene = Action<Game::SetPlayerControlModeAction>();
    cutscene._mode = Game::PlayerControlMode::CutsceneControlled;
    auto& noPrompt = Action<Game::ShowTutorialAction>();
    auto& prompt = Action<Game::ShowTutorialAction>();
    prompt._tutorial = Framework::ScriptableEnum::GetValue<Game::TutorialPrompt>("Kicking");

    // The pointers are to the common base, so one loop can check every kind of action. In the
    // first four rows an empty list drops its whole line, and the line break appears only between
    // two lines. The fan is named on both sides, as the text follows the lists and not the final
    // state.
    const std::pair<const Game::TriggerComponent*, std::string> cases[] = {
        {&both, "Activate: Lamp, Fan\nDeactivate: Fan"},
        {&onlyOff, "Deactivate: Lamp"},
        {&onlyOn, "Activate: Fan"},
        {&neither, ""},
        {&originalSong, "Change song: Original Song"},
        {&bossSong, "Change song: Boss Theme"},
        {&fade, "Set Camera Fade: FadeFromBlack"},
        {&silent, ""},
        {&message, "Log Message: Reached the roof"},
        {&noSound, ""},
        {&ring, "Play sound: Phone Ring"},
        {&cutscene, "Set Control Mode: CutsceneControlled"},
        {&noPrompt, ""},
        {&prompt, "Show Tutorial: Kicking"},
    };
    for (const auto& [component, expected] : cases) EXPECT_EQ(component->GetDescription(), expected);
}

TEST_F(ActionTest, DialogueDescriptionsShortenTheTextByCharacters) {
    // Exactly 30 characters, the longest text that is kept whole.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    // Each of these characters takes three bytes in UTF-8, so the 30 that are kept fill 90 bytes.
    // A limit counted in bytes would cut after 10 characters.
    const std::string wide = "你好你好你好你好你好你好你好你好你好你好你好你好你好你好你好你";  // 31 characters
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {thirty, thirty},
        {thirty + "4", thirty + "..."},
        {wide, wide.substr(0, 90) + "..."},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Game::ShowDialogueAction::GetTruncatedText(text), expected);

    auto& line = Action<Game::ShowDialogueAction>();
    line._text = "Get out of my building";
    // Without a character there is no name and no colon in front, and at 22 characters the text is
    // not shortened.
    EXPECT_EQ(line.GetDescription(), "Get out of my building");
    engine::Ref<Game::StoryCharacter> landlord = engine::Assets::CreateDataAsset<Game::StoryCharacter>("Landlord");
    // The name shown is this field, not the asset's own name, which differs here so that the two
    // cannot be confused.
    landlord->DialogueName = "The Landlord";
    line._character = landlord;
    EXPECT_EQ(line.GetDescription(), "The Landlord: Get out of my building");
}

TEST_F(ActionTest, HudAndTutorialActionsHandTheirDataToThoseServices) {
    std::vector<std::string> calls;
    auto& fade = Action<Game::FadeCameraAction>();
    fade._fade = Game::FadeMode::FadeFromBlack;
    fade._duration = 2.5f;
    fade._fadeDelay = 0.5f;
    auto& line = Action<Game::ShowDialogueAction>();
    line._text = "Hello";
    line._character = engine::Assets::CreateDataAsset<Game::StoryCharacter>("Caller");
    auto& tutorial = Action<Game::ShowTutorialAction>();
    tutorial._tutorial = Framework::ScriptableEnum::GetValue<Game::TutorialPrompt>("Shooting");

    // Without the services nothing happens.
    fade.StartExecution();
    // With the slots still empty, the actions must skip the call silently; the log check below
    // would catch an exception or an error.
    line.StartExecution();
    tutorial.StartExecution();
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u);

    (*services).fadeScreen = [&](Game::FadeMode mode, float duration, float delay) {
        // Packs the arguments into one string in the order in which they arrive, so a swap of
        // duration and delay would show as "0.5 2.5".
        std::string call = "fade ";
        call += std::to_string(static_cast<int>(mode));
        for (float f : {duration, delay}) {
            call += ' ';
            call += engine::text::FloatToText(f);
        }
        calls.push_back(call);
    };
    (*services).showDialogue = [&](std::string_view text, const engine::Ref<Game::StoryCharacter>& who) {
        // The text arrives as a view, so it is copied into a string before it is stored.
        std::string call(text);
        call.append(" from ").append(who->Name());
        calls.push_back(call);
    };
    (*services).showTutorial = [&](const engine::Ref<Game::TutorialPrompt>& p) { calls.push_back(p->Name()); };
    // The same objects do their work again, now with the slots filled. One call per action is
    // expected, which also shows that the earlier runs left nothing waiting.
    fade.Execute();
    line.Execute();
    tutorial.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"fade 1 2.5 0.5", "Hello from Caller", "Shooting"}));
}

TEST_F(ActionTest, PlaySoundPlaysItsBankAndNothingWithoutOne) {
    // Without a bank the action still has to finish, or whatever waits for it would never go on.
    auto& silent = Action<Game::PlaySoundAction>();
    silent.StartExecution();
    EXPECT_TRUE(silent.HasFinishedExecution());
    auto& ring = Action<Game::PlaySoundAction>();
    ring._soundBank = player_test::SoundBank("Phone Ring");
    // A bank that has not been played reports an infinite time, so the change to a finite one
    // below is the proof that it played.
    EXPECT_TRUE(std::isinf(ring._soundBank->TimeSinceLastPlayed()));
    ring.StartExecution();
    EXPECT_FALSE(std::isinf(ring._soundBank->TimeSinceLastPlayed()));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ActionTest, KillEnemiesWakesKillsAndTipsEachEnemy) {
    engine::SceneObject& root = Named("Sleeper");
    // Switched off before the components are added, so that the enemy is still asleep when the
    // action reaches it.
    root.SetActive(false);
    Game::Health& health = root.Add<Game::Health>();
    Game::Enemy& enemy = root.Add<Game::Enemy>();
    auto& action = Action<Game::KillEnemiesAction>();
    action._enemies = {engine::Ref<Game::Enemy>(&enemy)};
    // The first draw sets the tilt about x and the second the tilt about z, each between -20 and
    // 20 degrees: 0 gives -20 and 1 gives 20.
    engine::testing::ScopedRandomScript random({0.0f, 1.0f});
    action.StartExecution();
    EXPECT_TRUE(root.IsActiveInTree());
    EXPECT_TRUE(health.IsDead());
    EXPECT_TRUE(SameRotation(root.GetTransform().Rotation(), Quat::FromEuler(-20.0f, 0.0f, 20.0f)));
    // Both scripted draws were used up.
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(ActionTest, SnakesAreGivenTheTarget) {
    engine::SceneObject& goal = Named("Drain");
    auto& action = Action<Game::SetSnakeTargetAction>();
    Game::Snake& a = Named("Snake A").Add<Game::Snake>();
    Game::Snake& b = Named("Snake B").Add<Game::Snake>();
    action._snakes = {engine::Ref<Game::Snake>(&a), engine::Ref<Game::Snake>(&b)};
    // The target is the goal's transform, so the snakes refer to the object itself and not to a
    // position noted once.
    action._target = engine::Ref<engine::Transform>(&goal.GetTransform());
    action.StartExecution();
    EXPECT_EQ(a.Target().TryGet(), &goal.GetTransform());
    EXPECT_EQ(b.Target().TryGet(), &goal.GetTransform());
}

TEST_F(ActionTest, CameraAndPlayerActionsPlaceTheCameraAndThePlayer) {
    rig_test::PlayerParts p = MakePlayer({2.0f, 0.0f, 3.0f});
    Frames(1);
    engine::SceneObject& mark = Named("Mark");
    // Pitch and yaw are both set, so the camera check below covers more than a turn about the
    // vertical.
    mark.GetTransform().SetWorldPose({5.0f, 4.0f, 1.0f}, Quat::FromEuler(10.0f, 90.0f, 0.0f));

    auto& cutscene = Action<Game::SetPlayerControlModeAction>();
    cutscene._mode = Game::PlayerControlMode::CutsceneControlled;
    cutscene.StartExecution();
    EXPECT_EQ(p.player->ControlMode(), Game::PlayerControlMode::CutsceneControlled);

    auto& camera = Action<Game::SetCameraPositionAction>();
    camera._positionTransform = engine::Ref<engine::Transform>(&mark.GetTransform());
    camera.StartExecution();
    EXPECT_TRUE(engine::ApproxEqual(p.camera->GetTransform().Position(), Vec3{5.0f, 4.0f, 1.0f}));
    EXPECT_TRUE(SameRotation(p.camera->GetTransform().Rotation(), mark.GetTransform().Rotation()));

    auto& player = Action<Game::SetPlayerPositionAction>();
    // The mark is reused for the player, so it is moved only after the camera has been checked
    // against its first pose.
    mark.GetTransform().SetWorldPose({-1.0f, 0.0f, 6.0f}, Quat::FromEuler(0.0f, 180.0f, 0.0f));
    player._positionTransform = engine::Ref<engine::Transform>(&mark.GetTransform());
    player.StartExecution();
    EXPECT_TRUE(engine::ApproxEqual(p.root->GetTransform().Position(), Vec3{-1.0f, 0.0f, 6.0f}));
    EXPECT_TRUE(SameRotation(p.root->GetTransform().Rotation(), mark.GetTransform().Rotation()));
}

TEST_F(ActionTest, TheCameraReturnsToThePlayersEyesOverItsDuration) {
    Floor();
    rig_test::PlayerParts p = MakePlayer({2.0f, 0.0f, 3.0f});
    // Under cutscene control the camera stays where it is put. That is what lets it wait at the
    // far point for a frame further down.
    p.player->SetControlMode(Game::PlayerControlMode::CutsceneControlled);
    Frames(8);
    // The eyes sit 0.25 below the top of the player. The position is read after the frames above,
    // so it is where the player stands by then.
    const Vec3 eyes = p.root->GetTransform().Position() + Vec3{0.0f, Game::Player::Height() - 0.25f, 0.0f};
    const Vec3 away{2.0f, 5.0f, -5.0f};

    // A 0 s return places the camera at once.
    p.camera->SetPositionAndRotation(away, Quat::FromEuler(0.0f, 90.0f, 0.0f));
    auto& instant = Action<Game::ReturnCameraToPlayerPositionAction>();
    // No frame runs between the start and the checks, so the move must happen within the start
    // itself.
    instant.StartExecution();
    EXPECT_TRUE(engine::ApproxEqual(p.camera->GetTransform().Position(), eyes));
    EXPECT_TRUE(SameRotation(p.camera->GetTransform().Rotation(), p.root->GetTransform().Rotation()));

    // Half a second, linear: a quarter second in it is half way, at the end it is there.
    p.camera->SetPositionAndRotation(away, Quat::FromEuler(0.0f, 90.0f, 0.0f));
    auto& slow = Action<Game::ReturnCameraToPlayerPositionAction>();
    slow._duration = 0.5f;
    Frames(1);
    slow.StartExecution();
    // Starting the slow return must not move the camera yet; the move begins with the frames that
    // follow.
    EXPECT_TRUE(engine::ApproxEqual(p.camera->GetTransform().Position(), away));
    // At 1/64 s a frame, 16 frames are 0.25 s, half of the 0.5 s. The position is then the mean of
    // both ends, and the yaw is halfway from 90 to the player's 0, which is 45.
    Frames(16);
    EXPECT_TRUE(engine::ApproxEqual(p.camera->GetTransform().Position(), (away + eyes) * 0.5f));
    EXPECT_TRUE(SameRotation(p.camera->GetTransform().Rotation(), Quat::FromEuler(0.0f, 45.0f, 0.0f)));
    // That makes 36 frames where 32 are enough, so the camera must also stay at the eyes and not
    // run past them.
    Frames(20);
    EXPECT_TRUE(engine::ApproxEqual(p.camera->GetTransform().Position(), eyes));
    // Pins the eye height to a plain number: 1.5 above the feet, which means a player height of
    // 1.75.
    EXPECT_TRUE(engine::ApproxEqual(p.root->GetTransform().Position() + Vec3{0.0f, 1.5f, 0.0f}, eyes));
}

}  // namespace trigger_test
