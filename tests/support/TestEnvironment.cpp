// Every test program runs with HOME and the per-user XDG folders inside a fresh private
// folder of its own, removed at exit, so that no test reads or writes the user's files.
// XDG_RUNTIME_DIR stays: it holds the sockets of the display and sound servers.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class PrivateHome {
public:
    PrivateHome() : owner_(::getpid()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/kick-test-home-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("test environment: mkdtemp");
            std::abort();
        }
        root_ = pattern;
        const auto set = [&](const char* name, const std::filesystem::path& p) { ::setenv(name, p.c_str(), 1); };
        set("HOME", root_);
        set("XDG_DATA_HOME", root_ / ".local/share");
        set("XDG_CONFIG_HOME", root_ / ".config");
        set("XDG_STATE_HOME", root_ / ".local/state");
        set("XDG_CACHE_HOME", root_ / ".cache");
        set("XDG_DOCUMENTS_DIR", root_ / "Documents");
    }
    ~PrivateHome() {
        // A forked child that exits leaves the folder to its parent.
        if (::getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
    pid_t owner_;
};

const PrivateHome g_home;

}  // namespace
