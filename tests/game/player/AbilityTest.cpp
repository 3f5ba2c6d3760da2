// Bullet time across doors and pauses, and the stealth ability's light ranges.
#include <gtest/gtest.h>

#include <functional>

#include "game/player/BulletTimeAbility.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/PlayerCameraEffect.h"
#include "game/player/StealthAbility.h"
#include "game/world/LightBehaviour.h"
#include "platform/render/Light.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

// Drives player abilities through a real player in a small level: each ability is added from a
// template, frames are run, and its state is read back. The bullet time test moves the time scale
// to tell real time from game time. The stealth tests place lights before the player and ask
// whether the player counts as hidden. The last test loads camera effects from assets and compares
// their weights with the player's influences and abilities.
class AbilityTest : public PlayerWorldFixture {};

TEST_F(AbilityTest, ASecondDoorRestartsBulletTimeWhichRunsOnRealTime) {
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Bullet", "Game.BulletTimeAbility"));
    auto* bullet = p.player->GetAbility<Game::BulletTimeAbility>();
    ASSERT_NE(bullet, nullptr);
    bullet->_duration = 2.0f;
    bullet->_timeScale = 0.25f;
    Frames(1);
    bullet->OnDoorOpened();
    Frames(1);
    EXPECT_LT(bullet->PostProcessLevel(), 0.1f) << "the level starts near 0";
    Seconds(1.0f);
    // The second door comes about 1 s into the 2 s slowdown and has to start the full 2 s again.
    bullet->OnDoorOpened();
    // Paused half the time: real time still runs the timer.
    engine::Time::SetScale(0.0f);
    Seconds(1.0f);
    engine::Time::SetScale(1.0f);
    // 1.875 real seconds after the second door, 0.125 short of the end. Without the restart the
    // timer would have run out long before, and if the pause had stopped it, the next check after
    // 0.25 s more would still find it running.
    Seconds(0.875f);
    EXPECT_GT(bullet->Timer(), 0.0f) << "slowed until 2 s after the second door";
    EXPECT_NEAR(bullet->CurrentTimeScale(), 0.25f, 0.01f);
    EXPECT_NEAR(bullet->PostProcessLevel(), 1.0f, 0.02f);
    Seconds(0.25f);
    EXPECT_LE(bullet->Timer(), 0.0f);
    // Only bounds are checked from here on, because the scale and the level ease back gradually.
    Seconds(2.0f);
    EXPECT_GT(bullet->CurrentTimeScale(), 0.9f) << "recovering toward 1";
    EXPECT_LT(bullet->PostProcessLevel(), 1.0f);
}

class StealthTest : public PlayerWorldFixture {
protected:
    // Every light gets range 10 and a 60 degree cone; the cone matters only for spots. With no
    // euler angles given, a light points along +z.
    engine::Light& AddLight(const Vec3& at, engine::LightType type, const Vec3& euler = {}) {
        engine::SceneObject& o = engine::SceneObject::Create("Light");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(euler);
        auto& light = o.Add<engine::Light>();
        light.type = type;
        light.range = 10.0f;
        light.spotAngle = 60.0f;
        o.Add<Game::LightBehaviour>();
        return light;
    }
    // Builds a fresh level for each question, so several can be asked in one test. The lights are
    // placed before the ability is added, because the ability works with the lights present when
    // it is created.
    bool Hidden(const std::function<void()>& level) {
        Reset();
        Floor();
        level();
        PlayerParts p = MakePlayer();
        p.player->AddAbility(AbilityTemplate("Stealth", "Game.StealthAbility"));
        Frames(2);
        return p.player->GetAbility<Game::StealthAbility>()->IsPlayerHidden();
    }
};

