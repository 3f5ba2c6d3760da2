/*
 * Sets the fog and ambient light, then creates a camera, two lights, some primitive shapes and a
 * particle fountain as scene objects with components. After Build returns, the behaviours do the
 * work: Spinner and FlyCamera act through OnFrame, and Overlay draws through OnGuiEvent. Build
 * keeps no references, so nothing here can reach the objects later. It makes no scene itself; main
 * creates one and makes it active first.
 */
#include "app/DemoScene.h"

#include <cstdio>
#include <string>

#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Fonts.h"

namespace demo {
namespace {

using namespace engine;

// Build hands this same constant to Fonts::AddText and Overlay draws it, so a changed title
// reaches both places.
constexpr const char* kTitle = "<color=#FFD24CFF>Test scene</color> 你好";

class Spinner : public Behaviour {
public:
    float degreesPerSecond = 45.0f;

protected:
    // Scaling by the time step keeps the turning rate independent of the frame rate: at 1/60 s a
    // frame turns 0.75 degrees, and a full turn takes 8 seconds.
    void OnFrame() override { GetTransform().Rotate({0, 1, 0}, degreesPerSecond * Time::Step(), Space::World); }
};

class FlyCamera : public Behaviour {
protected:
    void OnFrame() override {
        Transform& t = GetTransform();
        // This only asks for the quit; the rest of the method still runs.
        if (Input::GetKeyDown(Key::Escape)) FrameLoop::RequestQuit();
        const float speed = 4.0f * Time::Step();
        // The directions add up, so opposite keys cancel out. They are the camera's own axes, so
        // moving forward while looking down also lowers the camera.
        Vec3 move{};
        if (Input::GetKey(Key::W) || Input::GetKey(Key::UpArrow)) move += t.Forward();
        if (Input::GetKey(Key::S) || Input::GetKey(Key::DownArrow)) move -= t.Forward();
        if (Input::GetKey(Key::D) || Input::GetKey(Key::RightArrow)) move += t.Right();
        if (Input::GetKey(Key::A) || Input::GetKey(Key::LeftArrow)) move -= t.Right();
        t.SetPosition(t.Position() + move * speed);
        if (Input::GetMouseButton(1)) {
            yaw_ += Input::GetAxis("Mouse X") * 3.0f;
            // The limit keeps the view short of straight up or down: from 79, a Mouse Y of -1
            // would give 82 and is held at 80.
            pitch_ = math::Clamp(pitch_ - Input::GetAxis("Mouse Y") * 3.0f, -80.0f, 80.0f);
            // The rotation is rebuilt from the two angles instead of being turned a little
            // further, so no roll can build up.
            t.SetRotation(Quat::FromEuler(pitch_, yaw_, 0));
        }
    }

private:
    float yaw_ = 0.0f;
    // Has to match the 15 degree pitch Build gives the camera, or the view would jump when the
    // right button is first held.
    float pitch_ = 15.0f;
};

class Overlay : public Behaviour {
protected:
    void OnGuiEvent() override {
        // Other event kinds have nothing to do here, as the overlay takes no input.
        if (Gui::CurrentEvent().kind != GuiEventKind::Paint) return;
        const float w = static_cast<float>(Screen::Width());
        Gui::Panel({10, 10, 330, 74}, Color{0, 0, 0, 0.55f});
        GuiStyle title = GuiSkin::Label();
        title.fontSize = 22;
        Gui::Label({20, 16, 320, 30}, kTitle, title);
        GuiStyle info = GuiSkin::Label();
        info.fontSize = 16;
        char line[64];
        // The longest line is 6 characters, an 11 character number and 25 more, so 42 and the
        // terminator fit in 64.
        std::snprintf(line, sizeof line, "Frame %d   WASD, right mouse, Esc", static_cast<int>(Time::FrameCount()));
        Gui::Label({20, 48, 320, 24}, line, info);
        GuiStyle corner = GuiSkin::Label();
        corner.alignment = TextAnchor::UpperRight;
        // The right edge lands 15 short of the screen's: at a width of 1920 the label starts at
        // 960 and ends at 1905.
        Gui::Label({w * 0.5f, 15, w * 0.5f - 15, 30}, "GUI overlay", corner);
    }
};

// Makes a new material at each call, so recolouring one shape leaves the others alone.
std::shared_ptr<Material> Lit(const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetMainColor(c);
    return m;
}

// Returns the object so that the caller can add more to it, as Build does with the box's Spinner.
SceneObject& Shape(const char* name, PrimitiveShape shape, const Vec3& pos, const Vec3& scale, const Color& color) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(pos);
    o.GetTransform().SetLocalScale(scale);
    o.Add<MeshFilter>().mesh = Mesh::Primitive(shape);
    o.Add<MeshRenderer>().SetSharedMaterial(Lit(color));
    return o;
}

}  // namespace

