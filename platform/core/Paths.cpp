/*
 * Works out the per-user folders from environment variables with the home folder as fallback, and
 * the game's data folder from the location of the executable. The XDG folders are computed anew on
 * each call, so a new product name shows at the next call, while the data path is worked out once
 * and then kept until it is set.
 */
#include "platform/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace engine::paths {
namespace {

// For an executable at /opt/game/run the first call yields "/opt/game/Data". If the link cannot be
// read the current directory stands in, and if that fails too the result is the relative path
// "Data".
std::string& AppDataPath() {
    static std::string path = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        const std::filesystem::path folder = error ? std::filesystem::current_path(error) : exe.parent_path();
        return (folder / "Data").generic_string();
    }();
    return path;
}

std::string& Product() {
    static std::string name = "kickgame";
    return name;
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path XdgOr(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v) {
        std::filesystem::path p(v);
        if (p.is_absolute()) return p / Product();
    }
    const std::filesystem::path home = HomeDirectory();
    // Passed on as an empty path; joining the fallback to it would give a path relative to the
    // current directory.
    if (home.empty()) return {};
    return home / fallbackUnderHome / Product();
}

}  // namespace

std::string ProductFolder() { return Product(); }
void SetProductFolder(std::string name) { Product() = std::move(name); }

std::filesystem::path HomeDirectory() {
    if (const char* h = std::getenv("HOME"); h && *h == '/') return std::filesystem::path(h);
    // Without a usable HOME, the user's entry in the password database; never a shared folder.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, hence the default size.
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    struct passwd entry{};
    struct passwd* found = nullptr;
    // A return of 0 can still mean that no entry exists, so found is tested as well. pw_dir points
    // into buffer and is copied into the path before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return {};
}

std::filesystem::path StateDirectory() { return XdgOr("XDG_STATE_HOME", ".local/state"); }
std::filesystem::path DataDirectory() { return XdgOr("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path ConfigDirectory() { return XdgOr("XDG_CONFIG_HOME", ".config"); }

std::string ApplicationDataPath() { return AppDataPath(); }
void SetApplicationDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    AppDataPath() = std::move(path);
}

}  // namespace engine::paths
