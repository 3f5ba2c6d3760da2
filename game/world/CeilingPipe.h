#pragma once
// A big pipe ending in the ceiling behind a hatch. Activated (by a door valve), after a delay
// the hatch swings open, a column of water pours to the floor and stops again, and enemies,
// listed props and random trash drop out into the room one after another. The hatch creaks
// when its swing turns.
#include <vector>

#include "framework/math/FloatRange.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Collider;
class Material;
class Rigidbody;
}  // namespace engine

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Enemy;

class CeilingPipe final : public engine::Behaviour {
    ENGINE_TYPE(CeilingPipe, engine::Behaviour, "Game.CeilingPipe");

public:
    static constexpr float kRoofSearchRadius = 1.0f;
    static constexpr float kWaterFallSpeed = 5.0f;
    static constexpr float kSplashLead = 0.15f;
    static constexpr float kHatchOpenDelay = 0.25f;
    static constexpr float kRoofIgnoreTime = 2.0f;
    static constexpr float kPropInterval = 0.2f;
    static constexpr float kMaxCreakUpDot = 0.9f;

    CeilingPipe() = default;
    CeilingPipe(const CeilingPipe& other);

    // Once: starts the water, the enemies and, when there is anything to drop, the props.
    void Activate();

    bool HasBeenActivated() const noexcept { return _hasBeenActivated; }
    // The props to drop; the trash is added to it on activation.
    const std::vector<engine::Ref<engine::Template>>& PropsToSpawn() const noexcept { return _propsToSpawn; }
    const std::vector<engine::Ref<engine::Collider>>& NearbyRoofs() const noexcept { return _nearbyRoofs; }

    float _initialSpawnDelay = 0.0f;
    float _spawnInterval = 1.0f;
    std::vector<engine::Ref<engine::Template>> _enemiesToSpawn;
    std::vector<engine::Ref<engine::Template>> _propsToSpawn;
    Framework::IntRange _numTrashPropsToSpawn;
    std::vector<engine::Ref<engine::Template>> _trashPropTemplates;

    engine::Ref<engine::Rigidbody> _hatchRigidbody;
    engine::Ref<engine::Collider> _baseCollider;
    engine::Ref<engine::Collider> _hatchCollider;
    engine::Ref<SoundManager::EffectSoundBank> _hatchOpenSound;
    engine::Ref<SoundManager::EffectSoundBank> _hatchCreakSound;
    engine::Ref<engine::Transform> _waterTube;
    // The objects of the tube's renderer and of the splash particles.
    engine::Ref<engine::SceneObject> _waterTubeRenderer;
    engine::Ref<engine::SceneObject> _splashParticles;
    engine::Ref<engine::Transform> _rippleEffect;
    engine::Ref<engine::Transform> _splatEffect;
    engine::Ref<SoundManager::EffectSoundBank> _waterStartSound;
    engine::Ref<SoundManager::EffectSoundBank> _waterLoopSound;
    engine::Ref<SoundManager::EffectSoundBank> _waterStopSound;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static engine::Routine PourWater(engine::Ref<CeilingPipe> self);
    static engine::Routine SpawnEnemies(engine::Ref<CeilingPipe> self);
    static engine::Routine SpawnProps(engine::Ref<CeilingPipe> self);
    static engine::Routine RestoreEnemyRoofs(engine::Ref<CeilingPipe> self, engine::Ref<Enemy> enemy);
    static engine::Routine RestorePropCollisions(engine::Ref<CeilingPipe> self, engine::Ref<engine::SceneObject> prop);

    void SetWaterHeights(float bottom, float top);
    void PlaySplash(bool play);
    void SpawnProp(const engine::Ref<engine::Template>& prop);
    void IgnoreRoofs(engine::Collider& collider, bool ignore);
    void UpdateHatchCreak();

    bool _hasBeenActivated = false;
    std::vector<engine::Ref<engine::Collider>> _nearbyRoofs;
    std::vector<engine::Ref<engine::Collider>> _ceilingPipeColliders;
    std::shared_ptr<engine::Material> _waterTubeMaterial;
    engine::Ref<SoundManager::EffectSoundInstance> _waterLoopSoundInstance;
    engine::Vec3 _startingHatchDirection;
    float _lastHatchAngle = 0.0f;
    int32_t _lastHatchSwingDirection = 0;
    bool _canPlayHatchCreakSound = false;
};

}  // namespace Game
