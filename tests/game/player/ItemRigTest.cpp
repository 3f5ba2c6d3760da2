// The item rigs under the hands on a real animator and physics world: the empty bottle and can
// thrown after a drink (aim, launch, the can's crush), bad container templates, the plunger
// hidden while it flies, the wallet's blend shape, and curves with weighted tangents refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/player/FirstPersonBottleRig.h"
#include "game/player/FirstPersonPlungerRig.h"
#include "game/player/FirstPersonWalletRig.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/PlayerSounds.h"
#include "game/world/PhysicsObject.h"
#include "platform/audio/testing.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "sound/EffectSoundInstance.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::ConditionMode;
using engine::Vec3;

// A container template: a small ball on the prop layer with a kinematic body and a physics
// object, either of which may be left out.
void ContainerTemplate(const std::string& name, bool body = true, bool physics = true) {
    // The body starts kinematic and the object is scaled to twice its size. Both differ from what
    // a thrown container should have, so the tests can see that the launch changes them.
    std::string components = R"({"id":2,"type":"Engine.Physics.SphereCollider","fields":{"radius":0.05}})";
    if (body) components += R"(,{"id":3,"type":"Engine.Physics.Rigidbody","fields":{"isKinematic":true,"mass":0.3}})";
    if (physics) components += R"(,{"id":4,"type":"Game.PhysicsObject"})";
    // The name serves twice: as the file name by which the template is loaded, and as the object
    // name by which the tests find the thrown copy in the scene.
    engine::Assets::AddFile("Templates/" + name + ".template",
                            R"({"objects":[{"id":1,"name":")" + name + R"(","layer":)" +
                                std::to_string(Game::Layer::Prop) + R"(,"transform":{"s":[2,2,2]},"components":[)" +
                                components + "]}]}");
}

Vec3 Normalized(const Vec3& v) { return v.Normalized(); }

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Item rigs are added through the moreItemRigs callback, which fills in the tests' pointers while
// the player is being made. The callback must therefore be set before MakePlayer, and the pointers
// are valid only after it.
class ItemRigTest : public PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        AddItemRigValues();
    }
    // Reads the sounds from the instances present in the scene, so a sound counts as playing for
    // as long as its instance exists.
    static std::vector<std::string> SoundsPlaying() {
        std::vector<std::string> out;
        for (auto* sound : engine::FindAll<SoundManager::EffectSoundInstance>()) out.push_back(sound->Name());
        return out;
    }
    // Looks for part of a name, so an instance whose name has something added to the bank's name
    // is still found.
    static bool Playing(const char* name) {
        for (const std::string& s : SoundsPlaying())
            if (s.find(name) != std::string::npos) return true;
        return false;
    }
    // Frames until the object is there (at most `limit`); null when it never came.
    engine::SceneObject* FramesUntil(const char* name, int limit = 128) {
        // Looks before it steps, so an object that is already there costs no frame. The search
        // after the loop covers the last frame that was run.
        for (int i = 0; i < limit; ++i) {
            if (engine::SceneObject* o = engine::FindActiveByName(name)) return o;
            Frames(1);
        }
        return engine::FindActiveByName(name);
    }

    // Lives as long as the fixture object, which gtest makes anew for each test, so sounds can be
    // started without an audio device.
    engine::testing::ScopedNullAudio audio;
};

