/*
 * Drives one blend shape in three stages: the start hook zeroes it and sets _isAnimating, OnFrame
 * follows the curve while that flag is set, and the end hook leaves it at full weight.
 */
#include "game/player/FirstPersonWalletRig.h"

#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {
constexpr float kFullWeight = 100.0f;
}

void FirstPersonWalletRig::OnCreate() {
    FirstPersonRig::OnCreate();
    if (!_blendShapeRenderer)
        _blendShapeRenderer = Owner().FindInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
    if (!_blendShapeRenderer)
        engine::Log::Error("Wallet rig " + Owner().Name() + " has no skinned mesh; its blend shape is left alone", &Owner());
}

void FirstPersonWalletRig::SetWeight(float weight) {
    // Without a renderer this does nothing, so the hooks need no test of their own.
    if (engine::SkinnedMeshRenderer* renderer = _blendShapeRenderer.TryGet()) renderer->SetBlendShapeWeight(0, weight);
}

void FirstPersonWalletRig::OnHandAnimationStart(const engine::Ref<HandRigAnimation>&,
                                                const engine::Ref<engine::SceneObject>&) {
    SetWeight(0.0f);
    _isAnimating = true;
}

void FirstPersonWalletRig::OnHandAnimationEnd(const engine::Ref<HandRigAnimation>&,
                                              const engine::Ref<engine::SceneObject>&) {
    SetWeight(kFullWeight);
    _isAnimating = false;
}

void FirstPersonWalletRig::OnFrame() {
    // Once the end hook has run, the curve must not overwrite the full weight.
    if (!_isAnimating) return;
    const engine::Animator* animator = GetAnimator();
    if (animator == nullptr) return;
    // A curve value of 0.25 becomes weight 25.
    SetWeight(_blendShapeCurve.Evaluate(animator->CurrentStateInfo(0).normalizedTime) * kFullWeight);
}

ENGINE_DESCRIBE(FirstPersonWalletRig) { ENGINE_FIELD(_blendShapeCurve); }

}  // namespace Game
