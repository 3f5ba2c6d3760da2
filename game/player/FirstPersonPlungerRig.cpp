/*
 * Keeps the _hidden flag and the renderer's enabled state in step: Hide and UnHide set both, and
 * the cast, the catch and the idle check all go through them.
 */
#include "game/player/FirstPersonPlungerRig.h"

#include "game/player/HandRig.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void FirstPersonPlungerRig::OnCreate() {
    FirstPersonRig::OnCreate();
    if (!_renderer) _renderer = Owner().FindInChildren<engine::Renderer>(engine::Inactive::Include);
    _hands = Owner().FindInParents<HandRig>(engine::Inactive::Include);
}

void FirstPersonPlungerRig::OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) {
    FirstPersonRig::OnAnimationEvent(animationEvent, animator, layer);
    if (animationEvent == AnimationEvent::CastPlunger && &animator == GetAnimator()) Hide();
}

void FirstPersonPlungerRig::Hide() {
    if (engine::Renderer* renderer = _renderer.TryGet()) renderer->SetEnabled(false);
    _hidden = true;
}

void FirstPersonPlungerRig::UnHide() {
    // Without an earlier Hide the renderer is not touched, even if it was disabled elsewhere.
    if (!_hidden) return;
    if (engine::Renderer* renderer = _renderer.TryGet()) renderer->SetEnabled(true);
    _hidden = false;
}

void FirstPersonPlungerRig::OnLateFrame() {
    if (!_hidden) return;
    const HandRig* hands = _hands.TryGet();
    // The idle state is read from the hands' animator, not the rig's own.
    const engine::Animator* animator = hands != nullptr ? hands->GetAnimator() : nullptr;
    if (animator != nullptr && animator->CurrentStateInfo(0).IsName("Plunger Idle")) UnHide();
}

}  // namespace Game
