#pragma once
// The suicide bomber: a humanoid enemy whose head is a bomb. Within 2 m of the player it
// lights its fuse; its head glows and swells and it explodes when the fuse has burnt. Hard
// impacts after a kick, a head shot or an explosion set it off early; killed otherwise, it
// sheds its head as a loose bomb.
#include <cstdint>

#include "game/enemies/EnemyState.h"
#include "game/player/Explosion.h"
#include "game/player/IDamagable.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
struct Collision;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Enemy;
class HumanoidRig;
class IEnemyPart;

// The bomb head, inactive and attached until the bomber sheds it.
class BombEnemyHead final : public engine::Behaviour, public IDamagable, public IKickListener {
    ENGINE_TYPE(BombEnemyHead, engine::Behaviour, "Game.BombEnemyHead");

public:
    static constexpr float IMPACT_VELOCITY_THRESHOLD = 10.0f;
    static constexpr float KICK_IMPULSE = 20.0f;

    BombEnemyHead() = default;
    BombEnemyHead(const BombEnemyHead& other) : engine::Behaviour(other), _explosion(other._explosion) {}

    // Bullets and explosions set it off.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // A stomp sets it off; any other kick sends it flying.
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // Once: the effect, the full explosion, and the head is gone.
    void Explode();

    bool HasExploded() const noexcept { return _hasExploded; }
    bool WasKicked() const noexcept { return _wasKicked; }

    Explosion _explosion;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _hasExploded = false;
    float _lastVelocity = 0.0f;
    bool _wasKicked = false;
};

class SuicideBomber final : public engine::Behaviour, public IDamagable, public IDeathListener {
    ENGINE_TYPE(SuicideBomber, engine::Behaviour, "Game.SuicideBomber");

public:
    static constexpr float IMPACT_VELOCITY_THRESHOLD = 10.0f;
    static constexpr float RECENT_IMPACT_TIME = 0.2f;
    static constexpr float KICKED_DONT_EXPLODE_TIME = 0.1f;
    static constexpr float KICKED_PLAYER_DAMAGE = 80.0f;
    static constexpr float CAPSULE_RADIUS_WITHOUT_HEAD = 0.1f;

    SuicideBomber() = default;
    SuicideBomber(const SuicideBomber& other);

    void Aggro();
    void StartDetonation();
    // From the enemy core, for each collision of the body's parts.
    void OnPartCollision(const engine::Collision& collision, IEnemyPart& part);
    bool ShouldCollisionCauseExplosion(const engine::Collision& collision, IEnemyPart& part) const;
    void Explode();
    void DetachHead();
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;

    bool IsAggro() const noexcept { return _isAggro; }
    bool CanExplode() const noexcept { return _canExplode; }
    bool HasBeenDetonated() const noexcept { return _hasBeenDetonated; }
    bool WasKicked() const noexcept { return _wasKicked; }
    float DetonateTimer() const noexcept { return _detonateTimer; }

    engine::Ref<BombEnemyHead> _head;
    engine::Ref<engine::Renderer> _headRenderer;
    engine::Ref<engine::Renderer> _wickRenderer;
    // The object of the fuse's particle effect.
    engine::Ref<engine::SceneObject> _fuseSparks;
    engine::Ref<engine::Transform> _headBone;
    Explosion _explosion;
    float _detonationTime = 3.0f;
    engine::Color _headEmissiveColour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::Curve _colourChangeCurve;
    engine::Curve _headScaleCurve;
    float _maxHeadSize = 1.5f;
    engine::Ref<SoundManager::EffectSoundBank> _aggroSound;
    engine::Ref<SoundManager::EffectSoundBank> _detonateSound;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;

private:
    engine::Rigidbody* ChestBody() const;
    // Hides the bomb on the body and shrinks the head's capsule.
    void HideHead();

    engine::Ref<Enemy> _enemy;
    engine::Ref<HumanoidRig> _rig;
    bool _canExplode = true;
    float _dontExplodeTimer = 0.0f;
    float _detonateTimer = 0.0f;
    float _lastOverImpactThresholdTime = -1000.0f;
    bool _hasBeenDetonated = false;
    bool _wasKicked = false;
    bool _isAggro = false;
    engine::Ref<SoundManager::EffectSoundInstance> _detonateSoundInstance;
};

enum class SuicideAttackSubstate : int32_t { Idle = 0, Aggro = 1, Chasing = 2, Detonating = 3 };
ENGINE_ENUM(SuicideAttackSubstate, "Game.SuicideAttackSubstate", Idle, Aggro, Chasing, Detonating)

// Waits for the player, roars, runs at him and lights the fuse within 2 m.
class SuicideAttackState final : public EnemyFsmState<SuicideAttackSubstate> {
    ENGINE_TYPE(SuicideAttackState, EnemyState, "Game.SuicideAttackState");

public:
    using Substate = SuicideAttackSubstate;
    static constexpr float DETONATE_DISTANCE = 2.0f;

    void IdleUpdate();
    void AggroUpdate();
    void ChasingUpdate();
    void DetonatingUpdate();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Ref<SuicideBomber> _bomber;
};

}  // namespace Game
