#pragma once
// The drink rigs: the bottle and the can in the player's view. After the drink the empty
// container is thrown away from the view (the can is crushed first): it leaves at the
// holdable type's throw offset from the camera, pitched 25 degrees down, aimed at what lies
// under the crosshair within 100 m, and flies at 25 m/s with a forward spin.
#include "game/player/FirstPersonRig.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Routine.h"

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class FirstPersonBottleRig final : public FirstPersonRig {
    ENGINE_TYPE(FirstPersonBottleRig, FirstPersonRig, "Game.FirstPersonBottleRig");

public:
    // Waits for the throw start (the wind-up recoil), then throws the empty bottle at the release.
    void OnHandAnimationStart(const engine::Ref<HandRigAnimation>& animation,
                              const engine::Ref<engine::SceneObject>& prop) override;

    engine::Ref<engine::Template> _thrownBottleTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _throwSound;

private:
    static engine::Routine ThrowAfterDrink(engine::Ref<FirstPersonBottleRig> self);
};

class FirstPersonCanRig final : public FirstPersonRig {
    ENGINE_TYPE(FirstPersonCanRig, FirstPersonRig, "Game.FirstPersonCanRig");

public:
    // Shows the whole can, crushes it at the crush event, then throws it at the release.
    void OnHandAnimationStart(const engine::Ref<HandRigAnimation>& animation,
                              const engine::Ref<engine::SceneObject>& prop) override;

    engine::Ref<engine::SceneObject> _uncrushedCan;
    engine::Ref<engine::SceneObject> _crushedCan;
    engine::Ref<engine::Template> _thrownCanTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _throwSound;
    engine::Ref<SoundManager::EffectSoundBank> _crushSound;

private:
    static engine::Routine CrushAndThrow(engine::Ref<FirstPersonCanRig> self);
};

// Throws a copy of the template from the main camera with the rig's holdable type's offset and
// plays the sound in 2D. A template without a rigid body or a physics object is an error: a
// copy without a body is removed again, one without a physics object flies without a damage
// type. Returns the copy (absent when nothing was thrown).
engine::Ref<engine::SceneObject> ThrowEmptyContainer(FirstPersonRig& rig,
                                                     const engine::Ref<engine::Template>& containerTemplate,
                                                     const engine::Ref<SoundManager::EffectSoundBank>& sound);

}  // namespace Game
