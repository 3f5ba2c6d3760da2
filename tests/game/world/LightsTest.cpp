/*
 * Steps a headless scene in fixed frames and checks what the light components write to lights and
 * materials. Each test builds its objects, sets the component's fields, activates or steps them,
 * then reads back intensity, colour and material values. Lamps take their pulse from static
 * flicker values on LightBehaviour, so expected numbers are worked out from those after each
 * frame. The curve-driven lights are checked at chosen moments of game time, which works because
 * the frame length adds up without rounding. Game time scale is global state that one test
 * changes, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/math/ColourExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/Noise.h"
#include "game/world/FadeLightWithCurve.h"
#include "game/world/FlickeringLights.h"
#include "game/world/GradientFog.h"
#include "game/world/LightBehaviour.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace lights_test {

using engine::Color;

class LightsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;

    // The time scale outlives a test. Left at 0, game time would stand still and a later RunUntil
    // could loop for ever.
    void TearDown() override { engine::Time::SetScale(1.0f); }
    // A frame of 1/64 s is a power of two, so sums of frames are exact in floating point: 16
    // frames are exactly 0.25 s, and RunUntil can land on exactly 5.0.
    void Frames(int n) { h.Run(n, {.unscaled = 1.0 / 64.0}); }
    // Frames until game time reaches `t` (a multiple of the frame).
    void RunUntil(float t) {
        while (engine::Time::Now() < t) Frames(1);
    }

    // Raw pointers into the scene, valid while its objects live. The bulb and cone stay null when
    // MakeLamp is called with parts set to false.
    struct Lamp {
        Game::LightBehaviour* behaviour = nullptr;
        engine::Light* light = nullptr;
        engine::MeshRenderer* bulb = nullptr;
        engine::MeshRenderer* cone = nullptr;
    };
    // A lamp whose light sits on a child; the bulb's glowing material is its second.
    static Lamp MakeLamp(float intensity, float minIntensity, bool flicker = true, bool parts = true) {
        Lamp lamp;
        engine::SceneObject& root = engine::SceneObject::Create("Lamp");
        // The root stays inactive while it is put together, so the behaviour starts up at
        // SetActive(true) with its light, renderers and limits already set.
        root.SetActive(false);
        engine::SceneObject& bulb = engine::SceneObject::Create("Bulb");
        bulb.GetTransform().SetParent(&root.GetTransform(), engine::KeepWorld::No);
        lamp.light = &bulb.Add<engine::Light>();
        lamp.light->intensity = intensity;
        lamp.light->color = Color(1.0f, 0.5f, 0.25f, 1.0f);
        Game::LightBehaviour& b = root.Add<Game::LightBehaviour>();
        if (parts) {
            lamp.bulb = &bulb.Add<engine::MeshRenderer>();
            lamp.bulb->SetSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
            engine::SceneObject& cone = engine::SceneObject::Create("Cone");
            cone.GetTransform().SetParent(&root.GetTransform(), engine::KeepWorld::No);
            lamp.cone = &cone.Add<engine::MeshRenderer>();
            lamp.cone->SetSharedMaterial(std::make_shared<engine::Material>());
            b._bulbRenderer = engine::Ref<engine::Renderer>(lamp.bulb);
            b._volumetricRenderer = engine::Ref<engine::Renderer>(lamp.cone);
            b._bulbMaterialIndex = 1;
        }
        b._flicker = flicker;
        b._minIntensity = minIntensity;
        lamp.behaviour = &b;
        root.SetActive(true);
        return lamp;
    }
    // Reads slot 1, the same index MakeLamp gives the behaviour. The lamp must have been built
    // with its parts, as the bulb is dereferenced.
    static Color Emission(const Lamp& lamp) { return lamp.bulb->Materials()[1]->GetColor("_EmissionColor"); }
};

TEST_F(LightsTest, ALampLightsItsBulbAndConeAtCreation) {
    Lamp lamp = MakeLamp(3.0f, 1.0f, false);
    EXPECT_EQ(lamp.behaviour->GetLight(), lamp.light);
    EXPECT_FLOAT_EQ(lamp.behaviour->MaxIntensity(), 3.0f);
    const Color c = lamp.light->color;
    // No frame has run yet, so these colours come from activation alone. The HDR intensities are 2
    // for the bulb and 1 for the cone, whatever the light's own intensity of 3.
    EXPECT_EQ(Emission(lamp), Framework::ColourExtensions::WithHDRIntensity(c, 2.0f));
    EXPECT_EQ(lamp.cone->Materials()[0]->GetColor("_LightColour"), Framework::ColourExtensions::WithHDRIntensity(c, 1.0f));
    // Slot 0 still matches a fresh material, which shows that only the chosen slot was written.
    EXPECT_EQ(lamp.bulb->Materials()[0]->GetColor("_EmissionColor"), engine::Material().GetColor("_EmissionColor"));
    EXPECT_EQ(Game::LightBehaviour::DullBulbColour(), Color(0.6f, 0.6f, 0.6f, 1.0f));
    // A lamp that does not flicker keeps its light.
    Frames(10);
    EXPECT_FLOAT_EQ(lamp.light->intensity, 3.0f);
}

TEST_F(LightsTest, TheSharedFlickerAtTimeZeroIsHalfTheNoiseTerm) {
    Game::LightBehaviour::UpdateFlicker(0.0f);
    // Noise from -1 to 1 is mapped to 0.75 to 1, so a noise value of 0 gives 0.875 and a flicker
    // time of 0.4375.
    const float n = Framework::MathUtils::Map(Framework::Noise::GetPerlin(746.0f), -1.0f, 1.0f, 0.75f, 1.0f);
    EXPECT_FLOAT_EQ(Game::LightBehaviour::FlickerTime(), 0.5f * n);
    EXPECT_GE(n, 0.75f);
    EXPECT_LE(n, 1.0f);
    EXPECT_FLOAT_EQ(Game::LightBehaviour::FlickerBulbColourMultiplier(),
                    Framework::MathUtils::GetHDRColourIntensityMultiplier(0.5f * n));
}

TEST_F(LightsTest, FlickeringLampsPulseTogetherBetweenTheirOwnLimitsAndFreezeWhenPaused) {
    // Lamp a swings between 1 and 2, lamp b between 0 and 4 and without renderers. At a shared f
    // of 0.25 they read 1.25 and 1.0.
    Lamp a = MakeLamp(2.0f, 1.0f);
    Lamp b = MakeLamp(4.0f, 0.0f, true, false);
    std::vector<float> seen;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The lights and the bulb colour use the flicker clamped to 0 to 1, while the cone's
        // opacity below takes the raw value.
        const float f = engine::math::Saturate(Game::LightBehaviour::FlickerTime());
        EXPECT_FLOAT_EQ(a.light->intensity, 1.0f + f) << i;
        EXPECT_FLOAT_EQ(b.light->intensity, 4.0f * f) << i;
        EXPECT_FLOAT_EQ(a.cone->Materials()[0]->GetFloat("_Opacity"), Game::LightBehaviour::FlickerTime());
        const Color dull(0.6f, 0.6f, 0.6f, 1.0f);
        EXPECT_EQ(a.bulb->Materials()[1]->MainColor(), dull + (Color::White() - dull) * f);
        seen.push_back(f);
    }
    // The loop above would also pass with a constant flicker, so the pulse must cover more than
    // half its range within 40 frames, 0.625 s.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end()), 0.5f);

    // Frames still run at scale 0, but game time does not advance, so the intensity must stay
    // exactly equal.
    engine::Time::SetScale(0.0f);
    const float frozen = a.light->intensity;
    Frames(10);
    EXPECT_EQ(a.light->intensity, frozen);
}

TEST_F(LightsTest, ALampFlickeringDownToItsOwnIntensityStaysSteadyWhileItsBulbPulses) {
    // With the minimum equal to the maximum, the blend between them gives 2 at any flicker value.
    // The emission colour has its own pulse and still moves.
    Lamp lamp = MakeLamp(2.0f, 2.0f);
    std::vector<float> reds;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(lamp.light->intensity, 2.0f);
        const float f = engine::math::Saturate(Game::LightBehaviour::FlickerTime());
        // Blends from 1 to the shared multiplier by f: with a multiplier of 1.4 and f of 0.5, k is
        // 1.2.
        const float k = 1.0f + (Game::LightBehaviour::FlickerBulbColourMultiplier() - 1.0f) * f;
        EXPECT_EQ(Emission(lamp), Framework::ColourExtensions::WithHDRIntensity(lamp.light->color * k, 2.0f));
        reds.push_back(Emission(lamp).r);
    }
    EXPECT_GT(*std::max_element(reds.begin(), reds.end()) - *std::min_element(reds.begin(), reds.end()), 0.5f);
}

TEST_F(LightsTest, ALampWithABadBulbIndexIsAnErrorAndALampWithoutALightDoesNothing) {
    engine::testing::ScopedLogCapture log;
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    Game::LightBehaviour& none = bare.Add<Game::LightBehaviour>();
    none._flicker = true;
    Frames(2);
    EXPECT_EQ(none.GetLight(), nullptr);

    engine::SceneObject& o = engine::SceneObject::Create("Lamp");
    o.SetActive(false);
    o.Add<engine::Light>();
    auto& renderer = o.Add<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& lamp = o.Add<Game::LightBehaviour>();
    lamp._bulbRenderer = engine::Ref<engine::Renderer>(&renderer);
    // The renderer has one material, so index 3 is out of range. Activation must end in one logged
    // exception, not one thrown into the test.
    lamp._bulbMaterialIndex = 3;
    o.SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(LightsTest, FlickeringLightsLoopTheirCurveOverGameTime) {
    engine::SceneObject& o = engine::SceneObject::Create("Neon");
    o.SetActive(false);
    engine::Light& light = o.Add<engine::Light>();
    auto& f = o.Add<Game::FlickeringLights>();
    f.duration = 2.0f;
    f.curve = engine::Curve::Linear01();
    f.Intensity = 3.0f;
    f.lightColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    f.shadows = true;
    o.SetActive(true);
    EXPECT_EQ(light.color, f.lightColor);
    EXPECT_EQ(light.shadows, engine::LightShadows::Hard);
    // A value the component would not produce itself, so any write while Flicker is off shows up.
    light.intensity = 9.0f;
    Frames(4);
    EXPECT_EQ(light.intensity, 9.0f);  // not flickering

    f.Flicker = true;
    // The phase comes from game time, not from the moment Flicker was set: 5.0 is 1 s into a 2 s
    // loop, so the curve gives 0.5, times 3 is 1.5.
    RunUntil(5.0f);
    ASSERT_EQ(engine::Time::Now(), 5.0f);
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);  // curve at 0.5
    RunUntil(6.5f);
    EXPECT_FLOAT_EQ(light.intensity, 0.75f);  // curve at 0.25
}

TEST_F(LightsTest, AFadingLightFollowsItsCurveOnceAndHoldsTheEnd) {
    engine::SceneObject& o = engine::SceneObject::Create("Flash");
    o.SetActive(false);
    engine::Light& light = o.Add<engine::Light>();
    auto& fade = o.Add<Game::FadeLightWithCurve>();
    fade._intensityRange = Framework::FloatRange(2.0f, 6.0f);
    fade._duration = 0.5f;
    // The curve falls from 1 to 0, so the light goes from the top of its range to the bottom:
    // intensity is 2 + 4 × curve.
    fade._curve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    o.SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(light.intensity, 6.0f);  // timer 0 at the first frame
    // The timer is now 16/64 = 0.25 s, half of the 0.5 s duration; the curve gives 0.5 and the
    // light 2 + 4 × 0.5 = 4.
    Frames(16);
    EXPECT_FLOAT_EQ(light.intensity, 4.0f);  // a quarter second in: half way down
    Frames(100);
    EXPECT_FLOAT_EQ(light.intensity, 2.0f);
    // The timer runs on past the duration, to 116/64 = 1.8125 s, while the curve holds its last
    // value.
    EXPECT_GT(fade.Timer(), 1.5f);
}

TEST_F(LightsTest, EnablingGradientFogLeavesItDisabled) {
    engine::SceneObject& o = engine::SceneObject::Create("Camera");
    auto& fog = o.Add<Game::GradientFog>();
    EXPECT_FALSE(fog.IsEnabled());
    ASSERT_NE(fog.Material(), nullptr);
    EXPECT_EQ(fog.Material()->Shader(), "Custom/GradientFog");
    // The material exists even though the component is off, and switching it on by hand does not
    // keep it on.
    fog.SetEnabled(true);
    EXPECT_FALSE(fog.IsEnabled());
}

}  // namespace lights_test