void Build() {
    Fonts::AddText(kTitle);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.55f, 0.6f, 0.7f, 1.0f};
    // Linear fog grows evenly between the two distances, so something 18 away is half fogged.
    RenderSettings::fogStartDistance = 6.0f;
    RenderSettings::fogEndDistance = 30.0f;
    RenderSettings::ambientLight = {0.25f, 0.25f, 0.3f, 1.0f};

    auto& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 2.0f, -6.0f});
    cam.GetTransform().SetRotation(Quat::FromEuler(15, 0, 0));
    auto& camera = cam.Add<Camera>();
    // With the background in the fog colour, distant objects fade into it instead of standing out
    // as flat shapes.
    camera.SetBackgroundColor(RenderSettings::fogColor);
    cam.Add<FlyCamera>();
    cam.Add<Overlay>();

    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetRotation(Quat::FromEuler(50, -30, 0));
    auto& sunLight = sun.Add<Light>();
    sunLight.type = LightType::Directional;
    sunLight.color = {1.0f, 0.95f, 0.85f, 1.0f};
    sunLight.intensity = 1.0f;

    auto& lamp = SceneObject::Create("Lamp");
    lamp.GetTransform().SetPosition({2.5f, 1.5f, -1.0f});
    auto& lampLight = lamp.Add<Light>();
    lampLight.type = LightType::Point;
    lampLight.color = {1.0f, 0.4f, 0.2f, 1.0f};
    lampLight.intensity = 2.0f;
    lampLight.range = 6.0f;

    Shape("Floor", PrimitiveShape::Plane, {0, 0, 0}, {4, 1, 4}, {0.45f, 0.5f, 0.45f, 1.0f});
    Shape("Box", PrimitiveShape::Cube, {0, 1.0f, 0}, {1.5f, 1.5f, 1.5f}, {0.8f, 0.15f, 0.1f, 1.0f}).Add<Spinner>();
    Shape("Ball", PrimitiveShape::Sphere, {-2.5f, 0.75f, 1.5f}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.4f, 0.9f, 1.0f});
    // The row runs diagonally away, from x -6, z 6 to x 6, z 21, so seen from the camera's start
    // each pillar is deeper in the fog than the one before.
    for (int i = 0; i < 6; ++i)
        Shape("Pillar", PrimitiveShape::Cube, {-6.0f + 2.4f * static_cast<float>(i), 1.5f, 6.0f + 3.0f * static_cast<float>(i)},
              {0.6f, 3.0f, 0.6f}, {0.7f, 0.7f, 0.7f, 1.0f});

    auto& fountain = SceneObject::Create("Fountain");
    fountain.GetTransform().SetPosition({2.5f, 0.1f, 1.5f});
    fountain.GetTransform().SetRotation(Quat::FromEuler(-90, 0, 0));
    auto& ps = fountain.Add<ParticleSystem>();
    ps.startSpeed = 3.0f;
    ps.startLifetime = 1.2f;
    ps.startSize = 0.12f;
    // At 40 a second, each living 1.2 seconds, about 48 particles are alive at once.
    ps.emissionRate = 40.0f;
    ps.gravity = 0.5f;
    ps.startColor = {0.6f, 0.8f, 1.0f, 1.0f};
    auto particleMat = std::make_shared<Material>("Particles/Standard Unlit");
    ps.SetSharedMaterial(particleMat);
}

}  // namespace demo
