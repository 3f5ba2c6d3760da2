#pragma once
// Per-developer settings of the development editor. The game has no editor, so every getter
// answers the caller's default (GetEnum the enumeration's zero value, the one-argument
// GetColour opaque white), and the asset and list accessors log an error on every call.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Object.h"

namespace Framework {

class EditorSettingsUtils {
public:
    EditorSettingsUtils() = delete;

    static bool GetBool(std::string_view name, bool defaultValue = false);
    static std::string GetString(std::string_view name, std::string defaultValue = "");
    static int32_t GetInt(std::string_view name, int32_t defaultValue = 0);
    static float GetFloat(std::string_view name, float defaultValue = 0.0f);
    static engine::Color GetColour(std::string_view name, engine::Color defaultColour);
    static engine::Color GetColour(std::string_view name);

    template <class E>
        requires std::is_enum_v<E>
    static E GetEnum(std::string_view name, E defaultValue = E{}) {
        (void)name;
        (void)defaultValue;
        return E{};
    }

    template <class T = engine::Object>
    static engine::Ref<T> GetAsset(std::string_view name, engine::Ref<T> defaultValue = {}) {
        LogInBuild(name);
        return defaultValue;
    }
    static void SetAsset(std::string_view name, const engine::Ref<engine::Object>& asset);

    template <class T>
    static std::vector<engine::Ref<T>> GetAssetList(std::string_view name, std::vector<engine::Ref<T>> defaultValue = {}) {
        LogInBuild(name);
        return defaultValue;
    }
    template <class T>
    static void SetAssetList(std::string_view name, const std::vector<engine::Ref<T>>& assets) {
        (void)assets;
        LogInBuild(name);
    }

    static std::vector<std::string> GetStringList(std::string_view name, std::vector<std::string> defaultValue = {});
    static void SetStringList(std::string_view name, const std::vector<std::string>& values);

private:
    // "Trying to use editor preference in build: " + name, as an error line.
    static void LogInBuild(std::string_view name);

    // The editor store's key of a setting: the project folder's name, a space, the name.
    static std::string GetKey(std::string_view name);
    static engine::Color StringToColour(std::string_view text);
    static std::string ColourToString(const engine::Color& colour);

    static inline std::string _projectName;
};

}  // namespace Framework
