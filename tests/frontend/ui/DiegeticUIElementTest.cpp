// Pinning objects to the camera's view.
#include <gtest/gtest.h>

#include "frontend/ui/DiegeticUIElement.h"
#include "platform/core/Error.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace {

using Anchor = Frontend::DiegeticUIElement::Anchor;

// Checks where a DiegeticUIElement puts the object it sits on. The first test covers the static
// lookup from anchor to viewport point, where (0, 0) is the bottom left and (1, 1) the top right.
// The second runs the whole path: a frame passes, and the pinned object then stands at the
// anchor's world point plus an offset measured along the camera's axes.
TEST(DiegeticUIElementTest, AnchorsGiveTheirViewportPointsAndOtherValuesAreRefused) {
    const struct {
        Anchor anchor;
        float x, y;
    } cases[] = {
        {Anchor::TopLeft, 0, 1},   {Anchor::TopMiddle, 0.5f, 1},   {Anchor::TopRight, 1, 1},
        {Anchor::Left, 0, 0.5f},   {Anchor::Center, 0.5f, 0.5f},   {Anchor::Right, 1, 0.5f},
        {Anchor::BottomLeft, 0, 0}, {Anchor::BottomMiddle, 0.5f, 0}, {Anchor::BottomRight, 1, 0},
    };
    for (const auto& c : cases) {
        const engine::Vec2 p = Frontend::DiegeticUIElement::GetAnchorPosition(c.anchor);
        EXPECT_EQ(p.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_EQ(p.y, c.y) << static_cast<int>(c.anchor);
    }
    // The nine anchors above are the accepted values; a cast from 9 or -1 must throw rather than
    // yield some default point.
    EXPECT_THROW(Frontend::DiegeticUIElement::GetAnchorPosition(static_cast<Anchor>(9)), engine::ArgumentOutOfRange);
    EXPECT_THROW(Frontend::DiegeticUIElement::GetAnchorPosition(static_cast<Anchor>(-1)), engine::ArgumentOutOfRange);
}

TEST(DiegeticUIElementTest, TheOffsetFollowsTheCameraAxes) {
    engine::testing::Harness h;
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // With the camera turned, an offset applied along world axes would land at z + 2 instead of x
    // + 2 and fail below.
    cameraObject.GetTransform().SetRotation(engine::Quat::FromEuler(0.0f, 90.0f, 0.0f));
    engine::Camera& camera = cameraObject.Add<engine::Camera>();
    engine::SceneObject& pinned = engine::SceneObject::Create("Pinned");
    pinned.GetTransform().SetParent(&cameraObject.GetTransform(), engine::KeepWorld::No);
    auto& element = pinned.Add<Frontend::DiegeticUIElement>();
    element._anchor = Anchor::TopRight;
    element._offset = {0.0f, 0.0f, 2.0f};  // two metres ahead

    // The fields are set after Add, so the position is read only once a frame has run.
    h.Run(1, {.unscaled = 0.125f});
    const engine::Vec3 corner = camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const engine::Vec3 p = pinned.GetTransform().Position();
    const engine::Vec3 ahead = cameraObject.GetTransform().Forward() * 2.0f;
    EXPECT_NEAR(p.x, corner.x + ahead.x, 1e-4f);
    EXPECT_NEAR(p.y, corner.y + ahead.y, 1e-4f);
    EXPECT_NEAR(p.z, corner.z + ahead.z, 1e-4f);
    // Forward() also feeds the expected position, so this pins its direction independently.
    EXPECT_NEAR(ahead.x, 2.0f, 1e-4f);  // the camera looks along +x
}

}  // namespace
