#pragma once
// Pulses the colour of the first label under it between its own colour and a pulse colour,
// blending in HCL space on game time.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

class TextPulse final : public engine::Behaviour {
    ENGINE_TYPE(TextPulse, engine::Behaviour, "Game.TextPulse");

public:
    engine::Color _pulseColour = engine::Color::White();
    float _puslseSpeed = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Color _startColour = engine::Color::White();
    engine::Ref<engine::Text> _text;
};

}  // namespace Frontend
