// Settled frames of the update pump and a running state machine allocate nothing, nor do the
// per-call queries: ray casts, input, masks, held poses, UI rectangle corners and bounds.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "framework/engine/ColliderExtensions.h"
#include "framework/engine/FSM.h"
#include "framework/engine/Keyboard.h"
#include "framework/engine/LayerMaskExtensions.h"
#include "framework/engine/Runtime.h"
#include "framework/engine/SceneObjectExtensions.h"
#include "framework/engine/TransformExtensions.h"
#include "framework/engine/UiRectExtensions.h"
#include "platform/input/testing.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"
#include "platform/ui/RectTransform.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace {

enum class Mode : int32_t { Walk, Run };
ENGINE_ENUM(Mode, "AllocTest.Mode", Walk, Run)

class Walker final : public engine::Behaviour {};

engine::Routine Strides(int* steps) {
    while (true) {
        ++*steps;
        co_yield engine::WaitSeconds{0.03125f};
        co_yield {};
    }
}

TEST(EngineAllocation, PumpAndStateMachineFramesAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());

    engine::testing::Harness h;
    Framework::Runtime::Initialize();
    int calls = 0;
    for (auto* list : {&Framework::Runtime::BeforeUpdateCallback, &Framework::Runtime::UpdateCallback,
                       &Framework::Runtime::LateUpdateCallback, &Framework::Runtime::OnGUICallback})
        list->Subscribe([&calls] { ++calls; });

    Walker& owner = engine::SceneObject::Create("Walker").Add<Walker>();
    int walked = 0, strides = 0;
    Framework::FSM<Mode> plain(owner, Mode::Walk, false, false);
    plain.RegisterState(Mode::Walk, [&walked] { ++walked; });
    plain.Start();
    Framework::FSM<Mode> timed(owner, Mode::Run, false, false);
    timed.RegisterState(Mode::Run, [&strides] { return Strides(&strides); });
    timed.Start();

    const engine::FrameOptions frame{.unscaled = 1.0 / 64.0, .guiEvents = 1};
    h.Run(10, frame);  // settle
    const int walkedBefore = walked;
    g_allocations = 0;
    g_counting = true;
    h.Run(100, frame);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(walked - walkedBefore, 100);
    EXPECT_GT(strides, 10);
    EXPECT_GT(calls, 400);
}

}  // namespace

namespace {

TEST(EngineAllocation, RayCastsInputQueriesMasksHeldPosesUiCornersAndBoundsAllocateNothing) {
    engine::testing::Harness h;
    engine::testing::InputScript in;
    in.At(0).Press(engine::Key::LeftShift).Press(engine::Key::F).PressButton(0).Scroll(1);
    h.Frame();
    for (float z : {5.0f, 5.0f, 9.0f}) {
        engine::SceneObject& wall = engine::SceneObject::Create("Wall");
        wall.GetTransform().SetPosition({0, 0, z});
        wall.Add<engine::BoxCollider>().SetSize({2, 2, 2});
    }
    engine::SceneObject::Create("Eye").Add<engine::Camera>().SetMainFlag(true);
    engine::Transform& body = engine::SceneObject::Create("Body").GetTransform();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& limb = engine::SceneObject::Create("Limb");
        limb.GetTransform().SetParent(&body, engine::KeepWorld::No);
        limb.Add<engine::SphereCollider>();
    }
    // A camera canvas (its own camera) and a world canvas (the main camera), and a button.
    engine::Camera& uiCamera = engine::SceneObject::Create("UI Camera").Add<engine::Camera>();
    engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject.Add<engine::RectTransform>();
    engine::Canvas& canvas = canvasObject.Add<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::kScreenCamera);
    canvas.SetWorldCamera(&uiCamera);
    engine::SceneObject& boardObject = engine::SceneObject::Create("Board");
    boardObject.GetTransform().SetPosition({0, 0, 20});
    boardObject.Add<engine::RectTransform>();
    engine::Canvas& worldCanvas = boardObject.Add<engine::Canvas>();
    worldCanvas.SetRenderMode(engine::Canvas::kWorld);
    engine::SceneObject& buttonObject = engine::SceneObject::Create("Button");
    buttonObject.GetTransform().SetParent(&canvasObject.GetTransform(), engine::KeepWorld::No);
    engine::RectTransform& button = buttonObject.Add<engine::RectTransform>();
    button.SetSizeDelta({200, 100});
    engine::Collider* const ignored[] = {nullptr};
    engine::RaycastHit hit;
    const engine::Key keys[] = {engine::Key::A, engine::Key::F};
    using Masks = Framework::LayerMaskExtensions;
    const int32_t layers[] = {3, 4};
    auto work = [&] {
        bool any = false;
        any |= Framework::PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, -1, nullptr);
        any |= Framework::PhysicsUtils::RaycastIgnoring({}, {0, 0, 1}, hit, 100.0f, -1, ignored);
        any |= Framework::Keyboard::GetCombinationDown(Framework::ModifierKey::Shift, engine::Key::F);
        any |= Framework::Keyboard::GetCombinationUp(Framework::ModifierKey::Control, Framework::ModifierKey::Shift,
                                                     engine::Key::F);
        any |= Framework::Keyboard::GetAnyModifierDown();
        any |= Framework::Keyboard::GetKey(keys);
        any |= Framework::Mouse::GetButton(Framework::Mouse::Button::Left);
        any |= Framework::Mouse::HasScrolledUp();
        any |= Framework::Mouse::PositionDelta().x > 0.0f;
        any |= Framework::Mouse::Raycast(hit, engine::kAllLayers);
        uint32_t mask = Masks::With(0u, layers);
        mask = Masks::WithOut(Masks::With(mask, 9), 3);
        mask = Masks::Inverse(Masks::WithAll(mask)) | Masks::WithNone(mask) | mask;
        any |= Masks::Contains(mask, 9);
        Framework::TransformExtensions::SetPositionAndRotation(body, {1, 0, 0}, engine::Quat::FromEuler(0, 10, 0),
                                                               true);
        using UX = Framework::UiRectExtensions;
        any |= UX::ContainsScreenSpacePoint(button, canvas, {120, 60});
        any |= UX::GetNormalizedPositionOfScreenSpacePoint(button, worldCanvas, {120, 60}).x > 0.5f;
        any |= UX::GetScreenSpaceRect(button, canvas).width > 0.0f;
        any |= UX::GetScreenSpaceDimensions(button, worldCanvas).y > 0.0f;
        any |= UX::GetScreenSpacePosition(button, canvas).x > 0.0f;
        any |= UX::GetScreenSpaceWidth(button, canvas) + UX::GetScreenSpaceHeight(button, canvas) > 0.0f;
        any |= UX::GetWorldSpaceRect(button).height > 0.0f;
        any |= Framework::SceneObjectExtensions::GetBounds(body.Owner(), Framework::GetBoundsMode::CollidersOnly).extents.x > 0.0f;
        return any;
    };
    ASSERT_TRUE(work());  // the first call makes the shared hit buffer
    testsupport::g_allocations = 0;
    testsupport::g_counting = true;
    for (int i = 0; i < 50; ++i) work();
    testsupport::g_counting = false;
    EXPECT_EQ(testsupport::g_allocations.load(), 0);
}

}  // namespace
