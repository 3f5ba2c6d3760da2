/*
 * Runs one Xvfb child process, whose pid is kept in g_pid, while g_skip holds the reason when none
 * could be started. Start() tries the display numbers 91 to 119 in turn, and a child that fails is
 * reaped before the next number is tried. Stop() ends the process that Start() kept.
 */
#include "tests/support/Xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace testsupport {
namespace {
pid_t g_pid = 0;
std::string g_skip;

// The server that holds a display writes its pid into the display's lock file.
pid_t LockHolder(const std::string& lock) {
    std::ifstream in(lock);
    long pid = 0;
    // A missing or unreadable lock gives 0, which matches no spawned child.
    return (in >> pid) ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

void Xvfb::Start(int width, int height) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfb)) {
        g_skip = "Xvfb is not installed";
        return;
    }
    // 640 and 480 give "640x480x24", with 24 bits of colour depth.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int display = 91; display < 120; ++display) {
        const std::string number = std::to_string(display);
        const std::string socket = "/tmp/.X11-unix/X" + number;
        const std::string lock = "/tmp/.X" + number + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        const std::string name = ":" + number;
        char* argv[] = {const_cast<char*>(xvfb),         const_cast<char*>(name.c_str()), const_cast<char*>("-screen"),
                        const_cast<char*>("0"),          const_cast<char*>(screen.c_str()), const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so 0 is the only success.
        const int rc = posix_spawn(&pid, xvfb, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            g_skip = "Xvfb could not be started";
            return;
        }
        // Polls 100 times at 50 ms, about 5 seconds for one display.
        for (int i = 0; i < 100; ++i) {
            // Another test may have taken the same display a moment earlier: only a socket
            // whose lock names our server is ours.
            if (std::filesystem::exists(socket) && LockHolder(lock) == pid) {
                g_pid = pid;
                setenv("DISPLAY", name.c_str(), 1);
                return;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken?)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // 0 means the child is still running after the wait ran out. If the loop ended because the
        // child exited, it is already reaped and waitpid returns -1, so no signal goes to a pid
        // that may have been reused.
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    g_skip = "Xvfb did not start on any free display";
}

void Xvfb::Stop() {
    if (!g_pid) return;
    kill(g_pid, SIGTERM);
    // Reaps the child so that no zombie stays behind.
    waitpid(g_pid, nullptr, 0);
    g_pid = 0;
}

const std::string& Xvfb::SkipReason() { return g_skip; }

}  // namespace testsupport
