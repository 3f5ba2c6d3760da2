#pragma once
// Hit points of the player and of every enemy, and the small components that hang effects on
// a health's hits and death. The player's health counts lives (one per counted hit, whatever
// its size) and stays full until the last one goes; an enemy's loses the hit's enemy amount,
// and stunning types stun instead.
#include <vector>

#include "game/player/IDamagable.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class DamageType;
class Enemy;
class IPlayer;

class Health final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(Health, engine::Behaviour, "Game.Health");

public:
    bool IsAlive() const noexcept { return _currentHealth > 0.0f; }
    bool IsDead() const noexcept { return _currentHealth <= 0.0f; }
    float CurrentHealth() const noexcept { return _currentHealth; }
    int32_t MaxHealth() const noexcept { return _maxHealth; }
    // 0 for a maximum of 0 or less.
    float Proportion() const noexcept;
    float LastDamageTime() const noexcept { return _lastDamagedTime; }
    float DeathTime() const noexcept { return _deathTime; }
    bool IsPlayerHealth() const noexcept;
    bool IsEnemyHealth() const noexcept;
    // The enemy this health belongs to; null for any other.
    Enemy* GetEnemy() const noexcept;

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // A "Divine Will" hit of the full maximum, from here, on the first collider of the tree.
    void Kill();
    // A hit of the full maximum of the given type.
    void Kill(const engine::Ref<DamageType>& damageType, const engine::Vec3& damagePosition,
              const engine::Vec3& damageDirection, engine::Component* damageSource, engine::Collider* damageTarget);
    // Full again, then every resurrect listener.
    void Resurrect();
    // Up by `amount`, never above the maximum.
    void RestoreHealth(float amount);

    int32_t _maxHealth = 100;
    engine::Ref<SoundManager::EffectSoundBank> _damageSound;
    engine::Ref<SoundManager::EffectSoundBank> _deathSound;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    IPlayer* Player() const noexcept;
    void PlaySound(const engine::Ref<SoundManager::EffectSoundBank>& sound) const;
    void Die(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
             engine::Component* source, engine::Collider* target);

    float _currentHealth = 0.0f;
    std::vector<engine::Ref<engine::Component>> _deathListeners;
    std::vector<engine::Ref<engine::Component>> _resurrectListeners;
    engine::Ref<engine::Component> _player;
    engine::Ref<engine::Component> _enemy;
    float _lastDamagedTime = 0.0f;
    float _deathTime = 0.0f;
};

// Makes a copy of the effect at a local offset on every hit.
class CreateEffectOnDamage final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(CreateEffectOnDamage, engine::Behaviour, "Game.CreateEffectOnDamage");

public:
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

    engine::Ref<engine::Template> _effectTemplate;
    engine::Vec3 _localOffset;
};

// Makes a scaled copy of the effect at a local offset on death.
class CreateEffectOnDeath final : public engine::Behaviour, public IDeathListener {
    ENGINE_TYPE(CreateEffectOnDeath, engine::Behaviour, "Game.CreateEffectOnDeath");

public:
    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;

    engine::Ref<engine::Template> _effectTemplate;
    engine::Vec3 _localOffset;
    float _scale = 1.0f;
};

// Destroys its own object on death.
class DestroyObjectOnDeath final : public engine::Behaviour, public IDeathListener {
    ENGINE_TYPE(DestroyObjectOnDeath, engine::Behaviour, "Game.DestroyObjectOnDeath");

public:
    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;
};

}  // namespace Game