TEST_F(ItemRigTest, AnEmptyBottleFliesAtTheWallUnderTheCrosshairOrAlongTheViewAtNothing) {
    for (const bool wall : {true, false}) {
        // The scene is rebuilt for each case, so the item rig values are added again before
        // anything uses them.
        Reset();
        AddItemRigValues();
        Floor();
        if (wall) Box({0.0f, 1.5f, 5.1f}, {8.0f, 8.0f, 0.2f}, Game::Layer::Wall);  // its face at z = 5
        ContainerTemplate("Empty Bottle");
        Game::FirstPersonBottleRig* bottle = nullptr;
        moreItemRigs = [&](engine::SceneObject& hands) {
            bottle = &AddItemRig<Game::FirstPersonBottleRig>(hands, "Bottle Rig", "Beer Bottle");
            bottle->_thrownBottleTemplate = engine::Assets::Load<engine::Template>("Templates/Empty Bottle");
            bottle->_throwSound = player_test::SoundBank("Bottle Throw");
        };
        PlayerParts p = MakePlayer({}, false, true);
        Frames(4);
        // Looking 10 degrees down at the wall, level at nothing (the floor never meets the ray).
        const float pitch = wall ? 10.0f : 0.0f;
        p.rig->GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
        PlayInFrame(*p.hands, Game::HandRigAnimation::DrinkBeer());
        // The container must not appear before the release. Only then does the frame-by-frame
        // search begin, so the body is examined on the first frame it exists, before drag or
        // gravity changes its velocity.
        Seconds(0.5f);
        EXPECT_EQ(engine::FindActiveByName("Empty Bottle"), nullptr) << "nothing before the release";
        engine::SceneObject* thrown = FramesUntil("Empty Bottle");
        ASSERT_NE(thrown, nullptr) << "wall " << wall;
        auto* body = thrown->Get<engine::Rigidbody>();
        const engine::Transform& view = engine::Camera::Main()->GetTransform();
        // The throw starts 0.2 m to the right of the camera, 0.15 m below it and 0.5 m ahead,
        // measured along the view's own axes and so tilted with it.
        const Vec3 from = view.Position() + view.Right() * 0.2f - view.Up() * 0.15f + view.Forward() * 0.5f;
        ExpectNear(body->Position(), from, 1e-4f, "leaves at the throw offset");
        Vec3 aim = view.Forward();
        if (wall) {
            // Where the view ray meets the wall's face.
            const Vec3 hit = view.Position() + view.Forward() * ((5.0f - view.Position().z) / view.Forward().z);
            // The bottle leaves from beside the eye, so hitting what the crosshair shows takes a
            // slightly different direction. Over about 4.6 m the 0.2 m offset gives a sideways
            // part of roughly 0.044, which is why the next check asks for more than 0.03. A throw
            // straight along the view would have none.
            aim = Normalized(hit - from);
            EXPECT_GT(std::abs(aim.x), 0.03f) << "the aim differs from the view";
        }
        ExpectNear(body->Velocity(), aim * 25.0f, 1e-3f, wall ? "at the wall's hit point" : "along the view");
        // The template's body is kinematic and would ignore a velocity, so the launch has to
        // switch it to a dynamic one.
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->CollisionDetectionMode(), engine::CollisionDetection::ContinuousDynamic);
        // The view is pitched by 10 degrees in the wall case, yet the expected rotation is 25
        // degrees in both cases. The bottle's tilt therefore does not depend on where the player
        // looks.
        const engine::Quat pitched = engine::Quat::FromEuler(25.0f, 0.0f, 0.0f);
        ExpectNear(thrown->GetTransform().Forward(), pitched * Vec3::Forward(), 1e-4f, "pitched 25 from the root");
        ExpectNear(body->AngularVelocity(), pitched * Vec3(25.0f, 0.0f, 0.0f), 1e-3f, "spins about its right axis");
        // The template has a scale of 2, so a scale of one shows that the launch sets it and does
        // not keep the template's.
        EXPECT_EQ(thrown->GetTransform().LocalScale(), Vec3::One());
        EXPECT_EQ(thrown->Get<Game::PhysicsObject>()->GetDamageType(), Game::DamageType::Throw());
        // The spin is 25 rad/s, so the limit has to be raised above it. With the limit of 7 that
        // returns later, the spin would be cut at once.
        EXPECT_EQ(body->MaxAngularVelocity(), 30.0f);
        EXPECT_EQ(body->AngularDrag(), 0.0f);
        EXPECT_TRUE(Playing("Bottle Throw"));
        Seconds(0.25f);
        EXPECT_EQ(body->MaxAngularVelocity(), 7.0f) << "the spin eases after 0.2 s";
        EXPECT_EQ(body->AngularDrag(), 0.05f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(ItemRigTest, TheCanIsCrushedAtItsEventAndThrownAtTheRelease) {
    Floor();
    ContainerTemplate("Empty Can");
    Game::FirstPersonCanRig* can = nullptr;
    engine::SceneObject* whole = nullptr;
    engine::SceneObject* crushed = nullptr;
    moreItemRigs = [&](engine::SceneObject& hands) {
        can = &AddItemRig<Game::FirstPersonCanRig>(hands, "Can Rig", "Energy Drink");
        whole = &Child(can->Owner(), "Whole Can");
        crushed = &Child(can->Owner(), "Crushed Can");
        // With the whole can hidden and the crushed one showing, the checks two frames into the
        // drink prove that starting it swaps them back.
        whole->SetActive(false);  // as a previous drink left them
        can->_uncrushedCan = engine::Ref<engine::SceneObject>(whole);
        can->_crushedCan = engine::Ref<engine::SceneObject>(crushed);
        can->_thrownCanTemplate = engine::Assets::Load<engine::Template>("Templates/Empty Can");
        can->_throwSound = player_test::SoundBank("Can Throw");
        can->_crushSound = player_test::SoundBank("Can Crush");
    };
    PlayerParts p = MakePlayer({}, false, true);
    Frames(4);
    PlayInFrame(*p.hands, Game::HandRigAnimation::DrinkEnergyDrink());
    Frames(2);
    EXPECT_TRUE(whole->IsActiveFlag());
    EXPECT_FALSE(crushed->IsActiveFlag());
    EXPECT_FALSE(Playing("Can Crush"));
    // This wait carries the animation past the crush event but not to the release, so the can is
    // already crushed while no thrown can exists yet.
    Seconds(0.25f);
    EXPECT_FALSE(whole->IsActiveFlag()) << "crushed at the crush event";
    EXPECT_TRUE(crushed->IsActiveFlag());
    EXPECT_TRUE(Playing("Can Crush"));
    EXPECT_EQ(engine::FindActiveByName("Empty Can"), nullptr);
    ASSERT_NE(FramesUntil("Empty Can"), nullptr);
    EXPECT_FALSE(crushed->IsActiveFlag()) << "the crushed can leaves the hand";
    EXPECT_TRUE(Playing("Can Throw"));
    // Time for the rest of the drink to play out. The hands then leave the custom animation and
    // the rig is switched off with them.
    Seconds(1.0f);
    EXPECT_FALSE(p.hands->IsPlayingCustomAnimation());
    EXPECT_FALSE(can->Owner().IsActiveFlag()) << "the rig hides after the drink";
}

TEST_F(ItemRigTest, TheThrowWindUpPullsTheCameraOnlyWhileStandingStill) {
    for (const bool moving : {false, true}) {
        Reset();
        AddItemRigValues();
        Floor();
        ContainerTemplate("Empty Bottle");
        // Set before MakePlayer, since the shake read further down belongs to the camera made
        // there.
        withCameraShake = true;
        moreItemRigs = [&](engine::SceneObject& hands) {
            AddItemRig<Game::FirstPersonBottleRig>(hands, "Bottle Rig", "Beer Bottle")._thrownBottleTemplate =
                engine::Assets::Load<engine::Template>("Templates/Empty Bottle");
        };
        PlayerParts p = MakePlayer({}, false, true);
        Frames(4);
        if (moving) p.movement->Move({0.0f, 0.0f, 1.0f});
        const Game::CameraShake& shake = *p.camera->GetCameraShake();
        PlayInFrame(*p.hands, Game::HandRigAnimation::DrinkBeer());
        // The throw start falls between 0.3125 s and 0.4375 s. Checking on both sides of it ties
        // the camera pull to that event and not to the beginning of the drink.
        Seconds(0.3125f);
        EXPECT_EQ(shake.SpringLoadCount(), 0u) << "nothing before the throw start";
        Seconds(0.125f);
        EXPECT_EQ(shake.SpringLoadCount(), moving ? 0u : 1u) << (moving ? "moving" : "standing");
    }
}

TEST_F(ItemRigTest, AContainerTemplateWithoutBodyOrPhysicsObjectIsAnErrorLine) {
    struct Case {
        bool body, physics;
        bool flies;
    };
    // The two parts differ in weight. Without a body nothing is thrown, while without the physics
    // object the container still flies. Either way there is exactly one error line.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        Reset();
        AddItemRigValues();
        Floor();
        ContainerTemplate("Odd Bottle", c.body, c.physics);
        // Errors are counted as a difference, so those of an earlier case do not matter. The count
        // is taken before the player is made, which means errors raised while setting up the rigs
        // are included.
        const size_t errorsBefore = log.Count(engine::LogLevel::Error);
        Game::FirstPersonBottleRig* bottle = nullptr;
        moreItemRigs = [&](engine::SceneObject& hands) {
            bottle = &AddItemRig<Game::FirstPersonBottleRig>(hands, "Bottle Rig", "Beer Bottle");
            bottle->_thrownBottleTemplate = engine::Assets::Load<engine::Template>("Templates/Odd Bottle");
        };
        PlayerParts p = MakePlayer({}, false, true);
        Frames(4);
        PlayInFrame(*p.hands, Game::HandRigAnimation::DrinkBeer());
        Seconds(0.75f);
        engine::SceneObject* thrown = engine::FindActiveByName("Odd Bottle");
        EXPECT_EQ(thrown != nullptr, c.flies) << "body " << c.body;
        if (thrown != nullptr) {
            // Not the full 25 m/s, because the bottle may have been flying for some frames by the
            // time it is examined.
            EXPECT_GT(thrown->Get<engine::Rigidbody>()->Velocity().Length(), 20.0f);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error) - errorsBefore, 1u) << "body " << c.body;
        Seconds(1.0f);
        // The animation must end even when the throw failed, or the hands would stay busy for
        // good.
        EXPECT_FALSE(p.hands->IsPlayingCustomAnimation()) << "the drink still ends";
    }
}

