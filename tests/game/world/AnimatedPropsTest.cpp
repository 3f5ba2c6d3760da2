/*
 * Puts one component at a time on a bare object, runs frames of a chosen length and compares the
 * body, transform or material with values worked out by hand. The two physics tests use a ball
 * free of gravity and drag, so its velocity changes only when the component pushes it. The others
 * check which clock an effect follows, and that it rests while its renderer is out of sight. Frame
 * counts matter throughout, because the expected values are products of speed and elapsed game
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/AirconBladeRotation.h"
#include "game/world/LampSwinger.h"
#include "game/world/ScaleCurve.h"
#include "game/world/WooferBounce.h"
#include "game/world/WorbleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "tests/game/world/EffectsFixture.h"

namespace {

using effects_test::EffectsFixture;
using engine::Vec3;

class AnimatedPropsTest : public EffectsFixture {
protected:
    // With gravity off, any velocity a ball picks up comes from the component under test.
    void SetUp() override { engine::Physics::SetGravity({}); }
    // A free 2 kg ball with no drag.
    static engine::Rigidbody& Ball(engine::SceneObject& o) {
        o.Add<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = o.Add<engine::Rigidbody>();
        body.SetMass(2.0f);
        // Drag would wear the velocity down between pushes and break the exact comparisons below.
        body.SetDrag(0.0f);
        return body;
    }
};

TEST_F(AnimatedPropsTest, AWooferIsKickedAlongItsUpBySizeOfItsCurveWithinTheLoop) {
    engine::SceneObject& o = engine::SceneObject::Create("Woofer");
    // Turns the object's up onto the x axis, so a kick along the world's up would fail the checks.
    o.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    engine::Rigidbody& body = Ball(o);
    auto& woofer = AddInactive<Game::WooferBounce>(o, [&](Game::WooferBounce& w) {
        w.curve = engine::Curve::Linear01();
        w.RB = &body;
        w.bouncePoint = &o.GetTransform();
    });
    h.Frame({.unscaled = 1.0 / 3.0, .fixedSteps = 0});  // game time 1/3 of a 2/3 s loop: the curve at 0.5
    // Disabled before the next frame, so that only the kick from the frame above reaches the body.
    // That frame had no fixed step, so the kick waits for the single step below.
    woofer.SetEnabled(false);
    h.Frame({.unscaled = 1.0 / 64.0, .fixedSteps = 1});
    // An impulse of 0.5 on 2 kg gives a speed of 0.25.
    const Vec3 expected = o.GetTransform().Up() * (0.5f / 2.0f);
    EXPECT_NEAR(body.Velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().Length(), 0.0f, 1e-4f) << "pushed at its centre";
}

TEST_F(AnimatedPropsTest, ASwingingLampIsPushedSidewaysAtOnceAndAgainEveryTwoToThreeSeconds) {
    engine::SceneObject& o = engine::SceneObject::Create("Lamp");
    engine::Rigidbody& body = Ball(o);
    o.Add<Game::LampSwinger>();
    Frames(2, 1.0f / 64.0f);
    const Vec3 first = body.Velocity();
    // 20 / 2 kg is an acceleration of 10, and one step of 1/64 s turns it into about 0.156.
    EXPECT_NEAR(first.Length(), 20.0f / 2.0f / 64.0f, 1e-3f) << "a force of 20 for one step";
    EXPECT_EQ(first.y, 0.0f) << "horizontal";
    // 120 more frames bring the total to 122, or about 1.91 s, just short of the earliest second
    // push.
    Frames(2 * 64 - 8, 1.0f / 64.0f);
    EXPECT_EQ(body.Velocity(), first) << "no push before 2 s";
    // Now 202 frames have run, about 3.16 s, which is past the latest time for the second push.
    Frames(64 + 16, 1.0f / 64.0f);
    EXPECT_NE(body.Velocity(), first) << "pushed again by 3 s";
}

TEST_F(AnimatedPropsTest, WobbleFollowsMotionAndSurvivesAPausedFrame) {
    engine::SceneObject& o = engine::SceneObject::Create("Bottle");
    auto& renderer = RendererWith(o, 1);
    auto& wobble = o.Add<Game::WorbleEffect>();
    Frames(3);
    // Moves 0.1 along x before each frame, so every one of the four frames has a motion to react
    // to.
    for (int i = 0; i < 4; ++i) {
        o.GetTransform().SetPosition({0.1f * static_cast<float>(i + 1), 0.0f, 0.0f});
        Frames(1);
    }
    const float moving = renderer.Materials()[0]->GetFloat("_WobbleX");
    EXPECT_NE(moving, 0.0f);
    EXPECT_LE(std::fabs(wobble.WobbleAmountX()), 4 * 0.03f) << "each frame adds at most MaxWobble";

    engine::Time::SetScale(0.0f);
    // Moved while time stands still: there is a distance but no time to divide it by, and a NaN
    // from that would linger in later frames.
    o.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    Frames(2);
    engine::Time::SetScale(1.0f);
    Frames(2);
    EXPECT_TRUE(std::isfinite(renderer.Materials()[0]->GetFloat("_WobbleX"))) << "a zero step is no division";
    EXPECT_TRUE(std::isfinite(wobble.WobbleAmountZ()));

    renderer.OverrideVisible(false);
    const float hidden = renderer.Materials()[0]->GetFloat("_WobbleX");
    Frames(3);
    // The last value stays on the material; hiding does not set it back to zero.
    EXPECT_EQ(renderer.Materials()[0]->GetFloat("_WobbleX"), hidden) << "no work while unseen";
}

TEST_F(AnimatedPropsTest, AScaleCurveHidesItsObjectUntilSomethingShowsItThenPulses) {
    engine::SceneObject& o = engine::SceneObject::Create("Pulse");
    o.GetTransform().SetLocalScale({2, 2, 2});
    o.GetTransform().SetLocalPosition({1, 2, 4});
    auto& renderer = RendererWith(o, 1);
    AddInactive<Game::ScaleCurve>(o, [](Game::ScaleCurve& s) {
        s.duration = 2.0f;
        s.curve = engine::Curve::Linear01();
    });
    Frames(1);
    EXPECT_FALSE(o.IsActiveFlag());
    Frames(3);
    // Being inactive, it cannot bring itself back; the test has to.
    EXPECT_FALSE(o.IsActiveFlag()) << "it stays hidden";

    o.SetActive(true);
    Frames(3);  // game time 0.875 of a 2 s loop
    // Frames spent hidden count too: 1 + 3 + 3 of them at 0.125 s give 0.875 s, so c is 0.4375,
    // the scale 0.875 and z 1.75. The phase follows the game clock, not the moment the object was
    // shown.
    const float c = engine::Time::Now() / 2.0f;
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 2.0f * c);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().z, 4.0f * c);
    // Height is left alone; only z is checked to shrink with the scale.
    EXPECT_EQ(o.GetTransform().LocalPosition().y, 2.0f);

    renderer.OverrideVisible(false);
    const Vec3 held = o.GetTransform().LocalScale();
    Frames(2);
    EXPECT_EQ(o.GetTransform().LocalScale(), held);
}

TEST_F(AnimatedPropsTest, BladesTurnTheirOwnTransformAtTheirSpeed) {
    engine::SceneObject& o = engine::SceneObject::Create("Aircon");
    engine::SceneObject& other = engine::SceneObject::Create("Elsewhere");
    AddInactive<Game::AirconBladeRotation>(o, [&](Game::AirconBladeRotation& a) {
        a.rotationSpeed = {0.0f, 0.0f, 80.0f};
        // Points at another object on purpose: the test expects that one to stay still.
        a.Blade = &other.GetTransform();
    });
    Frames(5);
    // 5 frames × 80 degrees per second × 0.125 s = 50 degrees.
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 5 * 80.0f * effects_test::kFrame, 1e-3f)
        << "its own transform, from its first frame on";
    EXPECT_EQ(other.GetTransform().LocalRotation(), engine::Quat::Identity());
}

}  // namespace
