#pragma once
// The gun in the player's view: each shot shows the weapon's muzzle flash at the muzzle and, at
// the highest quality, ejects its shell after the shell's delay. Hiding the rig removes the
// flashes at once.
#include <vector>

#include "game/player/FirstPersonRig.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Routine.h"

namespace Game {

class ProjectileWeapon;

class FirstPersonGunRig final : public FirstPersonRig {
    ENGINE_TYPE(FirstPersonGunRig, FirstPersonRig, "Game.FirstPersonGunRig");

public:
    void Fire(ProjectileWeapon& weapon);
    size_t MuzzleFlashCount() const noexcept { return _muzzleFlashes.size(); }

    engine::Ref<engine::Transform> _muzzlePosition;
    engine::Ref<engine::Transform> _shellEjectionPosition;

protected:
    void OnDisabled() override;

private:
    static engine::Routine EjectShell(engine::Ref<FirstPersonGunRig> self, engine::Ref<engine::Template> shell,
                                      float delay);

    std::vector<engine::Ref<engine::SceneObject>> _muzzleFlashes;
};

}  // namespace Game
