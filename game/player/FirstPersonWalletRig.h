#pragma once
// The wallet in the player's view: while the wallet is looked at, blend shape 0 of its
// skinned mesh follows the curve over the rig animator's normalised time (weights 0..100);
// afterwards it stays fully on. The mesh is the first skinned mesh under the rig unless one
// is set; a rig without one logs an error and leaves the shape alone.
#include "game/player/FirstPersonRig.h"
#include "platform/math/Curve.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Game {

class FirstPersonWalletRig final : public FirstPersonRig {
    ENGINE_TYPE(FirstPersonWalletRig, FirstPersonRig, "Game.FirstPersonWalletRig");

public:
    FirstPersonWalletRig() = default;
    // A copy keeps the curve and finds its own mesh.
    FirstPersonWalletRig(const FirstPersonWalletRig& other)
        : FirstPersonRig(other), _blendShapeCurve(other._blendShapeCurve) {}

    void OnHandAnimationStart(const engine::Ref<HandRigAnimation>& animation,
                              const engine::Ref<engine::SceneObject>& prop) override;
    void OnHandAnimationEnd(const engine::Ref<HandRigAnimation>& animation,
                            const engine::Ref<engine::SceneObject>& prop) override;
    bool IsAnimating() const noexcept { return _isAnimating; }

    engine::Ref<engine::SkinnedMeshRenderer> _blendShapeRenderer;
    // Shape weight / 100 over the animator's normalised time.
    engine::Curve _blendShapeCurve;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetWeight(float weight);

    bool _isAnimating = false;
};

}  // namespace Game
