/*
 * Decides whether a shoe is unlocked and whether this build can offer it, and looks the shoes up
 * by name. Unlocking is not stored as such: it is worked out on each call from the achievement
 * records in SaveSystem.
 */
#include "game/state/ShoeType.h"

#include <optional>

#include "game/state/Achievement.h"
#include "game/state/Cheats.h"
#include "game/state/NamedValue.h"
#include "game/state/SaveSystem.h"

namespace Game {

bool ShoeType::IsUnlocked() const {
    // With two achievements required and one complete, 1 >= 2 fails and the shoe stays locked. The
    // cheat is tested first, which skips reading the records.
    return Cheats::UnlockAllShoes ||
           GetNumCompletedAchievements() >= static_cast<int32_t>(AchievementsRequiredToUnlock.size());
}

int32_t ShoeType::GetNumCompletedAchievements() const {
    int32_t completed = 0;
    for (const engine::Ref<Achievement>& achievement : AchievementsRequiredToUnlock) {
        if (!achievement) continue;
        std::optional<AchievementSave> save = SaveSystem::GetAchievementSave(*achievement);
        // The stored progress is judged, not the live one, so progress counts only after
        // SaveSystem has written it.
        if (save && achievement->IsComplete(save->Progress)) ++completed;
    }
    return completed;
}

bool ShoeType::IsAvailableInCurrentBuild() const {
    for (const engine::Ref<Achievement>& achievement : AchievementsRequiredToUnlock)
        if (achievement && !achievement->IsPossibleInCurrentBuild()) return false;
    return true;
}

// The same constant is what SaveSystem stores for an absent choice, so both sides name one asset.
GAME_NAMED_VALUE(ShoeType, DefaultShoe, DefaultShoeName)
GAME_NAMED_VALUE(ShoeType, AmmoRegenShoe, "Ammo Regen Shoe")
GAME_NAMED_VALUE(ShoeType, BulletTimeShoe, "Bullet Time Shoe")
GAME_NAMED_VALUE(ShoeType, ChargeKickShoe, "Charge Kick Shoe")
GAME_NAMED_VALUE(ShoeType, ExplodingDoorsShoe, "Exploding Doors Shoe")
GAME_NAMED_VALUE(ShoeType, LowGravityShoe, "Low Gravity Shoe")
GAME_NAMED_VALUE(ShoeType, PowerKickShoe, "Power Kick Shoe")
GAME_NAMED_VALUE(ShoeType, SecondWindShoe, "Second Wind Shoe")
GAME_NAMED_VALUE(ShoeType, ShortShoe, "Short Shoe")

GAME_ALL_VALUES(ShoeType, AllShoeTypes)

ENGINE_DESCRIBE(ShoeType) {
    ENGINE_FIELD(DisplayName);
    ENGINE_FIELD(Description);
    ENGINE_FIELD(Abilities);
    ENGINE_FIELD(Icon);
    ENGINE_FIELD(AchievementsRequiredToUnlock);
    ENGINE_FIELD(UnlockDisplayTemplate);
}
ENGINE_DESCRIBE(ShoeTypeMask) { ShoeTypeMask::DescribeMaskFields(type); }

}  // namespace Game