TEST_F(ItemRigTest, ThePlungerHidesAtTheCastAndComesBackWhenCaughtInPlungerIdleOrShownAgain) {
    // Hands: "Cast" (2 s, on "Shoot") then "Plunger Idle".
    engine::AnimatorControllerBuilder b("Plunger Hands");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting");
    // Only "Shoot" drives a transition here. The other triggers are declared so that the
    // controller has the parameters of the plunger's other steps.
    for (const char* t : {"ReturnToIdle", "Shoot", "GrabPlungerCable", "RetractPlunger", "CatchPlungerStart",
                          "CatchPlungerEnd"})
        b.Trigger(t);
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true)).Behaviour<Game::HandAnimatorState>();
    layer.State("Cast", engine::MakeClip("Cast", 2.0f, false)).Behaviour<Game::HandAnimatorState>();
    layer.State("Plunger Idle", engine::MakeClip("Plunger Idle", 1.0f, true)).Behaviour<Game::HandAnimatorState>();
    layer.DefaultState("Idle");
    // No blending on the transitions, so the hands are in one state at a time. The cast leaves for
    // the plunger idle at exit time 1, that is after its full 2 s.
    layer.Transition("Idle", "Cast").When(ConditionMode::If, "Shoot").Duration(0.0f);
    layer.Transition("Plunger Idle", "Cast").When(ConditionMode::If, "Shoot").Duration(0.0f);
    layer.Transition("Cast", "Plunger Idle").ExitTime(1.0f).Duration(0.0f);
    // Handed over before MakePlayer, so that the player's hands are built with this controller.
    handsController = b.Build();
    Floor();
    Game::FirstPersonPlungerRig* plunger = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    moreItemRigs = [&](engine::SceneObject& hands) {
        plunger = &AddItemRig<Game::FirstPersonPlungerRig>(hands, "Plunger Rig", "Plunger");
        mesh = &Child(plunger->Owner(), "Plunger Mesh").Add<engine::MeshRenderer>();
    };
    PlayerParts p = MakePlayer({}, false, true);
    p.player->SpawnPlayerWeapon(GunTemplate("Plunger"));
    Frames(4);
    ASSERT_EQ(p.hands->CurrentRig(), plunger);
    Game::Weapon& weapon = *p.player->GetWeapon();
    const auto cast = [&] {
        p.hands->CastPlunger(weapon);
        Seconds(0.25f);
        EXPECT_TRUE(plunger->IsHidden()) << "flying";
        EXPECT_FALSE(mesh->IsEnabled());
    };

    cast();
    // The hands are now 0.75 s into a 2 s cast. The plunger must stay hidden throughout, and the
    // catch that follows is what shows it, since the idle state is still some way off.
    Seconds(0.5f);
    EXPECT_TRUE(plunger->IsHidden()) << "still flying in the cast";
    p.hands->FinishCatchingPlunger(weapon, true);
    EXPECT_FALSE(plunger->IsHidden()) << "caught";
    EXPECT_TRUE(mesh->IsEnabled());

    // Hidden again by hand so that the second way back can be tested alone. Two more seconds take
    // the cast past its end and into the plunger idle, with no catch involved.
    plunger->Hide();
    Seconds(2.0f);
    EXPECT_TRUE(p.handsAnimator->CurrentStateInfo(0).IsName("Plunger Idle"));
    EXPECT_FALSE(plunger->IsHidden()) << "back in the hands' plunger idle";

    // The third way back: switching the rig off and on in the middle of a cast clears the hidden
    // state, so a plunger put away while flying does not return invisible.
    cast();
    plunger->Owner().SetActive(false);
    plunger->Owner().SetActive(true);
    EXPECT_FALSE(plunger->IsHidden()) << "shown again";
    EXPECT_TRUE(mesh->IsEnabled());
}

