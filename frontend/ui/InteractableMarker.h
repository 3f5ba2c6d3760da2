#pragma once
// A pulsing frame around the object the player can interact with, drawn over its colliders'
// screen rectangle while the hands are free to interact; hidden otherwise.
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

class InteractableMarker final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(InteractableMarker, engine::Behaviour, "Game.InteractableMarker");

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Frontend
