// Draws through the OpenGL renderer on a virtual X display and checks pixels. Starts its own
// Xvfb; skips when that is impossible.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/testing.h"
#include "tests/support/WindowTest.h"

// The X, D-Bus and Mesa libraries keep allocations until exit; leak checking stays off here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace engine {
namespace {

struct Pixel {
    int r, g, b;
};

class GlRenderTest : public testsupport::WindowTest<160, 120> {
protected:
    Pixel At(int x, int y) {
        int w = 0, h = 0;
        const auto px = Window::ReadPixels(w, h);
        EXPECT_EQ(w, 160);
        EXPECT_EQ(h, 120);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
        return {px[i], px[i + 1], px[i + 2]};
    }

    void LitBox() {
        auto& cam = SceneObject::Create("Camera");
        cam.GetTransform().SetPosition({0, 0, -5});
        auto& c = cam.Add<Camera>();
        c.SetBackgroundColor(Color::Black());
        auto& box = SceneObject::Create("Box");
        box.GetTransform().SetLocalScale({2, 2, 2});
        box.Add<MeshFilter>().mesh = Mesh::Primitive(PrimitiveShape::Cube);
        auto mat = std::make_shared<Material>("Standard");
        mat->SetMainColor({1, 0.2f, 0.2f, 1});
        renderer_ = &box.Add<MeshRenderer>();
        renderer_->SetSharedMaterial(mat);
        auto& sun = SceneObject::Create("Sun");
        light_ = &sun.Add<Light>();
        light_->type = LightType::Directional;  // shines along +z, onto the box's front face
        RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};
    }

    testing::Harness h;
    MeshRenderer* renderer_ = nullptr;
    Light* light_ = nullptr;
};

TEST_F(GlRenderTest, ALitBoxInFogUnderAGuiOverlay) {
    LitBox();
    h.Frame();
    const Pixel lit = At(80, 60);
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.g, 80);
    const Pixel corner = At(2, 118);
    EXPECT_LT(corner.r + corner.g + corner.b, 10);  // the black background
    EXPECT_TRUE(renderer_->IsVisible());

    light_->SetEnabled(false);
    h.Frame();
    const Pixel dark = At(80, 60);
    EXPECT_LT(dark.r, lit.r / 3);  // ambient only
    EXPECT_GT(dark.r, 0);
    light_->SetEnabled(true);

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color::Blue();
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 4.5f;  // the front face is 4 away: mostly fog
    h.Frame();
    const Pixel foggy = At(80, 60);
    EXPECT_GT(foggy.b, 150);
    EXPECT_LT(foggy.r, 100);
    RenderSettings::fog = false;

    struct Overlay : Behaviour {
        void OnGuiEvent() override { Gui::Panel({0, 0, 30, 20}, Color::Green()); }
    };
    SceneObject::Create("Overlay").Add<Overlay>();
    h.Run(2);
    const Pixel gui = At(10, 10);  // top-left: GUI space
    EXPECT_GT(gui.g, 200);
    EXPECT_LT(gui.r, 50);
    EXPECT_GT(At(80, 60).r, 200);

    // A box turned away from the camera's view is culled and reported invisible.
    renderer_->GetTransform().SetPosition({0, 0, -20});
    h.Frame();
    EXPECT_FALSE(renderer_->IsVisible());
}

TEST_F(GlRenderTest, ScreenshotsAreSavedOrTheFailureIsSaidWithItsReason) {
    LitBox();
    h.Frame();
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::string file = std::string(home) + "/shot.png";
    ASSERT_TRUE(Window::SaveScreenshot(file));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[3], 'G');

    // A full device: the write fails and says why.
    testing::ScopedLogCapture log;
    EXPECT_FALSE(Window::SaveScreenshot("/dev/full"));
    EXPECT_TRUE(log.Contains("No space left on device"));
    log.Clear();
    EXPECT_FALSE(Window::SaveScreenshot(std::string(home) + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("No such file or directory"));
}

}  // namespace
}  // namespace engine
