// The touch control layer: one persistent root on "Ctrl", controls bound by name, the provider
// per scene, the back button and its dialog, the revive panel, the hearts and the out-of-ammo
// reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/AmmoStorage.h"
#include "game/state/Layer.h"
#include "platform/addons/testing.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tests/frontend/input/TouchLayerFixture.h"

namespace touch_test {
namespace {

using Game::GameSettings;
using Game::GameState;

// Drives the touch layer end to end on a small game. Most tests build the canvas with MakeCtrl,
// bind it with Start, then change scenes, tap buttons and step frames. Results are read from the
// visibility of named parts and from GameSettings::Input(), the provider the game polls. The
// canvas has to be edited before Start, because controls are looked up by name there. A tap leaves
// a latched press behind, and the layer acts on it in a later frame, so a Frames call stands
// between a tap and its visible effect.
class TouchControlsTest : public TouchLayerFixture {};

// Inactive objects are included, so a duplicate that was merely hidden would still be counted.
int CountCtrlObjects() {
    int count = 0;
    for (engine::Transform* t : engine::FindAll<engine::Transform>(engine::Inactive::Include))
        if (t->Owner().Name() == "Ctrl") ++count;
    return count;
}

TEST_F(TouchControlsTest, OneRootOnCtrlOutlivesSceneLoadsAndOtherCtrlsGo) {
    engine::SceneObject& ctrl = MakeCtrl();
    // Zero scale and disabled multi-touch are deliberate wrong starting values: the expectations
    // below hold only if the set-up writes both.
    ctrl.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Input::SetMultiTouchEnabled(false);
    TouchControlsRoot& root = Start();
    EXPECT_EQ(TouchControlsRoot::Instance().TryGet(), &root);
    EXPECT_TRUE(ctrl.IsPersistent());
    EXPECT_EQ(ctrl.GetTransform().LocalScale(), TouchControlsRoot::VisibleScale);
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());

    // Running the set-up again adds nothing.
    Frontend::TouchControlsBootstrap::TrySetupControls();
    EXPECT_EQ(ctrl.GetAll<TouchControlsRoot>().size(), 1u);

    // A scene with its own "Ctrl": only the persistent one stays, bound to its own controls.
    Load("Ctrl Scene");
    Frames(1);
    EXPECT_EQ(CountCtrlObjects(), 1);
    EXPECT_EQ(TouchControlsRoot::Instance().TryGet(), &root);
    // The kick is checked in a player scene because elsewhere the provider does not read the touch
    // buttons.
    Load("Gun Level");
    Press(Button("KickButton"));
    EXPECT_TRUE(GameSettings::Input().IsKickPressed());

    // A second root destroys its own object.
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    other.Add<TouchControlsRoot>();
    Frames(1);
    EXPECT_EQ(engine::FindActiveByName("Other"), nullptr);
    EXPECT_EQ(TouchControlsRoot::Instance().TryGet(), &root);

