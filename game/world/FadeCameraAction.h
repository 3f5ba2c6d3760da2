#pragma once
// Fades the screen to or from black through the HUD; nothing without a HUD.
#include "game/state/FadeMode.h"
#include "game/world/TriggerComponent.h"

namespace Game {

class FadeCameraAction final : public TriggerAction {
    ENGINE_TYPE(FadeCameraAction, TriggerAction, "Game.FadeCameraAction");

public:
    FadeCameraAction() = default;
    FadeCameraAction(const FadeCameraAction& other)
        : TriggerAction(other), _fade(other._fade), _duration(other._duration), _fadeDelay(other._fadeDelay) {}

    void Execute() override;
    // "Set Camera Fade: " and the mode's name.
    std::string GetDescription() const override;

    FadeMode _fade = FadeMode::FadeToBlack;
    float _duration = 1.0f;
    float _fadeDelay = 0.0f;
};

}  // namespace Game
