#pragma once
// The grenade enemy's throwing arm: makes a grenade in the right hand, holds it for a moment,
// then throws it on an arc that clears what stands in the way. An interruption drops a grenade
// still in hand.
#include "framework/math/FloatRange.h"
#include "game/player/IDamagable.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class Enemy;
class Grenade;

class GrenadeThrower final : public engine::Behaviour, public IInterruptable {
    ENGINE_TYPE(GrenadeThrower, engine::Behaviour, "Game.GrenadeThrower");

public:
    // Seconds the grenade is held before it leaves the hand.
    static constexpr float RELEASE_DELAY = 0.275f;
    // The sphere the obstacle test sweeps, and the share of the way it sweeps.
    static constexpr float TEST_RADIUS = 0.175f;
    static constexpr float TEST_REACH = 0.75f;

    // Starts a throw at the target.
    void ThrowGrenade(const engine::Vec3& target);
    // The target, or the first point to one side of it that the throw reaches over obstacles.
    engine::Vec3 RefineTarget(const engine::Vec3& launchPosition, const engine::Vec3& target) const;
    // The impulse that lands the grenade on the target; always finite.
    engine::Vec3 GetLaunchVelocity(const engine::Vec3& launchPosition, const engine::Vec3& target) const;
    void OnInterrupted() override;

    Grenade* GrenadeInHand() const;
    bool IsThrowing() const noexcept { return static_cast<bool>(_throwRoutine); }

    engine::Ref<engine::Template> _grenadeTemplate;
    engine::Vec3 _handPositionOffset;
    engine::Vec3 _handRotationOffset;
    Framework::FloatRange _releaseForce;
    Framework::FloatRange _throwRange;
    engine::Ref<SoundManager::EffectSoundBank> _throwSound;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    friend struct GrenadeThrowerRoutines;
    // Lets go of the grenade in hand, or nothing.
    void Release();

    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Collider> _handCollider;
    engine::Ref<Grenade> _grenadeInHand;
    engine::RoutineHandle _throwRoutine;
};

}  // namespace Game