TEST_F(ItemRigTest, TheWalletShapeFollowsItsCurveWhileLookedAtAndThenStaysFull) {
    Floor();
    Game::FirstPersonWalletRig* wallet = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;
    moreItemRigs = [&](engine::SceneObject& hands) {
        wallet = &AddItemRig<Game::FirstPersonWalletRig>(hands, "Wallet Rig", "Wallet");
        skin = &Child(wallet->Owner(), "Wallet Mesh").Add<engine::SkinnedMeshRenderer>();
        // The curve ends at 0.5 and not at 1, so the weight it gives at its end, 50, can be told
        // apart from the full 100 set once the look is over.
        wallet->_blendShapeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    };
    PlayerParts p = MakePlayer({}, false, true);
    Frames(4);
    // Starts at full, so a weight in step with the curve can only come from the rig writing it
    // during the look.
    skin->SetBlendShapeWeight(0, 100.0f);
    PlayInFrame(*p.hands, Game::HandRigAnimation::LookAtWallet());
    Seconds(0.5f);
    ASSERT_TRUE(wallet->IsAnimating());
    const engine::Animator& animator = *wallet->GetAnimator();
    const float t = animator.CurrentStateInfo(0).normalizedTime;
    ASSERT_TRUE(animator.CurrentStateInfo(0).IsName("Drink"));
    EXPECT_GT(t, 0.3f);
    // The curve's value is scaled to a weight from 0 to 100. At a normalized time of 0.5 it gives
    // 0.25, which is a weight of 25.
    EXPECT_NEAR(skin->GetBlendShapeWeight(0), 0.5f * t * 100.0f, 2.0f) << "the curve over the rig's time";
    Seconds(1.0f);
    EXPECT_FALSE(wallet->IsAnimating());
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 100.0f) << "full once looked at";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ItemRigTest, AWalletRigWithoutSkinnedMeshIsAnErrorLineAndTheLookStillPlays) {
    Floor();
    Game::FirstPersonWalletRig* wallet = nullptr;
    moreItemRigs = [&](engine::SceneObject& hands) {
        wallet = &AddItemRig<Game::FirstPersonWalletRig>(hands, "Wallet Rig", "Wallet");
    };
    PlayerParts p = MakePlayer({}, false, true);
    // The missing mesh is reported while the rig is set up, before anything plays. The same count
    // at the end shows that the look adds no further lines.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    Frames(4);
    PlayInFrame(*p.hands, Game::HandRigAnimation::LookAtWallet());
    Seconds(0.5f);
    EXPECT_TRUE(wallet->IsAnimating());
    Seconds(1.0f);
    EXPECT_FALSE(p.hands->IsPlayingCustomAnimation());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "once, not per frame";
}

