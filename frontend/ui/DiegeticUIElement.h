#pragma once
// Pins its object to a corner, edge or the centre of the view of the camera above it, moved
// by an offset in the camera's axes; placed at start and every frame.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Camera;
}

namespace Frontend {

class DiegeticUIElement final : public engine::Behaviour {
    ENGINE_TYPE(DiegeticUIElement, engine::Behaviour, "Game.DiegeticUIElement");

public:
    enum class Anchor : int32_t {
        TopLeft = 0,
        TopMiddle = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        BottomMiddle = 7,
        BottomRight = 8,
    };

    DiegeticUIElement() = default;
    DiegeticUIElement(const DiegeticUIElement&) = default;

    void UpdatePosition();
    // The anchor's viewport point; ArgumentOutOfRange for any other value.
    static engine::Vec2 GetAnchorPosition(Anchor anchor);

    Anchor _anchor = Anchor::Center;
    engine::Vec3 _offset;

protected:
    void OnFirstFrame() override { UpdatePosition(); }
    void OnFrame() override { UpdatePosition(); }

private:
    engine::Ref<engine::Camera> _camera;
};

ENGINE_ENUM(DiegeticUIElement::Anchor, "Game.DiegeticUIElement.Anchor", TopLeft, TopMiddle, TopRight, Left, Center,
            Right, BottomLeft, BottomMiddle, BottomRight)

}  // namespace Frontend
