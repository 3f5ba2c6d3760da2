/*
 * Reads the label's own colour once on the first frame, then recomputes the blend from that stored
 * colour in every frame, so the pulse never drifts.
 */
#include "frontend/ui/TextPulse.h"

#include "framework/math/HCLColour.h"
#include "framework/math/MathUtilsScalar.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void TextPulse::OnFirstFrame() {
    _text = Owner().FindInChildren<engine::Text>();
    // Without a label the start colour stays white and OnFrame returns early.
    if (const engine::Text* text = _text.TryGet()) _startColour = text->GetColor();
}

void TextPulse::OnFrame() {
    engine::Text* text = _text.TryGet();
    if (!text) return;
    const float t = Framework::MathUtils::NormalizedSin(engine::Time::Now() * _puslseSpeed);
    text->SetColor(Framework::HCLColour::Lerp(_startColour, _pulseColour, t).ToRGB());
}

ENGINE_DESCRIBE(TextPulse) {
    ENGINE_FIELD(_pulseColour);
    ENGINE_FIELD(_puslseSpeed);
}

}  // namespace Frontend
