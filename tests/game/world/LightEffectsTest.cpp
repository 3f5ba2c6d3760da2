/*
 * Checks light and screen effects by stepping a manual clock and comparing the results with values
 * worked out from the fields each test sets. Components whose creation hooks read their fields are
 * added through AddInactive, which fills the fields before activation. The lamp tests share a
 * static flicker value, from which light intensity, bulb colour and cone opacity are all derived.
 * The curve tests rely on frames of 1/8 s adding up exactly, and the blur test turns recorded
 * commands into text to compare their whole order at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/math/ColourExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/Noise.h"
#include "game/world/FlickeringLights.h"
#include "game/world/GradientFog.h"
#include "game/world/LightBehaviour.h"
#include "game/world/ScreenBlurRefraction.h"
#include "platform/core/testing.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Screen.h"
#include "tests/game/world/EffectsFixture.h"

namespace {

using effects_test::EffectsFixture;
using engine::Color;

// Plain pointers to the components of one lamp; the scene objects own them, so they hold only as
// long as the test's scene does.
struct Lamp {
    engine::Light* light = nullptr;
    Game::LightBehaviour* lamp = nullptr;
    engine::MeshRenderer* bulb = nullptr;
    engine::MeshRenderer* cone = nullptr;
};

class LampTest : public EffectsFixture {
protected:
    // A lamp of intensity 2 whose light sits on a child, with a bulb (glowing material 1 of 2)
    // and a cone.
    static Lamp MakeLamp(bool flicker, float minIntensity, const Color& colour = {1.0f, 0.5f, 0.25f, 1.0f}) {
        // The light and both renderers are made before the lamp component, because its hooks run
        // on activation inside AddInactive and use them there.
        Lamp l;
        engine::SceneObject& root = engine::SceneObject::Create("Lamp");
        engine::SceneObject& bulb = Child(root, "Bulb");
        l.bulb = &RendererWith(bulb, 2);
        engine::SceneObject& cone = Child(root, "Cone");
        l.cone = &RendererWith(cone, 1);
        engine::SceneObject& lightObject = Child(root, "Light");
        l.light = &lightObject.Add<engine::Light>();
        l.light->color = colour;
        l.light->intensity = 2.0f;
        l.lamp = &AddInactive<Game::LightBehaviour>(root, [&](Game::LightBehaviour& b) {
            b._bulbRenderer = l.bulb;
            b._bulbMaterialIndex = 1;
            b._volumetricRenderer = l.cone;
            b._flicker = flicker;
            b._minIntensity = minIntensity;
        });
        return l;
    }
    // Index 1 matches the _bulbMaterialIndex set in MakeLamp. Materials gives the renderer's own
    // copies, not the shared ones, and it is the copies that the lamp changes.
    static engine::Material& Glow(const Lamp& l) { return *l.bulb->Materials()[1]; }
};

TEST_F(LampTest, CreationLightsTheBulbAndConeInTheLightsColourOnTheirOwnCopies) {
    const Color colour{1.0f, 0.5f, 0.25f, 1.0f};
    const Lamp l = MakeLamp(false, 0.0f, colour);
    EXPECT_EQ(l.lamp->GetLight(), l.light) << "the light of a descendant";
    // Held so that the shared material can be checked as untouched after the renderer's own copy
    // has been given its glow.
    const auto sharedGlow = l.bulb->SharedMaterials()[1];
    EXPECT_EQ(Glow(l).GetColor("_EmissionColor"), Framework::ColourExtensions::WithHDRIntensity(colour, 2.0f));
    EXPECT_FALSE(sharedGlow->HasProperty("_EmissionColor")) << "the shared bulb material is left alone";
    EXPECT_FALSE(l.bulb->Materials()[0]->HasProperty("_EmissionColor"));
    EXPECT_EQ(l.cone->Materials()[0]->GetColor("_LightColour"), Framework::ColourExtensions::WithHDRIntensity(colour, 1.0f));
    // The dull colour is static, one for all lamps, and has a value only once it has been set,
    // hence the check before it is read.
    ASSERT_TRUE(Game::LightBehaviour::DullBulbColour().has_value());
    EXPECT_EQ(*Game::LightBehaviour::DullBulbColour(), (Color{0.6f, 0.6f, 0.6f, 1.0f}));

    Frames(4);
    EXPECT_EQ(l.light->intensity, 2.0f) << "a lamp that does not flicker keeps its light";
}

TEST_F(LampTest, TheSharedFlickerStartsAtHalfTheNoiseTerm) {
    Game::LightBehaviour::UpdateSharedFlicker(0.0f);
    // Noise from -1 to 1 is mapped to 0.75 to 1, then halved at time zero. Noise of 0, for
    // example, would give 0.875 and so a flicker of 0.4375.
    const float n = Framework::MathUtils::Map(Framework::Noise::GetPerlin(746.0f), -1.0f, 1.0f, 0.75f, 1.0f);
    EXPECT_FLOAT_EQ(Game::LightBehaviour::FlickerTime(), 0.5f * n);
    EXPECT_FLOAT_EQ(Game::LightBehaviour::FlickerBulbColourMultiplier(),
                    Framework::MathUtils::GetHDRColourIntensityMultiplier(0.5f * n));
}

TEST_F(LampTest, FlickeringLampsPulseTogetherBetweenTheirBoundsAndFreezeWhenPaused) {
    const Lamp a = MakeLamp(true, 0.5f);
    const Lamp b = MakeLamp(true, 0.5f);
    float lowest = 2.0f, highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // Steps of 1/64 s instead of the fixture's 1/8 s sample the pulse finely enough to catch
        // both its low and its high parts.
        h.Frame({.unscaled = 1.0 / 64.0});
        const float f = engine::math::Saturate(Game::LightBehaviour::FlickerTime());
        // Intensity runs from the minimum 0.5 up to the light's original 2, so a flicker of 0.5
        // gives 1.25. The flicker is clamped to 0..1 for this, while the cone's opacity below
        // takes it unclamped.
        ASSERT_FLOAT_EQ(a.light->intensity, 0.5f + 1.5f * f);
        ASSERT_EQ(a.light->intensity, b.light->intensity) << "one flicker for every lamp";
        ASSERT_EQ(a.cone->Materials()[0]->GetFloat("_Opacity"), Game::LightBehaviour::FlickerTime());
        const Color main = Glow(a).MainColor();
        ASSERT_NEAR(main.r, 0.6f + 0.4f * f, 1e-6f) << "the bulb brightens from dull towards white";
        lowest = std::min(lowest, a.light->intensity);
        highest = std::max(highest, a.light->intensity);
    }
    // These bounds need a flicker below 1/3 and one above 2/3 within the 40 frames, so a lamp that
    // hardly moved would fail.
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(highest, 1.5f);

    // With the scale at zero only unscaled time passes, and the lamp must hold its light. The
    // scale is static, so it is put back to 1 at the end.
    engine::Time::SetScale(0.0f);
    const float held = a.light->intensity;
    Frames(3);
    EXPECT_EQ(a.light->intensity, held);
    engine::Time::SetScale(1.0f);
}

TEST_F(LampTest, ALampWhoseBottomIsItsTopHoldsItsLightWhileTheBulbStillPulses) {
    // The minimum equals the light's own intensity of 2, leaving the light no range to move in.
    // The bulb's glow does not depend on that range and must still vary.
    const Lamp l = MakeLamp(true, 2.0f);
    std::vector<float> reds;
    for (int i = 0; i < 12; ++i) {
        h.Frame({.unscaled = 1.0 / 64.0});
        ASSERT_EQ(l.light->intensity, 2.0f);
        reds.push_back(Glow(l).GetColor("_EmissionColor").r);
    }
    EXPECT_NE(*std::min_element(reds.begin(), reds.end()), *std::max_element(reds.begin(), reds.end()));
}

TEST_F(LampTest, ABulbMaterialIndexPastTheRenderersMaterialsIsAnErrorNotARead) {
    // Has to be in place before AddInactive, since the error is logged when the lamp is activated.
    engine::testing::ScopedLogCapture log;
    engine::SceneObject& root = engine::SceneObject::Create("Lamp");
    root.Add<engine::Light>();
    auto& bulb = RendererWith(root, 1);
    AddInactive<Game::LightBehaviour>(root, [&](Game::LightBehaviour& b) {
        b._bulbRenderer = &bulb;
        b._bulbMaterialIndex = 3;
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains("Bulb material index 3 out of range"));
}

class CurveLightTest : public EffectsFixture {};

// At time 5 with a loop of 2 s, 1 s has passed in the current loop. That is half the curve, and
// 0.5 * 3 gives 1.5.
TEST_F(CurveLightTest, ALoopingLightSamplesItsCurveAtTheTimeWithinTheLoop) {
    engine::SceneObject& o = engine::SceneObject::Create("Light");
    auto& light = o.Add<engine::Light>();
    auto& flicker = AddInactive<Game::FlickeringLights>(o, [](Game::FlickeringLights& f) {
        f.duration = 2.0f;
        f.curve = engine::Curve::Linear01();
        f.Intensity = 3.0f;
        f.lightColor = Color::Red();
        f.shadows = true;
        f.Flicker = true;
    });
    EXPECT_EQ(flicker.myLight.TryGet(), &light);
    EXPECT_EQ(light.color, Color::Red());
    EXPECT_EQ(light.shadows, engine::LightShadows::Hard);
    Frames(40);  // game time 5: half-way through the third loop
    // An exact comparison works because 1/8 is a power of two, so forty frames add up without
    // rounding.
    ASSERT_EQ(engine::Time::Now(), 5.0f);
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);

    flicker.Flicker = false;
    // Two more frames bring the time to 5.25, where a light still flickering would show 1.875
    // instead of 1.5.
    Frames(2);
    EXPECT_FLOAT_EQ(light.intensity, 1.5f) << "a light that stops flickering keeps its last intensity";
}

TEST_F(CurveLightTest, AFadingLightPlaysItsCurveOnceAndHoldsItsEnd) {
    engine::SceneObject& o = engine::SceneObject::Create("Light");
    auto& light = o.Add<engine::Light>();
    auto& fade = AddInactive<Game::FadeLightWithCurve>(o, [](Game::FadeLightWithCurve& f) {
        f._intensityRange = Framework::FloatRange(1.0f, 3.0f);
        f._duration = 1.0f;
        f._curve = engine::Curve::Linear01();
    });
    // The intensity is set from the timer before the timer advances, so the first frame shows the
    // curve at 0. The fifth shows it at 4/8 s, giving 1 + 0.5 * 2 = 2.
    Frames(1);
    EXPECT_FLOAT_EQ(light.intensity, 1.0f) << "the first frame shows the curve's start";
    Frames(4);
    EXPECT_FLOAT_EQ(light.intensity, 2.0f) << "at half the duration";
    Frames(20);
    EXPECT_FLOAT_EQ(light.intensity, 3.0f);
    // 25 frames make 3.125 s against a duration of 1 s: the timer is not clamped, only the curve's
    // value stops at its end.
    EXPECT_FLOAT_EQ(fade.Timer(), 25 * effects_test::kFrame) << "the timer runs on past the curve";
}

TEST(GradientFogTest, EnablingTheFogLeavesItSwitchedOff) {
    engine::testing::Harness h;
    auto& fog = engine::SceneObject::Create("Camera").Add<Game::GradientFog>();
    EXPECT_FALSE(fog.IsEnabled());
    // Enabling the component makes it switch itself off again at once, before a frame has run.
    fog.SetEnabled(true);
    EXPECT_FALSE(fog.IsEnabled());
    h.Frame();
    EXPECT_FALSE(fog.IsEnabled());
}

class BlurTest : public EffectsFixture {
protected:
    static engine::Camera& MakeCamera(const char* name, uint32_t mask) {
        auto& camera = engine::SceneObject::Create(name).Add<engine::Camera>();
        // The mask decides which layers the camera draws: all bits set include the glass, while
        // zero includes nothing.
        camera.SetCullingMask(mask);
        return camera;
    }
    static std::string Describe(const engine::CommandBuffer::Command& c) {
        using K = engine::CommandBuffer::Kind;
        switch (c.kind) {
            case K::GetTemporaryTexture: return "get " + c.name + " " + std::to_string(c.width);
            case K::ReleaseTemporaryTexture: return "release " + c.name;
            // The suffix tells a pass through the blur material from a plain copy, so the expected
            // list fixes which blits blur.
            case K::BlitTexture: return "blit " + c.source + ">" + c.target + (c.material ? " blur" : "");
            // std::to_string prints six decimals, which is why the expected offsets are written as
            // 0.005000 and so on.
            case K::SetGlobalVector: return "offsets " + std::to_string(c.vector.x) + "," + std::to_string(c.vector.y);
            case K::SetGlobalTexture: return "global " + c.name + "=" + c.source;
            default: return "other";
        }
    }
};

TEST_F(BlurTest, EachCameraThatDrawsTheObjectGetsOneHalfSizeBlurBuffer) {
    // The blur offsets depend on this size: the first round uses 4/800 = 0.005 across and 4/400 =
    // 0.01 down, and the second round doubles both.
    engine::Screen::SetSize(800, 400);
    engine::Camera& seeing = MakeCamera("Main", 0xFFFFFFFFu);
    engine::Camera& blind = MakeCamera("Other", 0u);
    engine::SceneObject& glass = engine::SceneObject::Create("Glass");
    auto& blur = AddInactive<Game::ScreenBlurRefraction>(glass, [](Game::ScreenBlurRefraction& b) {
        b.m_BlurShader = "Hidden/SeparableBlur";
        b.blurScale = 2.0f;
    });
    Frames(3);

    ASSERT_EQ(seeing.CommandBuffers().size(), 1u) << "built once, not every frame";
    EXPECT_TRUE(blind.CommandBuffers().empty()) << "a camera that does not draw the object";
    EXPECT_EQ(seeing.CommandBuffers()[0].when, engine::CameraEvent::AfterSkybox);
    const auto& buffer = *seeing.CommandBuffers()[0].buffer;
    EXPECT_EQ(buffer.Name(), "Grab screen and blur");
    std::vector<std::string> steps;
    for (const auto& c : buffer.Commands()) steps.push_back(Describe(c));
    // The screen is copied at full size (-1), then shrunk into half-size buffers (-2). Two rounds
    // of one pass across and one down swap between the buffers, so the result ends in _Temp1,
    // which is the one published.
    const std::vector<std::string> expected = {
        "get _ScreenCopyTexture -1", "blit CurrentActive>_ScreenCopyTexture", "get _Temp1 -2", "get _Temp2 -2",
        "blit _ScreenCopyTexture>_Temp1", "release _ScreenCopyTexture",
        "offsets 0.005000,0.000000", "blit _Temp1>_Temp2 blur", "offsets 0.000000,0.010000", "blit _Temp2>_Temp1 blur",
        "offsets 0.010000,0.000000", "blit _Temp1>_Temp2 blur", "offsets 0.000000,0.020000", "blit _Temp2>_Temp1 blur",
        "global _GrabBlurTexture=_Temp1"};
    EXPECT_EQ(steps, expected);
    ASSERT_TRUE(blur.BlurMaterial());
    EXPECT_EQ(blur.BlurMaterial()->Shader(), "Hidden/SeparableBlur");
    // Command 7 is the first blurring blit, after the three texture requests, two copies, one
    // release and first offsets.
    EXPECT_EQ(buffer.Commands()[7].material, blur.BlurMaterial());

    // The buffer reference taken above is not used from here on, since disabling removes its entry
    // from the camera.
    blur.SetEnabled(false);
    EXPECT_TRUE(seeing.CommandBuffers().empty()) << "disabling takes the buffer off its camera";
    EXPECT_FALSE(blur.BlurMaterial());
    EXPECT_EQ(blur.BufferCount(), 0);
    blur.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(seeing.CommandBuffers().size(), 1u) << "rebuilt after clean-up";

    // The blur is still enabled and still counts a buffer for this camera; disabling it afterwards
    // must cope with the camera being gone and bring the count back to 0.
    engine::Destroy(&seeing.Owner());
    Frames(1);
    blur.SetEnabled(false);  // the camera has gone: nothing to take the buffer off
    EXPECT_EQ(blur.BufferCount(), 0);
}

}  // namespace