// A routine waiting on a rig's event wait goes on when the rig is hidden under it.
TEST_F(ItemRigTest, AWaitOnAHiddenRigLetsItsWaiterGoOn) {
    engine::SceneObject& rigObject = engine::SceneObject::Create("Lone Rig");
    auto& rig = rigObject.Add<Game::FirstPersonBottleRig>();
    // The waiting routine runs on an object of its own. If it ran on the rig, it would not be
    // clear what hiding the rig does to the wait itself.
    auto& host = engine::SceneObject::Create("Host").Add<CallInFrame>();
    bool resumed = false;
    // The lambda captures nothing and takes what it needs as parameters. Those are copied into the
    // coroutine's frame, whereas captures would stay in the lambda object and could be gone when
    // the routine resumes.
    const auto waiter = [](engine::Ref<Game::FirstPersonBottleRig> r, bool* flag) -> engine::Routine {
        co_yield r->WaitForAnimationEvent(Game::AnimationEvent::Drink);
        *flag = true;
    };
    host.StartRoutine(waiter(engine::Ref<Game::FirstPersonBottleRig>(&rig), &resumed));
    // No drink is played, so the awaited event does not come and the routine is still waiting when
    // the rig is hidden.
    Frames(3);
    EXPECT_FALSE(resumed);
    rigObject.SetActive(false);
    Frames(2);
    EXPECT_TRUE(resumed);
}

