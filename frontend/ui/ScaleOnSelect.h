#pragma once
// Grows its object a little while it is selected (and, when asked, while the pointer is over
// it), and shrinks it back afterwards.
#include "platform/addons/Tween.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/EventSystem.h"

namespace Frontend {

class ScaleOnSelect final : public engine::Behaviour,
                            public engine::ISelectHandler,
                            public engine::IDeselectHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
    ENGINE_TYPE(ScaleOnSelect, engine::Behaviour, "Game.ScaleOnSelect");

public:
    void OnSelect(engine::PointerEventData& data) override;
    void OnDeselect(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    // Ends any animation of the transform and animates the uniform scale to the scaled value,
    // or back to 1.
    void ScaleUp();
    void ScaleDown();

    float _scaledValue = 1.1f;
    float _scaleDuration = 0.1f;
    bool _scaleOnHighlight = true;

private:
    void ScaleTo(float scale);
    engine::Ref<engine::Tween> _scaleTween;
};

}  // namespace Frontend
