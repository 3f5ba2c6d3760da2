// Settled frames of the game's own loop allocate nothing: the platform booted as the game
// boots it (null audio, headless GUI, the recording renderer), the demo scene, physics with
// resting and moving bodies, contact and trigger listeners and queries, and playing sounds.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <array>
#include <atomic>

#include "app/AllTypes.h"
#include "app/DemoScene.h"
#include "game/state/Layer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/testing.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Rendering.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Startup.h"
#include "platform/scene/testing.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {

using namespace engine;

// Counts what physics tells its object, and asks the world a few questions every frame.
class Prober : public Behaviour {
public:
    int contacts = 0, triggers = 0, hits = 0;

protected:
    void OnContactBegin(const Collision&) override { ++contacts; }
    void OnTriggerBegin(Collider&) override { ++triggers; }
    void OnTriggerEnd(Collider&) override { ++triggers; }
    void OnFrame() override {
        RaycastHit hit;
        hits += Physics::Raycast(GetTransform().Position() + Vec3{0, 3, 0}, {0, -1, 0}, hit, 10.0f);
        std::array<Collider*, 16> found{};
        hits += Physics::OverlapSphereNonAlloc(GetTransform().Position(), 1.0f, found) > 0;
    }
};

// On the game's layers: its collision table applies from the first scene on.
SceneObject& Box(const char* name, const Vec3& at, const Vec3& size, int layer) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.Add<BoxCollider>().SetSize(size);
    return o;
}

TEST(FrameAllocation, SettledFramesOfTheGameLoopAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());

    RegisterAllTypes();
    engine::testing::ScopedNullAudio audio;
    Input::Install();
    Rendering::Install();
    Gui::Initialize(GuiMode::Headless);
    Startup::Run(StartupPhase::BeforeFirstScene);
    Scenes::SetActive(Scenes::Create("Main", 0));
    demo::Build();

    // A floor with crates at rest, some listening, and a pendulum swinging through a trigger.
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Game::Layer::Floor);
    Prober* listener = nullptr;
    for (int i = 0; i < 30; ++i) {
        SceneObject& crate = Box("Crate", {-10.0f + (i % 10) * 2.0f, 0.5f, -8.0f - (i / 10) * 2.0f}, {1, 1, 1}, Game::Layer::Prop);
        crate.Add<Rigidbody>();
        if (i % 3 == 0) listener = &crate.Add<Prober>();
    }
    SceneObject& bob = SceneObject::Create("Bob");
    bob.SetLayer(Game::Layer::Player);
    bob.GetTransform().SetPosition({8, 4, -20});
    bob.Add<SphereCollider>().SetRadius(0.3f);
    bob.Add<Rigidbody>().SetAngularDrag(0.0f);
    HingeJoint& hinge = bob.Add<HingeJoint>();
    HingeJointSettings swing;
    swing.anchor = {-3, 0, 0};
    swing.axis = {0, 0, 1};
    hinge.SetSettings(swing);
    Prober& bobProbe = bob.Add<Prober>();
    SceneObject& gate = Box("Gate", {5, 1, -20}, {1, 1, 1}, Game::Layer::Trigger);
    gate.Get<BoxCollider>()->SetTrigger(true);

    // Sounds: a looping source on the camera's listener.
    SceneObject::Create("Ears").Add<AudioListener>();
    AudioSource& hum = SceneObject::Create("Hum").Add<AudioSource>();
    hum.SetClip(engine::testing::SineClip("hum", 1, 22050, 22050, 220.0f));
    hum.SetLoop(true);
    hum.Play();
    Startup::Run(StartupPhase::AfterFirstScene);

    const FrameOptions frame{.unscaled = 1.0 / 64.0, .guiEvents = 1};
    for (int i = 0; i < 240; ++i) FrameLoop::RunFrame(frame);  // settle: crates asleep, caches warm
    const int triggersBefore = bobProbe.triggers;
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 240; ++i) FrameLoop::RunFrame(frame);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(bobProbe.triggers, triggersBefore);  // it still swings through the gate
    EXPECT_GT(listener->hits, 0);
    EXPECT_GT(Rendering::LastFrame().renderersDrawn, 0);
    EXPECT_TRUE(hum.IsPlaying());

    Gui::Shutdown();
    engine::testing::ResetAll();
}

}  // namespace
