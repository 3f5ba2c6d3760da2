/*
 * Works on path text alone and never touches the disk. Each function first normalises its input
 * through SanitizeFilePath, so the later searches need to look for forward slashes only and can
 * rely on there being none at either end. The asset functions then cut at, or strip, the "Assets/"
 * markers to move between absolute, project-relative and resource paths.
 */
#include "framework/engine/FileUtils.h"

#include "platform/core/Error.h"
#include "platform/core/Paths.h"

namespace Framework {
namespace {

constexpr std::string_view kAssets = "Assets/";
constexpr std::string_view kResources = "Assets/Resources/";

// The result is a view into the argument, so callers keep the sanitized string in a local while
// they use it.
std::string_view NamePart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Turns "\a\b/" into "a/b": a leading slash goes as well as a trailing one. Input that is empty or
// only slashes gives an empty string.
std::string FileUtils::SanitizeFilePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    const size_t first = out.find_first_not_of('/');
    if (first == std::string::npos) return {};
    const size_t last = out.find_last_not_of('/');
    return out.substr(first, last - first + 1);
}

std::string FileUtils::GetFileName(std::string_view path, bool includeExtension) {
    const std::string sanitized = SanitizeFilePath(path);
    std::string_view name = NamePart(sanitized);
    if (!includeExtension) {
        // A dot at the start of the name is not an extension: ".config" stays whole, while
        // "a.tar.gz" becomes "a.tar".
        const size_t dot = name.rfind('.');
        if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    }
    return std::string(name);
}

// A path with no slash comes back whole, not empty.
std::string FileUtils::GetFolderPath(std::string_view filePath) {
    std::string sanitized = SanitizeFilePath(filePath);
    const size_t slash = sanitized.rfind('/');
    if (slash != std::string::npos) sanitized.resize(slash);
    return sanitized;
}

// Returns the text after the last dot, without the dot. Here a leading dot does count, so
// ".config" gives "config".
std::string FileUtils::GetFileExtension(std::string_view path) {
    const std::string sanitized = SanitizeFilePath(path);
    const std::string_view name = NamePart(sanitized);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// Keeps everything from the first "Assets/": "C:/Game/Assets/a.png" gives "Assets/a.png". The bare
// folder "C:/Game/Assets" has no such match and throws.
std::string FileUtils::GetLocalPath(std::string_view absoluteAssetPath) {
    const std::string sanitized = SanitizeFilePath(absoluteAssetPath);
    const size_t at = sanitized.find(kAssets);
    if (at == std::string::npos) throw engine::ArgumentOutOfRange("startIndex");
    return sanitized.substr(at);
}

std::string FileUtils::GetResourcePath(std::string_view absoluteAssetPath) {
    const std::string sanitized = SanitizeFilePath(absoluteAssetPath);
    const size_t at = sanitized.find(kResources);
    if (at == std::string::npos) throw engine::ArgumentOutOfRange("startIndex");
    std::string resource = sanitized.substr(at + kResources.size());
    const size_t slash = resource.rfind('/');
    const size_t dot = resource.rfind('.');
    // Only a dot after the last slash starts an extension, so "v1.2/icon" is kept and
    // "ui/icon.png" becomes "ui/icon".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) resource.resize(dot);
    return resource;
}

std::string FileUtils::GetAbsolutePath(std::string_view localAssetPath) {
    std::string sanitized = SanitizeFilePath(localAssetPath);
    if (sanitized.starts_with(kAssets)) {
        // The leading slash in the pattern skips the prefix already matched and finds a further
        // one: "Assets/Mods/Assets/a.png" is reduced to "a.png", the 8 being the pattern's length.
        // Without a second marker only the prefix goes.
        const size_t inner = sanitized.find("/Assets/");
        sanitized = inner != std::string::npos ? sanitized.substr(inner + 8) : sanitized.substr(kAssets.size());
    }
    // The program passes its own asset paths here; they are joined as given.
    return engine::paths::ApplicationDataPath() + "/" + sanitized;
}

}  // namespace Framework
