#pragma once
// The application: which platform the game runs on, build flags, company and product names
// and the persistent data folder. Linux reports Desktop; tests may change any of these.
// Main thread only.
#include <filesystem>
#include <string>

#include "platform/core/Paths.h"

namespace engine {

enum class AppPlatform { Android, Web, Desktop, Headless };

class App {
public:
    static AppPlatform Platform() noexcept { return State().platform; }
    static void SetPlatform(AppPlatform platform) noexcept { State().platform = platform; }

    // We have no editor: the game always runs as a player.
    static bool IsEditor() noexcept { return false; }
    static bool IsPlaying() noexcept { return true; }

    // A development build.
    static bool IsDebugBuild() noexcept { return State().debugBuild; }
    static void SetDebugBuild(bool debug) noexcept { State().debugBuild = debug; }

    static const std::string& CompanyName() noexcept { return State().company; }
    static void SetCompanyName(std::string name) { State().company = std::move(name); }
    static const std::string& ProductName() noexcept { return State().product; }
    static void SetProductName(std::string name) { State().product = std::move(name); }

    // The per-user data folder of the product (XDG data home).
    static std::filesystem::path PersistentDataPath() { return paths::DataDirectory(); }

    // Back to the start-up values (tests).
    static void ResetForTests() { State() = Values{}; }

private:
    struct Values {
        AppPlatform platform = AppPlatform::Desktop;
#ifdef NDEBUG
        bool debugBuild = false;
#else
        bool debugBuild = true;
#endif
        std::string company = "DefaultCompany";
        std::string product = paths::ProductFolder();
    };
    static Values& State() {
        static Values values;
        return values;
    }
};

}  // namespace engine
