#pragma once
// One on-screen button: held while a pointer is down on it, with a press flag and a release
// flag latched at the press and the release and kept until consumed or reset.
#include "platform/scene/SceneTypes.h"
#include "platform/ui/EventSystem.h"

namespace Frontend {

class TouchActionButton final : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
    ENGINE_TYPE(TouchActionButton, engine::Behaviour, "Game.TouchActionButton");

public:
    TouchActionButton() = default;
    TouchActionButton(const TouchActionButton& other) : Behaviour(other) {}

    bool IsPressed() const noexcept { return _isPressed; }
    bool ConsumePressed() noexcept;
    bool ConsumeReleased() noexcept;
    void ResetState() noexcept;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void OnDisabled() override { ResetState(); }
    void OnAppPause(bool paused) override {
        if (paused) ResetState();
    }

private:
    bool _isPressed = false;
    bool _wasPressedThisFrame = false;
    bool _wasReleasedThisFrame = false;
};

}  // namespace Frontend
