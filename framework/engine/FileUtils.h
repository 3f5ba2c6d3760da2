#pragma once
// Text operations on file paths in the project's layout: forward slashes, the "Assets/"
// folder and its "Assets/Resources/" folder. Nothing here touches the file system.
#include <string>
#include <string_view>

namespace Framework {

class FileUtils {
public:
    FileUtils() = delete;

    // Backslashes become forward slashes, then slashes are trimmed from both ends.
    static std::string SanitizeFilePath(std::string_view path);
    // The part after the last '/'; without the extension, cut before the last '.' unless
    // that '.' opens the name (".hidden" stays whole).
    static std::string GetFileName(std::string_view path, bool includeExtension = false);
    // Up to the last '/'; the whole path when it has none.
    static std::string GetFolderPath(std::string_view filePath);
    // The text after the last '.' of the file name; empty when the name has none.
    static std::string GetFileExtension(std::string_view path);
    // From the first "Assets/" on; ArgumentOutOfRange when there is none.
    static std::string GetLocalPath(std::string_view absoluteAssetPath);
    // After the first "Assets/Resources/", without the file name's extension;
    // ArgumentOutOfRange when there is no such folder in the path.
    static std::string GetResourcePath(std::string_view absoluteAssetPath);
    // The application's data path, '/', and the local path without its leading "Assets/"
    // (or without everything up to its first "/Assets/"), joined unchecked.
    static std::string GetAbsolutePath(std::string_view localAssetPath);
};

}  // namespace Framework
