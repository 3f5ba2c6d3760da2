// The hand rig on a real animator: permissions from state moments and during transitions,
// animation events once per state visit, and a custom hand animation while a gun is held.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/player/HandRigAnimation.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::ConditionMode;

// Counts the events its animator sends.
class EventCounter final : public engine::Behaviour, public Game::IAnimationEventListener {
    // Counts as a listener simply by sitting on the animator's own object; the animator and layer
    // arguments are ignored.
    ENGINE_TYPE_NO_MEMBERS(EventCounter, engine::Behaviour, "RigTest.EventCounter");

public:
    // Repeats and order are kept, so one comparison shows both which events came and how often.
    std::vector<Game::AnimationEvent> heard;
    void OnAnimationEvent(Game::AnimationEvent e, engine::Animator&, int) override { heard.push_back(e); }
};

// Each test sets `handsController` or `itemRigs` before MakePlayer, because the player is built
// from them.
class HandRigTest : public PlayerWorldFixture {
protected:
    // "Idle" then, on "Go", a blend of `blend` seconds into "Aim" (1 s) whose shoot moment is
    // `shootAt` and whose throw pair is (`throwEnabled`, 0.6).
    static engine::AnimatorController AimController(float blend, float shootAt, bool throwEnabled) {
        engine::AnimatorControllerBuilder b("Aim Hands");
        b.Trigger("Go").Trigger("ReturnToIdle").Bool("IsDead").Int("WeaponType").Bool("IsInteracting");
        auto& layer = b.Layer("Base");
        // Idle keeps the behaviour's default permissions, which makes it the baseline that "Aim"
        // is compared with.
        layer.State("Idle", engine::MakeClip("Idle", 1.0f, true)).Behaviour<Game::HandAnimatorState>();
        layer.State("Aim", engine::MakeClip("Aim", 1.0f, false))
            .Behaviour<Game::HandAnimatorState>([=](Game::HandAnimatorState& s) {
                // A pair holds whether the action is allowed at all and the normalized moment from
                // which it is. With (true, 0.5) shooting opens half way through the clip, with
                // (true, 0) at once.
                s.CanShoot = Framework::BoolFloatPair(true, shootAt);
                s.CanThrow = Framework::BoolFloatPair(throwEnabled, 0.6f);
            });
        layer.DefaultState("Idle");
        // A blend of 0 makes the switch immediate, which lets a test look at the state alone.
        layer.Transition("Idle", "Aim").When(ConditionMode::If, "Go").Duration(blend);
        return b.Build();
    }
};

TEST_F(HandRigTest, ATransitionGrantsOnlyWhatTheDestinationAllowsFromItsStart) {
    // Only the shoot moment differs between the two rounds, so any change in CanShoot comes from
    // it.
    for (const float shootAt : {0.5f, 0.0f}) {
        Reset();
        Floor();
        handsController = AimController(0.5f, shootAt, true);
        PlayerParts p = MakePlayer({}, false, true);
        Frames(4);
        p.handsAnimator->FireTrigger("Go");
        Frames(4);
        // Guards the premise: the permissions below must be read while the 0.5 s blend is still
        // running, or the state rule would be tested instead of the transition rule.
        ASSERT_TRUE(p.handsAnimator->InTransition(0));
        // During the blend a moment of 0 already counts as reached and 0.5 does not, so the
        // expected answers are false, then true.
        EXPECT_EQ(p.hands->CanShoot(), shootAt == 0.0f) << shootAt;
        EXPECT_FALSE(p.hands->CanThrow()) << "0.6 is not the start";
    }
}

TEST_F(HandRigTest, AStateGrantsFromItsMomentOnAndADisabledPairNever) {
    for (const bool enabled : {true, false}) {
        Reset();
        Floor();
        // No blend and a shoot moment of 0, so shooting is open throughout and only the throw
        // pair's flag varies.
        handsController = AimController(0.0f, 0.0f, enabled);
        PlayerParts p = MakePlayer({}, false, true);
        Frames(4);
        p.handsAnimator->FireTrigger("Go");
        Frames(2);
        ASSERT_FALSE(p.handsAnimator->InTransition(0));
        // The clip lasts 1 s, so seconds equal normalized time: 0.5 plus the few frames before it
        // is still short of 0.6, and the next 0.1875 s carries it past.
        Seconds(0.5f);  // about half way
        EXPECT_FALSE(p.hands->CanThrow());
        Seconds(0.1875f);
        EXPECT_EQ(p.hands->CanThrow(), enabled);
        EXPECT_TRUE(p.hands->CanShoot());
        EXPECT_FALSE(p.hands->CanInteract()) << "only idle allows interaction by default";
    }
}

TEST_F(HandRigTest, IdleArmsSwayAlongADiagonalAndRunningAddsABounce) {
    Floor();
    PlayerParts p = MakePlayer({}, false, true);
    // Taken before any frame has run, so the later differences hold nothing but the sway.
    const engine::Vec3 base = p.hands->GetTransform().LocalPosition();
    Seconds(1.0f);
    engine::Vec3 sway = p.hands->GetTransform().LocalPosition() - base;
    EXPECT_NE(sway.x, 0.0f);
    EXPECT_FLOAT_EQ(sway.x, sway.y) << "standing: one noise sample on both axes";
    p.movement->Move({0.0f, 0.0f, 1.0f});
    Seconds(1.0f);
    sway = p.hands->GetTransform().LocalPosition() - base;
    EXPECT_NE(sway.x, sway.y) << "running: the vertical bounce joins";
    // Exact zero: neither the sway nor the bounce may move the arms in depth.
    EXPECT_EQ(sway.z, 0.0f);
}