    // Destroying the root returns the default provider.
    EXPECT_TRUE(GameSettings::HasCustomInputProvider());
    // Destroy takes effect during the following frame, hence the Frames call. Afterwards ctrl,
    // root and the fixture's ctrl_ all dangle and must not be used.
    engine::Destroy(engine::Ref<engine::Object>(&ctrl));
    Frames(1);
    EXPECT_FALSE(TouchControlsRoot::Instance());
    EXPECT_FALSE(GameSettings::HasCustomInputProvider());
}

TEST_F(TouchControlsTest, WithoutCtrlNoRootIsMadeAndTheKeyboardStays) {
    // Calls the hook directly, since Start expects a canvas with a root on it. Loading a player
    // scene shows that the missing canvas, not the kind of scene, keeps the provider away.
    Frontend::TouchControlsBootstrap::Initialize();
    Load("Gun Level");
    EXPECT_FALSE(TouchControlsRoot::Instance());
    EXPECT_FALSE(GameSettings::HasCustomInputProvider());
}

TEST_F(TouchControlsTest, FindTransformSearchesEachChildsSubtreeBeforeTheNextSibling) {
    engine::SceneObject& top = engine::SceneObject::Create("Top");
    engine::Transform& a = Rect(top.GetTransform(), "A");
    engine::Transform& b = Rect(a, "B");
    engine::Transform& deep = Rect(b, "X");
    // Shallower than the X inside B, but placed after A. A breadth-first search would return this
    // one; the depth-first order A, B, X reaches the deeper one first.
    Rect(top.GetTransform(), "X");
    Rect(a, "Y");
    engine::Transform& y = Rect(b, "Y");  // a later sibling of B's child, but inside B
    EXPECT_EQ(TouchControlsRoot::FindTransform(top.GetTransform(), "X"), &deep);
    // A child is compared before its own descendants: A's child Y comes after B's subtree.
    EXPECT_EQ(TouchControlsRoot::FindTransform(top.GetTransform(), "Y"), &y);
    // The transform the search starts from is not itself a candidate.
    EXPECT_EQ(TouchControlsRoot::FindTransform(top.GetTransform(), "Top"), nullptr);
    EXPECT_EQ(TouchControlsRoot::FindTransform(top.GetTransform(), "A"), &a);
}

TEST_F(TouchControlsTest, MissingPanelAndAreaAreMadeAndPromptTextsAreWritten) {
    MakeCtrl(false);
    Start();
    engine::SceneObject& panel = Part("Panel");
    engine::SceneObject& area = Part("Area");
    EXPECT_EQ(&panel.GetTransform(), ctrl_->GetTransform().Children().front());
    EXPECT_EQ(area.GetTransform().Parent(), &panel.GetTransform());
    for (engine::SceneObject* made : {&panel, &area}) {
        EXPECT_EQ(made->Layer(), Game::Layer::UI);
        ASSERT_NE(made->Get<engine::Image>(), nullptr);
        // Alpha 0 keeps the generated images invisible on screen.
        EXPECT_EQ(made->Get<engine::Image>()->GetColor().a, 0.0f);
        EXPECT_NE(made->Get<engine::CanvasRenderer>(), nullptr);
    }
    const auto* areaRect = dynamic_cast<engine::RectTransform*>(&area.GetTransform());
    ASSERT_NE(areaRect, nullptr);
    // The anchors leave the left 45 % of the panel free. With a panel 800 wide, the area starts at
    // x = 360 and reaches the right edge at 800.
    EXPECT_EQ(areaRect->AnchorMin(), (engine::Vec2{0.45f, 0.0f}));
    EXPECT_EQ(areaRect->AnchorMax(), (engine::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(areaRect->OffsetMin(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_NE(area.Get<Frontend::TouchLookArea>(), nullptr);
    // A second binding finds what the first made.
    Load("Extras", engine::LoadMode::Additive);
    // The additive load leaves the canvas in place and binds again, so a count of 2 here would
    // mean the panel had been made twice.
    EXPECT_EQ(ctrl_->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(panel.GetTransform().ChildCount(), 1u);
}

TEST_F(TouchControlsTest, BindingNamesButtonsDialogsHeartsAndPrompts) {
    MakeCtrl();
    // The dialog's confirm is the first candidate name present, not the first child.
    Rect(Part("isBack").GetTransform(), "Confirm").SetAsFirstSibling();
    // Has to follow the insertion of "Confirm", otherwise the binding would never see that
    // competing name.
    Start();
    for (const char* name : {"ShootButton", "ShootButton (1)", "KickButton", "RightButton", "JumpButton",
                             "InteractButton", "FullHealth", "ThrowButton", "PauseButton", "back", "Button (1)",
                             "refre", "Cancel"})
        EXPECT_NE(Part(name).Get<TouchActionButton>(), nullptr) << name;
    // "Button (1)" in the list above took the confirm role, although "Confirm" sits first in the
    // dialog.
    EXPECT_EQ(Part("Confirm").Get<TouchActionButton>(), nullptr);
    EXPECT_NE(Part("Area").Get<Frontend::TouchLookArea>(), nullptr);

    // The fixture set this label to "forward", so the binding overwrites existing text. Here the
    // prompt equals the object's name between dashes, while tu4 and tu5 get sentences unrelated to
    // their names.
    EXPECT_EQ(Part("前进").Get<engine::Text>()->GetText(), "—— 前进 ——");
    EXPECT_EQ(Part("按踢击踹开门").Get<engine::Text>()->GetText(), "—— 按踢击踹开门 ——");
    EXPECT_EQ(Part("tu4").Get<engine::Text>()->GetText(), "—— 在敌人进攻前踢翻敌人 ——");
    EXPECT_EQ(Part("tu5").Get<engine::Text>()->GetText(), "—— 继续探索房间，找到通往下一层的楼梯 ——");
    // The reminder is not one of the rewritten prompts and keeps the fixture's text.
    EXPECT_EQ(Part("没子弹提醒").Get<engine::Text>()->GetText(), "no bullets");
    // The fixture switched this on, so false proves that the binding changed it.
    EXPECT_FALSE(Part("底框").Get<engine::Image>()->PreserveAspect());
    // Reads the object's own flag: the panel above TU3 is hidden on the title screen, so Shown
    // would be false whatever the flag says.
    EXPECT_FALSE(Part("TU3").IsActiveFlag());
    EXPECT_FALSE(Part("isBack").IsActiveFlag());

    // The revive panel's buttons feed the provider.
    Load("Gun Level");
    // Tap calls the button's handlers directly, so the revive panel need not be visible for its
    // presses to latch.
    Tap(Button("refre"));
    Tap(Button("Cancel"));
    EXPECT_TRUE(GameSettings::Input().WasRevivePressed());
    EXPECT_TRUE(GameSettings::Input().WasReviveCancelled());
}

TEST_F(TouchControlsTest, PlayerScenesGetTheTouchControlsOtherScenesTheLayersKeyboard) {
    MakeCtrl();
    Start();
    engine::OnScreenJoystick* joystick = Part("Joystick").Get<engine::OnScreenJoystick>();
    struct Case {
        const char* scene;
        bool player;
        bool shootAndRight;
    };
    // Player and other scenes alternate, so each load switches the provider, in both directions.
    for (const Case& c : {Case{"Gun Level", true, true}, Case{"World Map", false, false},
                          Case{"Melee Level", true, false}, Case{"Title Screen", false, false}}) {
        SCOPED_TRACE(c.scene);
        // Joystick and jump are set before the load so that there is something for it to clear.
        engine::testing::SetJoystickValue(*joystick, {0.5f, 0.5f});
        Press(Button("JumpButton"));
        Load(c.scene);
        EXPECT_EQ(Shown("Panel"), c.player);
        // True in other scenes too: the keyboard provider used there is the layer's own and also
        // counts as custom.
        EXPECT_TRUE(GameSettings::HasCustomInputProvider());
        // The load cleared every flag; the joystick is centred outside player scenes.
        EXPECT_FALSE(Button("JumpButton").IsPressed());
        EXPECT_FALSE(GameSettings::Input().WasJumpPressed());
        if (!c.player) {
            EXPECT_EQ(joystick->Value(), (engine::Vec2{0.0f, 0.0f}));
        }
        Press(Button("KickButton"));
        // The button itself takes the press in each scene; only the touch provider passes it on.
        EXPECT_EQ(GameSettings::Input().IsKickPressed(), c.player);
        // Ends the hold so that the next scene starts with a fresh kick button.
        Release(Button("KickButton"));
        if (c.player) {
            for (const char* name : {"ShootButton", "ShootButton (1)", "RightButton"})
                EXPECT_EQ(Part(name).IsActiveFlag(), c.shootAndRight) << name;
        }
    }
}

TEST_F(TouchControlsTest, BackAsksFirstThenLeavesForTheMapUnpausedAndOutsideTheSceneFlow) {
    MakeCtrl();
    Start();
    // The title screen and an empty history hide it.
    EXPECT_FALSE(Part("back").IsActiveFlag());
    // Goes through GameState, unlike Load, and so gives the back button a history to be shown for.
    ChangeScene("Gun Level");
    EXPECT_TRUE(Shown("back"));
    // A copy, because the comparison after leaving needs the entries as they were now, not the
    // live container.
    const std::vector<GameState::SceneHistoryEntry> history(GameState::SceneHistory().begin(),
                                                            GameState::SceneHistory().end());

    // Back opens the dialog and tells the host; the game goes on meanwhile.
    Tap(Button("back"));
    Frames(1);
    EXPECT_TRUE(Shown("isBack"));
    EXPECT_TRUE(log.Contains("changeState4"));
    EXPECT_FALSE(GameState::IsGamePaused());
    // Cancel closes it.
    Tap(Button("Button"));
    Frames(1);
    EXPECT_FALSE(Shown("isBack"));
    EXPECT_EQ(ActiveScene(), "Gun Level");

    // Confirm from a paused level: the world map, running, with the history untouched.
    GameState::PauseGame();
    // The time scale reaches 0 only once a frame has run. Frames keep running at scale 0, which
    // lets the back button work in a paused level.
    Frames(1);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    Tap(Button("back"));
    Frames(1);
    Tap(Button("Button (1)"));
    Frames(2);
    EXPECT_EQ(ActiveScene(), "World Map");
    EXPECT_FALSE(Shown("isBack"));
    EXPECT_FALSE(GameState::IsGamePaused());
    // Leaving bypasses the scene flow, so no change may be left in progress here, unlike after
    // GameState::ChangeScene.
    EXPECT_FALSE(GameState::IsChangingScene());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(std::vector<GameState::SceneHistoryEntry>(GameState::SceneHistory().begin(),
                                                        GameState::SceneHistory().end()),
              history);

    // Back on the title screen: hidden, and its dialog closed.
    ChangeScene("Gun Level");
    Tap(Button("back"));
    Frames(1);
    EXPECT_TRUE(Shown("isBack"));
    // The dialog is still open at this point, so the scene change itself has to close it.
    ChangeScene("Title Screen");
    EXPECT_FALSE(Part("back").IsActiveFlag());
    EXPECT_FALSE(Part("isBack").IsActiveFlag());
}

TEST_F(TouchControlsTest, WithoutADialogBackLeavesAtOnce) {
    MakeCtrl();
    // DestroyNow, not Destroy: the dialog must be gone before Start binds, without a frame in
    // between.
    engine::DestroyNow(engine::Ref<engine::Object>(&Part("isBack")));
    Start();
    ChangeScene("Gun Level");
    Tap(Button("back"));
    Frames(2);
    EXPECT_EQ(ActiveScene(), "World Map");
}

TEST_F(TouchControlsTest, HeartsAndTheRevivePanelFollowThePlayer) {
    MakeCtrl();
    // A slot without the usual names: its first child is bright, its second dark.
    engine::Transform& odd = Rect(Part("health").GetTransform(), "Heart 3");
    engine::SceneObject& a = Rect(odd, "A").Owner();
    engine::SceneObject& b = Rect(odd, "B").Owner();
    Start();
    Frames(1);
    EXPECT_FALSE(Shown("health"));
    EXPECT_FALSE(Shown("isRefrePanel"));

    rig_test::PlayerParts p = MakeStandingPlayer();
    p.player->ConsumeLife(nullptr);
    p.player->ConsumeLife(nullptr);  // 1 life left
    Frames(1);
    EXPECT_TRUE(Shown("health"));
    // Gives one letter per slot: B for only the bright image active, D for only the dark one, and
    // ? for both or neither, so an ambiguous slot fails the comparison. The fixture's slots hold
    // the dark "Image (1)" first, so going by child order alone would swap their letters.
    auto hearts = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            engine::Transform& slot = Part("Heart " + std::to_string(i)).GetTransform();
            const bool bright = slot.FindChild("Image")->Owner().IsActiveFlag();
            const bool dark = slot.FindChild("Image (1)")->Owner().IsActiveFlag();
            out += bright && !dark ? 'B' : (dark && !bright ? 'D' : '?');
        }
        out += a.IsActiveFlag() && !b.IsActiveFlag() ? 'B' : (b.IsActiveFlag() && !a.IsActiveFlag() ? 'D' : '?');
        return out;
    };
    // One life left lights the first slot; the fourth, odd slot follows the same count.
    EXPECT_EQ(hearts(), "BDDD");
    p.player->ConsumeLife(nullptr);
    Frames(1);
    EXPECT_EQ(hearts(), "DDDD");
    // No lives left is not yet death: the panel waits for the player to die.
    EXPECT_FALSE(Shown("isRefrePanel"));

    Seconds(0.25f);  // past the grace after a lost life
    Game::Player::ForceDeath();
    Frames(1);
    EXPECT_TRUE(Shown("isRefrePanel"));
    p.health->Resurrect();
    Frames(1);
    EXPECT_FALSE(Shown("isRefrePanel"));
}

TEST_F(TouchControlsTest, TheOutOfAmmoReminderIsForAnEmptyPistolOrSubmachineGun) {
    // The gun templates below refer to these values by path, so they must exist before a template
    // loads.
    for (const char* kind : {"Glock", "Uzzi", "Shotgun"}) player_test::AddValue("Game.HoldableObjectType", kind);
    MakeCtrl();
    Start();
    rig_test::PlayerParts p = MakeStandingPlayer();
    Frames(4);
    struct Case {
        const char* kind;
        int ammo;  // -1: no ammunition at all
        bool reminder;
    };
    // Both reminder kinds when empty, then one counterexample each for remaining ammunition,
    // another kind of weapon and a missing AmmoStorage.
    for (const Case& c : {Case{"Glock", 0, true}, Case{"Uzzi", 0, true}, Case{"Glock", 3, false},
                          Case{"Shotgun", 0, false}, Case{"Glock", -1, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.ammo));
        // Kind and count make the path unique, such as "Glock0", "Glock3" and "Glock-1", so each
        // case loads its own template.
        const std::string name = std::string(c.kind) + std::to_string(c.ammo);
        // Each optional piece ends with a comma and the gun comes last without one, so the JSON
        // stays valid when the AmmoStorage is left out.
        std::string components = R"({"id":2,"type":"Engine.Physics.Rigidbody"},)";
        if (c.ammo >= 0)
            components += R"({"id":3,"type":"Game.AmmoStorage","fields":{"_startingAmmo":)" + std::to_string(c.ammo) + "}},";
        components += R"({"id":4,"type":"RigTest.TestGun","fields":{"_holdableObjectType":{"$asset":"Values/)" +
                      std::string(c.kind) + R"("}}})";
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name + R"(","components":[)" + components + "]}]}");
        engine::TypeOf<rig_test::TestGun>();
        p.player->SpawnPlayerWeapon(engine::Assets::Load<engine::Template>("Templates/" + name));
        Game::Weapon* gun = p.player->GetWeapon();
        ASSERT_NE(gun, nullptr);
        Frames(1);
        EXPECT_EQ(Part("没子弹提醒").IsActiveFlag(), c.reminder);
        // Dropping the gun must clear the reminder even if the gun is still empty.
        p.player->DropWeapon();
        Frames(1);
        EXPECT_FALSE(Part("没子弹提醒").IsActiveFlag());
        // A dropped gun stays in the world, so it is removed before the next case.
        engine::Destroy(engine::Ref<engine::Object>(&gun->Owner()));
    }
}

}  // namespace
}  // namespace touch_test
