#pragma once
// A lens flare drawn over the screen where its object is seen. Recorded only: the renderer
// does not draw flares; game code sets its brightness and switches it on and off.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class LensFlare final : public Behaviour {
    ENGINE_TYPE(LensFlare, Behaviour, "Engine.LensFlare");

public:
    LensFlare() = default;
    LensFlare(const LensFlare&) = default;

    float brightness = 1.0f;
    Color color = Color::White();
};

}  // namespace engine
