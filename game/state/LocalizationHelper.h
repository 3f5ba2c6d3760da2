#pragma once
// Chinese display names of the catalogue's locations and of the achievements, whose data
// keep English names, and the yes/no words. Lookups match the English name byte for byte;
// a name without an entry is shown as it is.
#include <span>
#include <string>
#include <string_view>

namespace Game {

class LocalizationHelper {
public:
    LocalizationHelper() = delete;

    struct Entry {
        std::string_view english;
        std::string_view display;
    };

    static std::string LocalizeLocation(std::string_view englishName);
    static std::string LocalizeAchievement(std::string_view englishName);
    // "是" or "否".
    static std::string_view YesNo(bool value) noexcept;

    static std::span<const Entry> LocationNames() noexcept;
    static std::span<const Entry> AchievementNames() noexcept;
    // Both tables' display names and the yes/no words. Registered with the fonts at start-up,
    // so that they have glyphs.
    static std::span<const std::string_view> DisplayStrings();
    static void RegisterDisplayStrings();
};

}  // namespace Game