TEST_F(HandRigTest, EventsAreSentOncePerVisit) {
    engine::AnimatorControllerBuilder b("Events");
    b.Trigger("Again");
    auto& layer = b.Layer("Base");
    // The first sender keeps its default time and is heard on entry; the second waits for the end
    // of the clip.
    layer.State("Loop", engine::MakeClip("Loop", 0.25f, true))
        .Behaviour<Game::SendAnimationEvent>([](auto& e) { e._event = Game::AnimationEvent::Drink; })
        .Behaviour<Game::SendAnimationEvent>([](auto& e) {
            e._event = Game::AnimationEvent::CrushCan;
            e._normalizedTime = 1.0f;
        });
    layer.State("Other", engine::MakeClip("Other", 0.25f, false));
    layer.DefaultState("Loop");
    layer.Transition("Loop", "Other").When(ConditionMode::If, "Again");
    // "Other" leaves by itself at its end, so a single trigger is enough for a round trip.
    layer.Transition("Other", "Loop").ExitTime(1.0f);
    engine::SceneObject& o = engine::SceneObject::Create("Animated");
    auto& animator = o.Add<engine::Animator>();
    auto& counter = o.Add<EventCounter>();
    animator.SetController(b.Build());
    Frames(2);
    ASSERT_EQ(counter.heard, std::vector<Game::AnimationEvent>{Game::AnimationEvent::Drink}) << "sent on entry";
    Seconds(1.0f);  // four loops
    EXPECT_EQ(counter.heard,
              (std::vector<Game::AnimationEvent>{Game::AnimationEvent::Drink, Game::AnimationEvent::CrushCan}))
        << "the end moment once, though the state loops";
    animator.FireTrigger("Again");
    Seconds(0.5f);  // to "Other" and back
    // Two events from the first visit plus the entry event of the second. Its end moment has not
    // come yet, since "Other" uses up 0.25 s of the 0.5 s first.
    EXPECT_EQ(counter.heard.size(), 3u) << "a new visit sends again";
}

TEST_F(HandRigTest, DrinkingWithAGunReturnsToIdleShowsTheBottleLocksThePermissionsAndGivesTheGunBack) {
    Floor();
    player_test::AddValue("Game.HoldableObjectType", "Pistol");
    player_test::AddValue("Game.HoldableObjectType", "Bottle");
    const auto kind = [](const char* n) { return Framework::ScriptableEnum::GetValue<Game::HoldableObjectType>(n); };
    // The prop is given as a reference to the "Bottle" value, which is therefore added above.
    player_test::AddValue("Game.HandRigAnimation", "Drink Beer",
                          R"("PropRig":{"$asset":"Values/Bottle"},"HandRigAnimationTrigger":"Drink")");
    // Ties each rig object to the item kind that shows it: the pistol brings up one, the
    // animation's prop the other.
    itemRigs = {{"Gun Rig", kind("Pistol")}, {"Bottle Rig", kind("Bottle")}};
    PlayerParts p = MakePlayer({}, false, true);
    p.player->SpawnPlayerWeapon(GunTemplate("Pistol"));
    Frames(4);
    // The search finds active objects only, so a null result below means that the rig is hidden,
    // not that it is gone.
    engine::SceneObject* gunRig = engine::FindActiveByName("Gun Rig");
    ASSERT_NE(gunRig, nullptr) << "the held gun's rig shows";
    ASSERT_EQ(p.hands->CurrentRig(), gunRig->Get<Game::FirstPersonRig>());

    // Mid-throw: the hands first go back to idle, with the gun still shown.
    p.handsAnimator->FireTrigger("Throw");
    Frames(2);
    // Makes sure the hands really are busy; starting from idle would skip the wait that is tested
    // next.
    ASSERT_TRUE(p.handsAnimator->CurrentStateInfo(0).IsName("Throw"));
    // The request is accepted at once, but the rigs are swapped only after the hands have passed
    // through idle.
    PlayInFrame(*p.hands, Game::HandRigAnimation::DrinkBeer());
    EXPECT_TRUE(p.hands->IsPlayingCustomAnimation());
    EXPECT_EQ(engine::FindActiveByName("Bottle Rig"), nullptr) << "not before the hands are idle";
    // One frame brings the hands to idle, and two more bring the drink and the bottle.
    Frames(1);
    EXPECT_TRUE(p.handsAnimator->CurrentStateInfo(0).IsName("Idle"));
    Frames(2);
    EXPECT_TRUE(p.handsAnimator->CurrentStateInfo(0).IsName("Drink"));
    EXPECT_NE(engine::FindActiveByName("Bottle Rig"), nullptr);
    EXPECT_EQ(engine::FindActiveByName("Gun Rig"), nullptr);
    // False for the whole chain means that each of the four permissions is refused.
    EXPECT_FALSE(p.hands->CanShoot() || p.hands->CanThrow() || p.hands->CanInteract() || p.hands->CanPickupWeapon());
    // Long enough for the drink to end, after which the flag clears and the rigs swap back without
    // another call.
    Seconds(1.25f);
    EXPECT_FALSE(p.hands->IsPlayingCustomAnimation());
    EXPECT_EQ(engine::FindActiveByName("Bottle Rig"), nullptr);
    EXPECT_NE(engine::FindActiveByName("Gun Rig"), nullptr) << "the gun is back";
}

}  // namespace
}  // namespace rig_test
