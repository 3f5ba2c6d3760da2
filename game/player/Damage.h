#pragma once
// A hit: the amounts a player and any other target lose, and the kind of hit. Every dealer
// hands one of these to the damageable components of what it struck.
#include <string>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class IDamagable;

// A kind of hit, stored as a data asset named after it.
class DamageType final : public Framework::ScriptableEnum {
    ENGINE_TYPE(DamageType, Framework::ScriptableEnum, "Game.DamageType");

public:
    // What the type does to a burning barrel.
    enum class BarrelEffect : int32_t { LeaveBurning = 0, ExplodeInstantly = 1, ExplodeIfMinBurnTimeExceeded = 2 };
    ENGINE_NESTED_ENUM(BarrelEffect, "Game.DamageType.BarrelEffect", LeaveBurning, ExplodeInstantly,
                       ExplodeIfMinBurnTimeExceeded);

    float DefaultBreakForce = 10.0f;
    // Extra push given to an enemy this type kills.
    float AdditionalEnemyKnockbackDeathForce = 0.0f;
    // May hurt an enemy that holds a riot shield.
    bool PenetrateShields = true;
    // Stuns an enemy instead of hurting it.
    bool Stun = false;
    bool SpawnBloodOnDeath = true;
    bool CauseGrendadesToExplode = false;
    BarrelEffect BurningBarrelEffect = BarrelEffect::LeaveBurning;

    static engine::Ref<DamageType> Bullet();
    static engine::Ref<DamageType> Collision();
    static engine::Ref<DamageType> DivineWill();
    static engine::Ref<DamageType> Door();
    static engine::Ref<DamageType> Explosion();
    static engine::Ref<DamageType> Hook();
    static engine::Ref<DamageType> Kick();
    static engine::Ref<DamageType> MeleeWeapon();
    static engine::Ref<DamageType> Throw();
    static engine::Ref<DamageType> ToxicWaste();
    static const std::vector<engine::Ref<DamageType>>& AllDamageTypes();
};

class DamageTypeMask final : public Framework::ScriptableEnumMask<DamageType> {
    ENGINE_TYPE(DamageTypeMask, engine::NoBase, "Game.DamageTypeMask");
};

class Damage {
    ENGINE_TYPE(Damage, engine::NoBase, "Game.Damage");

public:
    Damage() = default;
    Damage(float amount, engine::Ref<DamageType> type) : PlayerAmount(amount), EnemyAmount(amount), Type(std::move(type)) {}
    Damage(float playerAmount, float enemyAmount, engine::Ref<DamageType> type)
        : PlayerAmount(playerAmount), EnemyAmount(enemyAmount), Type(std::move(type)) {}

    // What props and other world objects lose.
    float WorldAmount() const noexcept { return EnemyAmount; }

    // False when the target stands for an enemy this hit cannot hurt: a shielded enemy and a
    // type that does not penetrate shields, or a tentacle and toxic waste.
    bool CanDamage(const IDamagable* damagable) const;

    // "<player>/<enemy> <type> Damage", for diagnostics.
    std::string ToString() const;

    float PlayerAmount = 0.0f;
    float EnemyAmount = 0.0f;
    engine::Ref<DamageType> Type;

    // Points the game-state slot for damage type names here.
    static void ConnectSlots();
};

}  // namespace Game
