#pragma once
// The scene's explosion and headshot effects: the explosion effect, a scorch mark on the floor
// below a low blast, and the effect of a bullet that killed with a head hit. With the lowest
// quality only the sound is left.
#include "framework/engine/Singleton.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"
#include "sound/SoundBank.h"

namespace Game {

class EffectsManager final : public Framework::SingletonBehaviour<EffectsManager> {
    ENGINE_TYPE(EffectsManager, engine::Behaviour, "Game.EffectsManager");

public:
    // Parts left absent take the manager's defaults.
    void CreateExplosionEffect(const engine::Vec3& position, engine::Ref<engine::Template> explosionTemplate = {},
                               engine::Ref<engine::Template> scorchMarkTemplate = {},
                               engine::Ref<SoundManager::EffectSoundBank> explosionSound = {}, float scale = 1.0f);
    void CreateHeadshotEffect(const engine::Vec3& position);

    engine::Ref<engine::Template> _defaultExplosionTemplate;
    engine::Ref<engine::Template> _defaultScorchmarkTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _defaultExplosionSound;
    engine::Ref<engine::Template> _headshotEffectTemplate;
};

}  // namespace Game