TEST_F(ItemRigTest, CurvesWithWeightedTangentsAreRefusedOnLoad) {
    struct Case {
        const char* keys;
        size_t keyCount;
    };
    // One key with any sign of weighting is enough to refuse the whole curve: an incoming weight,
    // an outgoing weight or a weighted mode. A refused curve is left with no keys, even when its
    // other keys were plain.
    const Case cases[] = {{R"([{"t":0,"v":0},{"t":1,"v":1}])", 2},
                          {R"([{"t":0,"v":0},{"t":1,"v":1,"inWeight":0.3}])", 0},
                          {R"([{"t":0,"v":0,"weightedMode":1},{"t":1,"v":1}])", 0},
                          {R"([{"t":0,"v":0,"outWeight":0.5}])", 0}};
    for (size_t i = 0; i < std::size(cases); ++i)
        player_test::AddValue("Game.HandRigAnimation", "Curve Look " + std::to_string(i),
                              std::string(R"("BlendShapeCurve":)") + cases[i].keys);
    // Taken after the values are added but before the first is looked up. Their errors are part of
    // the total at the end, so the curves are read at the lookup and not when they are added.
    const size_t loadErrors = log.Count(engine::LogLevel::Error);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const auto animation = Framework::ScriptableEnum::GetValue<Game::HandRigAnimation>("Curve Look " + std::to_string(n));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->BlendShapeCurve.KeyCount(), c.keyCount) << c.keys;
        // Taken after the animation has been looked up, so the difference below counts only the
        // line from the template's own curve.
        const size_t errorsBefore = log.Count(engine::LogLevel::Error);

        const std::string file = "Templates/Ring " + std::to_string(n) + ".template";
        engine::Assets::AddFile(file, R"({"objects":[{"id":1,"name":"Ears","active":false,"components":[)"
                                      R"({"id":2,"type":"Game.PlayerSounds","fields":{"_ringingVolumeCurve":)" +
                                          std::string(c.keys) + "}}]}]}");
        // The template is loaded by its path without the ending, and ".template" is nine
        // characters long.
        engine::Ref<Game::PlayerSounds> sounds =
            engine::Assets::Load<engine::Template>(file.substr(0, file.size() - 9))
                ->Instantiate<Game::PlayerSounds>(Vec3(), engine::Quat::Identity());
        ASSERT_TRUE(sounds) << c.keys;
        EXPECT_EQ(sounds->_ringingVolumeCurve.KeyCount(), c.keyCount) << c.keys;
        EXPECT_EQ(log.Count(engine::LogLevel::Error) - errorsBefore, c.keyCount == 0 ? 1u : 0u) << c.keys;
    }
    // Three of the four curves are refused, and each is read twice, once by the animation value
    // and once by the sounds component, which makes six lines.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) - loadErrors, 2u * 3u) << "one line per refused curve";
}

}  // namespace
}  // namespace rig_test
