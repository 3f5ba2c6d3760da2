#pragma once
// A barrel with a fire in it: a flickering light that wanders a little above it. It goes out
// for good when it tips over or is hit by toxic waste. Far away and out of sight the culling
// manager switches its flicker off.
#include <vector>

#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Light;
}

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class BurningBarrel final : public engine::Behaviour, public IDamagable, public ICullable {
    ENGINE_TYPE(BurningBarrel, engine::Behaviour, "Game.BurningBarrel");

public:
    static constexpr float kMaxTiltAngle = 60.0f;
    static constexpr float kLightHeight = 1.3f;
    static constexpr float kExtinguishDuration = 1.0f;

    BurningBarrel() = default;
    BurningBarrel(const BurningBarrel& other);

    // Toxic waste puts the fire out; anything else leaves it.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override;
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    // Only while burning: leaves the culling lists, hides the fire, shows the extinguish
    // effect, plays its sound, stops the crackle and dims the light to nothing over a second.
    void Extinguish();

    bool IsBurning() const noexcept { return _isBurning; }

    std::vector<engine::Ref<engine::SceneObject>> _fireObjects;
    // The object of the light (lights are found on their objects).
    engine::Ref<engine::SceneObject> _light;
    engine::Ref<engine::SceneObject> _extinguishEffect;
    engine::Ref<SoundManager::EffectSoundBank> _extinguishSound;
    engine::Ref<SoundManager::EffectSoundBank> _crackleSound;
    float _flickerIntensity = 0.0f;
    float _flickerRange = 0.0f;
    float _flickerSpeed = 1.0f;
    float _offsetDistance = 0.02f;
    float _offsetSpeed = 0.5f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Light* FireLight() const;
    static engine::Routine FadeOut(engine::Ref<BurningBarrel> self);

    float _seed = 0.0f;
    bool _isBurning = true;
    float _baseIntensity = 0.0f;
    float _baseRange = 0.0f;
    engine::Ref<SoundManager::EffectSoundInstance> _crackleInstance;
};

}  // namespace Game
