/*
 * Settles reads without any store: a scalar getter hands back what the caller passed and ignores
 * the name, while list and asset calls also go through LogInBuild, so a stray use leaves an error
 * line and execution continues. The key and colour-text helpers stand apart from those accessors;
 * GetKey holds the one piece of shared state, the cached project name.
 */
#include "framework/engine/EditorSettingsUtils.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace Framework {

bool EditorSettingsUtils::GetBool(std::string_view, bool defaultValue) { return defaultValue; }
std::string EditorSettingsUtils::GetString(std::string_view, std::string defaultValue) { return defaultValue; }
int32_t EditorSettingsUtils::GetInt(std::string_view, int32_t defaultValue) { return defaultValue; }
float EditorSettingsUtils::GetFloat(std::string_view, float defaultValue) { return defaultValue; }
engine::Color EditorSettingsUtils::GetColour(std::string_view, engine::Color defaultColour) { return defaultColour; }
engine::Color EditorSettingsUtils::GetColour(std::string_view) { return engine::Color::White(); }

void EditorSettingsUtils::SetAsset(std::string_view name, const engine::Ref<engine::Object>&) { LogInBuild(name); }

std::vector<std::string> EditorSettingsUtils::GetStringList(std::string_view name,
                                                            std::vector<std::string> defaultValue) {
    LogInBuild(name);
    return defaultValue;
}

void EditorSettingsUtils::SetStringList(std::string_view name, const std::vector<std::string>&) { LogInBuild(name); }

void EditorSettingsUtils::LogInBuild(std::string_view name) {
    engine::Log::Error("Trying to use editor preference in build: " + std::string(name));
}

// Splits the data path at each slash and takes the part before the last: "/work/Game/Assets" gives
// "", "work", "Game", "Assets", so the setting "Zoom" becomes "Game Zoom". The path must not end
// in a slash, or the last part is empty and the data folder itself is chosen.
std::string EditorSettingsUtils::GetKey(std::string_view name) {
    if (_projectName.empty()) {
        // The folder above the data folder.
        const std::string path = engine::paths::ApplicationDataPath();
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // With fewer than two parts the name stays empty, so the key starts with a space and the
        // next call splits the path again.
        _projectName = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    }
    return _projectName + " " + std::string(name);
}

// The text comes without its "#", which is added before parsing; text that FromHex rejects gives
// white.
engine::Color EditorSettingsUtils::StringToColour(std::string_view text) {
    engine::Color colour;
    std::string hex = "#";
    hex += text;
    if (engine::Color::FromHex(hex, colour)) return colour;
    return engine::Color::White();
}

std::string EditorSettingsUtils::ColourToString(const engine::Color& colour) { return colour.ToHex(); }

}  // namespace Framework
