/*
 * Keeps one process-wide version string, created on first use from GAME_APP_VERSION, or from
 * "0.0.0" when the build defines none.
 */
#include "platform/storage/AppVersion.h"

#ifndef GAME_APP_VERSION
#define GAME_APP_VERSION "0.0.0"
#endif

namespace engine {

namespace {
std::string& Current() {
    static std::string version = GAME_APP_VERSION;
    return version;
}
}  // namespace

const std::string& AppVersion::Get() { return Current(); }
void AppVersion::Set(std::string version) { Current() = std::move(version); }
void AppVersion::Reset() { Current() = GAME_APP_VERSION; }

}  // namespace engine
