#pragma once
// The plunger in the player's view: its mesh disappears from the hands at the cast (the
// plunger is flying) and comes back when it is caught, when the hands return to "Plunger
// Idle" or when the rig is shown again. The mesh is the first renderer under the rig unless
// one is set.
#include "game/player/FirstPersonRig.h"

namespace engine {
class Renderer;
}

namespace Game {

class HandRig;

class FirstPersonPlungerRig final : public FirstPersonRig {
    ENGINE_TYPE_NO_MEMBERS(FirstPersonPlungerRig, FirstPersonRig, "Game.FirstPersonPlungerRig");

public:
    FirstPersonPlungerRig() = default;
    // A copy finds its own mesh.
    FirstPersonPlungerRig(const FirstPersonPlungerRig& other) : FirstPersonRig(other) {}

    // Records the event; the cast from its own animator hides the plunger.
    void OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) override;
    void OnPlungerCaught() override { UnHide(); }
    void Hide();
    void UnHide();
    bool IsHidden() const noexcept { return _hidden; }

    engine::Ref<engine::Renderer> _renderer;

protected:
    void OnCreate() override;
    void OnEnabled() override { UnHide(); }
    void OnLateFrame() override;

private:
    engine::Ref<HandRig> _hands;
    bool _hidden = false;
};

}  // namespace Game
