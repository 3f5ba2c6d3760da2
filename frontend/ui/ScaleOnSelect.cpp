/*
 * Routes selection and pointer events to one scale tween; the pointer events count only while
 * _scaleOnHighlight is set.
 */
#include "frontend/ui/ScaleOnSelect.h"

#include "platform/scene/Transform.h"

namespace Frontend {

void ScaleOnSelect::OnSelect(engine::PointerEventData&) { ScaleUp(); }
void ScaleOnSelect::OnDeselect(engine::PointerEventData&) { ScaleDown(); }
void ScaleOnSelect::OnPointerEnter(engine::PointerEventData&) {
    if (_scaleOnHighlight) ScaleUp();
}
void ScaleOnSelect::OnPointerExit(engine::PointerEventData&) {
    if (_scaleOnHighlight) ScaleDown();
}

void ScaleOnSelect::ScaleUp() { ScaleTo(_scaledValue); }
void ScaleOnSelect::ScaleDown() { ScaleTo(1.0f); }

void ScaleOnSelect::ScaleTo(float scale) {
    const engine::Ref<engine::Transform> transform(&GetTransform());
    // Running tweens are ended first, because two scale tweens on one transform would fight over
    // its size. The new one starts from whatever scale had been reached.
    engine::Tweens::KillAll(engine::Ref<engine::Object>(transform));
    _scaleTween = engine::Tweens::ScaleTo(transform, {scale, scale, scale}, _scaleDuration);
}

ENGINE_DESCRIBE(ScaleOnSelect) {
    ENGINE_FIELD(_scaledValue);
    ENGINE_FIELD(_scaleDuration);
    ENGINE_FIELD(_scaleOnHighlight);
}

}  // namespace Frontend