TEST_F(StealthTest, OnlyALightInRangeWithAClearLineReveals) {
    // A point light of range 10 reaches 7.5 m from the player's feet.
    EXPECT_TRUE(Hidden([&] { AddLight({8.0f, 0.0f, 0.0f}, engine::LightType::Point); }));
    // 7 m is within the 7.5 m reach and 8 m is beyond it, so the two cases enclose the limit.
    EXPECT_FALSE(Hidden([&] { AddLight({7.0f, 0.0f, 0.0f}, engine::LightType::Point); }));
    EXPECT_TRUE(Hidden([&] {
        AddLight({7.0f, 0.0f, 0.0f}, engine::LightType::Point);
        Box({3.0f, 1.0f, 0.0f}, {0.2f, 4.0f, 4.0f}, Game::Layer::Wall);
    })) << "a wall casts a shadow";
    // A spot light 5 m behind, along +z toward the player, 60 degree cone.
    EXPECT_FALSE(Hidden([&] { AddLight({0.0f, 1.0f, -5.0f}, engine::LightType::Spot); }));
    // A yaw of 90 degrees turns the cone from +z to +x, which leaves the player outside it.
    EXPECT_TRUE(Hidden([&] { AddLight({0.0f, 1.0f, -5.0f}, engine::LightType::Spot, {0.0f, 90.0f, 0.0f}); }))
        << "pointing away";
    // The direction is right, but 12 m is more than the range of 10.
    EXPECT_TRUE(Hidden([&] { AddLight({0.0f, 1.0f, -12.0f}, engine::LightType::Spot); })) << "beyond its range";
    EXPECT_TRUE(Hidden([&] { AddLight({0.0f, 5.0f, 0.0f}, engine::LightType::Directional); }))
        << "other kinds never reveal";
    EXPECT_TRUE(Hidden([] {})) << "no light";
}

TEST_F(StealthTest, ALightGoneSinceCreationIsSkipped) {
    Floor();
    engine::Light& light = AddLight({2.0f, 0.0f, 0.0f}, engine::LightType::Point);
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Stealth", "Game.StealthAbility"));
    Frames(2);
    auto* stealth = p.player->GetAbility<Game::StealthAbility>();
    EXPECT_FALSE(stealth->IsPlayerHidden());
    // Destroy takes effect later, not at once, so frames have to run before the ability meets the
    // missing light.
    engine::Destroy(engine::Ref<engine::Object>(&light.Owner()));
    Frames(2);
    EXPECT_TRUE(stealth->IsPlayerHidden());
}

TEST_F(AbilityTest, CameraEffectWeightsFollowTheInfluencesAndAbilities) {
    using State = Game::PlayerCamera::PostProcessingState;
    // Every effect shows in Normal and Dead, not in Paused (flags 0b011 of three).
    const std::string states = R"("ActiveStatesCount":3,"ActiveStatesBytes":[3])";
    // In a folder of their own: "Sugar" and "Shellshock" are influences too.
    const auto effect = [](const std::string& name, const std::string& fields) {
        engine::Assets::AddFile("Effects/" + name + ".asset", player_test::ValueAsset("Game.PlayerCameraEffect", fields));
    };
    for (const char* name : {"Bullet Time", "Charge Kick", "Dead", "Paused", "Shellshock", "Normal"}) effect(name, states);
    // An effect with this flag takes its weight away from the Normal effect.
    effect("Sugar", states + R"(,"ReplacesNormalState":true)");
    effect("Drunk", states + R"(,"ReplacesNormalState":true)");
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
    Frames(1);
    // A level of 0.3 gives the Sugar effect a weight of 0.6 below, which leaves 1 - 0.6 = 0.4 for
    // Normal.
    p.player->AddInfluence(Game::Influence::Sugar(), 0.3f);
    Frames(1);
    using E = Game::PlayerCameraEffect;
    struct Case {
        engine::Ref<E> effect;
        State state;
        float weight;
    };
    // Sugar and Paused both get 0 in the Paused state because the flags leave that state out,
    // whatever the influence. Drunk and Shellshock are 0 because the player has no such influence.
    const Case cases[] = {{E::Sugar(), State::Normal, 0.6f},      {E::Sugar(), State::Paused, 0.0f},
                          {E::Drunk(), State::Normal, 0.0f},      {E::Normal(), State::Normal, 0.4f},
                          {E::Shellshock(), State::Dead, 0.0f},   {E::ChargeKick(), State::Normal, 0.0f},
                          {E::BulletTime(), State::Normal, 0.0f}, {E::Dead(), State::Dead, 1.0f},
                          {E::Paused(), State::Paused, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.effect->GetWeight(*p.player, c.state), c.weight, 1e-4f)
            << c.effect->Name() << " in " << static_cast<int>(c.state);
    p.player->GetAbility<Game::ChargeKickAbility>()->StartKick();
    // Read without running a frame: the weight goes to full as soon as the kick starts.
    EXPECT_EQ(E::ChargeKick()->GetWeight(*p.player, State::Normal), 1.0f) << "while the charge zoom shows";
}

}  // namespace
}  // namespace rig_test
