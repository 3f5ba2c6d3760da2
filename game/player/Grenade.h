#pragma once
// A thrown explosive on a fuse. The player can kick it back: the kick aims it, with aim
// assistance, at an enemy or at the point under the view, on an arc the grenade works out; a
// kicked grenade bursts on touching a living enemy. Kicks never reset the fuse.
#include "framework/math/FloatRange.h"
#include "game/player/Explosion.h"
#include "game/player/IDamagable.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Rigidbody;
}

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Enemy;
class WorldMaterial;

class Grenade final : public engine::Behaviour, public IKickListener, public IDamagable {
    ENGINE_TYPE(Grenade, engine::Behaviour, "Game.Grenade");

public:
    static constexpr float kAimAssistRange = 20.0f;
    static constexpr float kAimAssistHorizontalAngle = 20.0f;
    static constexpr float kAimAssistVerticalAngle = 35.0f;

    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // Explodes when the damage's type sets grenades off.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // Once: the effect, the blast, then the object goes.
    void Explode();

    // The enemy the kick aims at: the lowest score among the active enemies in reach and in
    // view, the first on a tie; null when none qualifies.
    Enemy* FindAimAssitTarget() const;
    // The kick-back velocity from the launch position toward the target; always finite.
    engine::Vec3 GetLaunchVelocity(const engine::Vec3& launchPosition, const engine::Vec3& target) const;
    // The low arc that hits the target at this speed, else the arc of greatest reach toward
    // it; the speed straight at the target when neither exists. Always finite.
    static engine::Vec3 ArcLaunchVelocity(const engine::Vec3& launchPosition, const engine::Vec3& target, float speed);

    bool HasBeenKicked() const noexcept { return _hasBeenKicked; }
    bool HasExploded() const noexcept { return _hasExploded; }
    float FuseTimer() const noexcept { return _fuseTimer; }
    const engine::Ref<SoundManager::EffectSoundInstance>& BeepSoundInstance() const noexcept {
        return _beepSoundInstance;
    }

    // Points the game-state slot for kicked grenades here.
    static void ConnectSlots();

    Explosion _explosion;
    float _fuseTime = 3.0f;
    Framework::FloatRange _kickBackForce{10.0f, 20.0f};
    Framework::FloatRange _kickBackRange{5.0f, 20.0f};
    engine::Ref<SoundManager::EffectSoundBank> _explosionSound;
    engine::Ref<SoundManager::EffectSoundBank> _beepSound;
    float _beepSoundDelay = 0.0f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    // The "Grenade" world material; null (one error line) when the data lacks it.
    const WorldMaterial* GrenadeMaterial() const;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _fuseTimer = 0.0f;
    bool _hasExploded = false;
    bool _hasBeenKicked = false;
    engine::Ref<SoundManager::EffectSoundInstance> _beepSoundInstance;
};

}  // namespace Game
