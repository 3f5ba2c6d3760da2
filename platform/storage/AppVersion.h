#pragma once
// The application's version string, stored in level records. It comes from the build
// (GAME_APP_VERSION); tests may replace it.
#include <string>

namespace engine {

class AppVersion {
public:
    static const std::string& Get();
    static void Set(std::string version);
    // Back to the build's version.
    static void Reset();
};

}  // namespace engine
