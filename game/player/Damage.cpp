/*
 * Decides whether a hit may hurt a given target, puts a hit into words and registers the fields of
 * the damage types for data. The rule looks for an enemy behind the target, either the target
 * itself or the one its health component belongs to, and lets the hit through when there is none.
 * The name lookup reaches game-state code through a function slot, which stays as it was until the
 * connecting call has run.
 */
#include "game/player/Damage.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/TentacleRig.h"
#include "game/player/Health.h"
#include "game/state/GameSlots.h"
#include "game/state/NamedValue.h"
#include "platform/core/Text.h"

namespace Game {

GAME_NAMED_VALUE(DamageType, Bullet, "Bullet")
GAME_NAMED_VALUE(DamageType, Collision, "Collision")
GAME_NAMED_VALUE(DamageType, DivineWill, "Divine Will")
GAME_NAMED_VALUE(DamageType, Door, "Door")
GAME_NAMED_VALUE(DamageType, Explosion, "Explosion")
GAME_NAMED_VALUE(DamageType, Hook, "Hook")
GAME_NAMED_VALUE(DamageType, Kick, "Kick")
GAME_NAMED_VALUE(DamageType, MeleeWeapon, "Melee Weapon")
GAME_NAMED_VALUE(DamageType, Throw, "Throw")
GAME_NAMED_VALUE(DamageType, ToxicWaste, "Toxic Waste")
GAME_ALL_VALUES(DamageType, AllDamageTypes)

bool Damage::CanDamage(const IDamagable* damagable) const {
    // A null target fails both casts and so counts as something that is not an enemy, which gives
    // true.
    const Enemy* enemy = dynamic_cast<const Enemy*>(damagable);
    if (!enemy) {
        if (const Health* health = dynamic_cast<const Health*>(damagable)) enemy = health->GetEnemy();
    }
    if (!enemy) return true;
    // The type is read only once an enemy has been found, so hits on props and players are never
    // judged by it.
    const DamageType& type = Type.Get();
    if (!type.PenetrateShields && enemy->HasShield()) return false;
    if (Type == DamageType::ToxicWaste() && dynamic_cast<const TentacleRig*>(enemy->Rig())) return false;
    return true;
}

std::string Damage::ToString() const {
    std::string text = engine::text::FloatToText(PlayerAmount);
    text += '/';
    text += engine::text::FloatToText(EnemyAmount);
    text += ' ';
    // A hit without a type adds an empty name, which leaves two spaces before "Damage".
    text += Type ? Type->Name() : std::string();
    text += " Damage";
    return text;
}

void Damage::ConnectSlots() {
    GameSlots::Get().damageTypeName = [](const Damage& damage) -> std::string_view {
        // The view borrows its characters instead of copying them, so a caller that keeps the name
        // needs its own copy. A hit without a type gives an empty view.
        const DamageType* type = damage.Type.TryGet();
        return type ? std::string_view(type->Name()) : std::string_view();
    };
}

ENGINE_DESCRIBE(DamageType) {
    ENGINE_FIELD(DefaultBreakForce);
    ENGINE_FIELD(AdditionalEnemyKnockbackDeathForce);
    ENGINE_FIELD(PenetrateShields);
    ENGINE_FIELD(Stun);
    ENGINE_FIELD(SpawnBloodOnDeath);
    ENGINE_FIELD(CauseGrendadesToExplode);
    ENGINE_FIELD(BurningBarrelEffect);
}
ENGINE_DESCRIBE(DamageTypeMask) { DamageTypeMask::DescribeMaskFields(type); }
ENGINE_DESCRIBE(Damage) {
    ENGINE_FIELD(PlayerAmount);
    ENGINE_FIELD(EnemyAmount);
    ENGINE_FIELD(Type);
}

}  // namespace Game
