/*
 * Turns one shot into short-lived scene objects. Fire creates the flash at once as a child of the
 * muzzle and keeps a handle to it, while the shell goes through a routine that looks the rig up
 * again after its wait. Different settings gate the two effects, so either can appear without the
 * other.
 */
#include "framework/engine/SceneObjectExtensions.h"
#include "game/player/FirstPersonGunRig.h"

#include "game/player/EjectedShell.h"
#include "game/player/ProjectileWeapon.h"
#include "game/state/GameSettings.h"
#include "game/state/Layer.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void FirstPersonGunRig::Fire(ProjectileWeapon& weapon) {
    engine::Transform* muzzle = _muzzlePosition.TryGet();
    const engine::Ref<engine::Template>& flashTemplate = weapon.PlayerMuzzleFlashTemplate();
    if (muzzle && flashTemplate && GameSettings::MobilePerformanceEffectsEnabled()) {
        // A random turn about the forward axis, applied in the muzzle's own space, so repeated
        // flashes differ without changing direction.
        const engine::Quat roll =
            engine::Quat::FromAxisAngle(engine::Vec3::Forward(), engine::Random::Range(0.0f, 360.0f));
        engine::Ref<engine::SceneObject> flash =
            flashTemplate->Instantiate(muzzle->Position(), muzzle->Rotation() * roll, muzzle);
        if (flash) {
            // Over the muzzle's signed world scale, so the flash's world scale is the weapon's.
            const engine::Vec3 world = muzzle->WorldScale();
            const float s = weapon.PlayerMuzzleFlashScale();
            // Scale 2 under a muzzle scale of (0.5, 1, -1) gives a local (4, 2, -2), hence 2 on
            // each axis in the world; a zero axis skips the division.
            const auto over = [s](float axis) { return axis != 0.0f ? s / axis : s; };
            flash->GetTransform().SetLocalScale(engine::Vec3(over(world.x), over(world.y), over(world.z)));
            Framework::SceneObjectExtensions::SetLayerRecursively(*flash, Layer::PlayerWeapon);
            _muzzleFlashes.push_back(flash);
        }
    }
    const engine::Ref<engine::Template>& shell = weapon.ShellTemplate();
    if (shell && GameSettings::QualityIsMaximum()) {
        float delay = 0.0f;
        // The delay is read from a throwaway copy. A template without an EjectedShell keeps delay
        // 0 and is still ejected.
        if (engine::Ref<EjectedShell> prototype = shell->Instantiate<EjectedShell>(engine::Vec3(), engine::Quat::Identity())) {
            delay = prototype->EjectionDelay();
            engine::Destroy(engine::Ref<engine::Object>(&prototype->Owner()));
        }
        StartRoutine(EjectShell(this, shell, delay));
    }
}

engine::Routine FirstPersonGunRig::EjectShell(engine::Ref<FirstPersonGunRig> self, engine::Ref<engine::Template> shell,
                                              float delay) {
    co_yield engine::WaitSeconds{delay};
    FirstPersonGunRig* rig = self.TryGet();
    if (!rig || !shell) co_return;
    const engine::Transform* at = rig->_shellEjectionPosition.TryGet();
    // Read after the delay, so the shell leaves from where the gun is now.
    if (!at) at = &rig->GetTransform();
    shell->Instantiate(at->Position(), at->Rotation());
}

void FirstPersonGunRig::OnDisabled() {
    for (auto& flash : _muzzleFlashes)
        if (flash) engine::Destroy(engine::Ref<engine::Object>(flash.TryGet()));
    _muzzleFlashes.clear();
}

ENGINE_DESCRIBE(FirstPersonGunRig) {
    ENGINE_FIELD(_muzzlePosition);
    ENGINE_FIELD(_shellEjectionPosition);
}

}  // namespace Game
