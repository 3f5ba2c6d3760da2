/*
 * Translates names through two constant tables and supplies the fonts with the translated text.
 * Both lookups share one search, which falls back to the name it was given. DisplayStrings gathers
 * the tables and the yes/no words into one list, and the start-up hook registers that list before
 * the first scene.
 */
#include "game/state/LocalizationHelper.h"

#include <vector>

#include "platform/scene/Startup.h"
#include "platform/ui/Fonts.h"

namespace Game {
namespace {

using Entry = LocalizationHelper::Entry;

// The keys must equal the names given to the values in Location.cpp; after a change on one side
// only, the lookup returns the English name.
constexpr Entry kLocationNames[] = {
    {"Bayview Heights", "湾景高地"},
    {"Eastbrook Apartments", "东溪公寓"},
    {"Greenmeadow Gutters", "绿茵排水沟"},
    {"Narcotomi Tower", "纳科托米大厦"},
    {"Sewer Town", "下水镇"},
    {"The Septic Pools", "化粪池"},
    {"The Slums", "贫民窟"},
};

// The numbers are part of the key, so changing an achievement's target in its English name needs a
// matching change here.
constexpr Entry kAchievementNames[] = {
    {"Beat a level in under 45 seconds", "在 45 秒内完成 1 个关卡"},
    {"Beat 3 levels in under 45 seconds", "在 45 秒内完成 3 个关卡"},
    {"Beat 6 levels in under 45 seconds", "在 45 秒内完成 6 个关卡"},
    {"Beat 9 levels in under 45 seconds", "在 45 秒内完成 9 个关卡"},
    {"Beat 3 levels in under 30 seconds", "在 30 秒内完成 3 个关卡"},
    {"Beat a level without killing anyone", "在不击杀任何人的情况下完成 1 个关卡"},
    {"Beat 5 levels with feet only", "仅用脚完成 5 个关卡"},
    {"Destroy 75 toilets", "破坏 75 个马桶"},
    {"Die 30 times", "死亡 30 次"},
    {"Drink 10 beverages", "喝掉 10 瓶饮料"},
    {"Earn 5 medals", "获得 5 枚奖章"},
    {"Earn 10 medals", "获得 10 枚奖章"},
    {"Earn 15 medals", "获得 15 枚奖章"},
    {"Get 10 headshots in a single level", "在单个关卡中爆头 10 次"},
    {"Get 50 headshots", "累计爆头 50 次"},
    {"Kick 100 enemies", "踢飞 100 名敌人"},
    {"Kill 100 enemies", "击杀 100 名敌人"},
    {"Kill 50 enemies with doors", "用门击杀 50 名敌人"},
    {"Kill 50 roaches", "杀死 50 只蟑螂"},
    {"Kill 75 enemies with barrels", "用油桶击杀 75 名敌人"},
    {"Kill an enemy by kicking a grenade", "将手雷踢回去炸死 1 名敌人"},
    {"Kill 3 enemies with a single shotgun blast", "一发霰弹同时击杀 3 名敌人"},
    {"Open 100 doors", "打开 100 扇门"},
    {"Shoot 300 bullets", "射出 300 发子弹"},
    {"Throw away 20 weapons", "扔出 20 把武器"},
};

constexpr std::string_view kYes = "是";
constexpr std::string_view kNo = "否";

// Tries the entries in order, so the first of two equal keys would win. The result is an owned
// copy and does not depend on the lifetime of the name passed in.
std::string Lookup(std::span<const Entry> table, std::string_view name) {
    for (const Entry& e : table)
        if (e.english == name) return std::string(e.display);
    return std::string(name);
}

}  // namespace

std::string LocalizationHelper::LocalizeLocation(std::string_view englishName) {
    return Lookup(kLocationNames, englishName);
}

std::string LocalizationHelper::LocalizeAchievement(std::string_view englishName) {
    return Lookup(kAchievementNames, englishName);
}

std::string_view LocalizationHelper::YesNo(bool value) noexcept { return value ? kYes : kNo; }

// The spans view constant arrays of static storage, so they stay valid for the whole run.
std::span<const Entry> LocalizationHelper::LocationNames() noexcept { return kLocationNames; }
std::span<const Entry> LocalizationHelper::AchievementNames() noexcept { return kAchievementNames; }

std::span<const std::string_view> LocalizationHelper::DisplayStrings() {
    // Built once, on the first call, and kept static because the returned span points into it. It
    // holds 34 strings: 7 locations, 25 achievements and the 2 words. New table entries are picked
    // up without a change here.
    static const std::vector<std::string_view> strings = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : kLocationNames) out.push_back(e.display);
        for (const Entry& e : kAchievementNames) out.push_back(e.display);
        out.push_back(kYes);
        out.push_back(kNo);
        return out;
    }();
    return strings;
}

void LocalizationHelper::RegisterDisplayStrings() {
    for (std::string_view s : DisplayStrings()) engine::Fonts::AddText(s);
}

ENGINE_STARTUP(Phase::BeforeFirstScene, LocalizationHelper::RegisterDisplayStrings);

}  // namespace Game
