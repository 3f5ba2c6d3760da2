#pragma once
// The shoes: what the player unlocks through achievements and wears in a level for the
// abilities it lists.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/assets/SceneFile.h"
#include "platform/ui/Sprite.h"

namespace Game {

class Achievement;

class ShoeType final : public Framework::ScriptableEnum {
    ENGINE_TYPE(ShoeType, Framework::ScriptableEnum, "Game.ShoeType");

public:
    // The asset name of the shoe worn when none is chosen.
    static constexpr std::string_view DefaultShoeName = "Default Shoe";

    std::string DisplayName;
    std::string Description;
    // Templates of the abilities the shoe grants while selected.
    std::vector<engine::Ref<engine::Template>> Abilities;
    engine::Ref<engine::Sprite> Icon;
    // Achievements whose completion unlocks the shoe.
    std::vector<engine::Ref<Achievement>> AchievementsRequiredToUnlock;
    // Shown when the shoe is newly unlocked.
    engine::Ref<engine::Template> UnlockDisplayTemplate;

    // With the unlock-all-shoes cheat, or once every required achievement is complete (a
    // shoe that requires none is always unlocked).
    bool IsUnlocked() const;
    // Required achievements with a stored record whose progress completes them.
    int32_t GetNumCompletedAchievements() const;
    // Every required achievement can be reached in this build.
    bool IsAvailableInCurrentBuild() const;

    static engine::Ref<ShoeType> DefaultShoe();
    static engine::Ref<ShoeType> AmmoRegenShoe();
    static engine::Ref<ShoeType> BulletTimeShoe();
    static engine::Ref<ShoeType> ChargeKickShoe();
    static engine::Ref<ShoeType> ExplodingDoorsShoe();
    static engine::Ref<ShoeType> LowGravityShoe();
    static engine::Ref<ShoeType> PowerKickShoe();
    static engine::Ref<ShoeType> SecondWindShoe();
    static engine::Ref<ShoeType> ShortShoe();
    static const std::vector<engine::Ref<ShoeType>>& AllShoeTypes();
};

class ShoeTypeMask final : public Framework::ScriptableEnumMask<ShoeType> {
    ENGINE_TYPE(ShoeTypeMask, engine::NoBase, "Game.ShoeTypeMask");
};

}  // namespace Game
