/*
 * Turns an anchor into a viewport point, that into a world point, and puts the object there with
 * an offset added. The camera is looked up once and cached; the rest is worked out anew on each
 * call, so a changed anchor, offset or camera position shows at the next update.
 */
#include "frontend/ui/DiegeticUIElement.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
engine::Vec2 DiegeticUIElement::GetAnchorPosition(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft: return {0.0f, 1.0f};
        case Anchor::TopMiddle: return {0.5f, 1.0f};
        case Anchor::TopRight: return {1.0f, 1.0f};
        case Anchor::Left: return {0.0f, 0.5f};
        case Anchor::Center: return {0.5f, 0.5f};
        case Anchor::Right: return {1.0f, 0.5f};
        case Anchor::BottomLeft: return {0.0f, 0.0f};
        case Anchor::BottomMiddle: return {0.5f, 0.0f};
        case Anchor::BottomRight: return {1.0f, 0.0f};
    }
    throw engine::ArgumentOutOfRange("anchor", std::to_string(static_cast<int32_t>(anchor)));
}

void DiegeticUIElement::UpdatePosition() {
    // The search repeats on each call until a camera is found; until then the object stays where
    // it is.
    if (!_camera) _camera = engine::Ref<engine::Camera>(Owner().FindInParents<engine::Camera>());
    const engine::Camera* camera = _camera.TryGet();
    if (!camera) return;
    const engine::Vec2 point = GetAnchorPosition(_anchor);
    // The depth is passed as 0, so a push along the view direction has to come from _offset.
    const engine::Vec3 world = camera->ViewportToWorldPoint({point.x, point.y, 0.0f});
    Owner().GetTransform().SetPosition(world + camera->Owner().GetTransform().Rotation() * _offset);
}

ENGINE_DESCRIBE(DiegeticUIElement) {
    ENGINE_FIELD(_anchor);
    ENGINE_FIELD(_offset);
}

}  // namespace Frontend
