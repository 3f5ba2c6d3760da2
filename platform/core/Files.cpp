/*
 * Wraps POSIX file calls for whole-file reads, private folders and complete writes. ReadWhole and
 * CreatePrivateDirectories log their own failures through Fail, while MakePrivateDirectories,
 * OpenForWriting and WriteAll stay silent and leave an errno value for the caller. A caller that
 * writes opens a descriptor first, passes it to WriteAll and closes it itself.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace engine::files {

std::string ErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be the buffer.
    return std::string(strerror_r(error, buffer, sizeof buffer));
}

namespace {

void Fail(std::string_view action, std::string_view what, const std::filesystem::path& p, int error) {
    std::string line = "Could not ";
    line += action;
    line += ' ';
    line += what;
    line += ' ';
    line += p.string();
    line += ": ";
    line += ErrorText(error);
    Log::Error(line);
}

}  // namespace

ReadResult ReadWhole(const std::filesystem::path& file, std::string& out, std::string_view what) {
    out.clear();
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the regular-file check
    // below then turns such a path away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        Fail("read", what, file, errno);
        return ReadResult::Failed;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        Fail("read", what, file, error);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Error("Could not read " + std::string(what) + " " + file.string() + ": not a regular file");
        return ReadResult::Failed;
    }
    // Only a hint: the loop reads until end of file, so a file that grows or reports size 0 is
    // still read in full.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            // Drops the part already read, so a failed read leaves out empty.
            out.clear();
            Fail("read", what, file, error);
            return ReadResult::Failed;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

bool MakePrivateDirectories(const std::filesystem::path& folder, int& error) {
    error = 0;
    if (folder.empty()) {
        error = ENOENT;
        return false;
    }
    std::filesystem::path at;
    // Makes each prefix in turn: for a/b/c it tries a, a/b and a/b/c. Folders that exist keep
    // their mode, and those made before a failure stay.
    for (const std::filesystem::path& part : folder) {
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    // EEXIST is also what mkdir gives for a plain file, so the last step must be checked to be a
    // folder.
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    return true;
}

bool CreatePrivateDirectories(const std::filesystem::path& folder, std::string_view what) {
    int error = 0;
    if (MakePrivateDirectories(folder, error)) return true;
    if (folder.empty())
        Log::Error("Could not create " + std::string(what) + ": there is no home folder");
    else
        Fail("create", what, folder, error);
    return false;
}

int OpenForWriting(const std::filesystem::path& file, bool exclusive) {
    // With O_EXCL an existing name fails with EEXIST; with O_TRUNC an existing file is emptied at
    // once, before anything is written, and keeps its mode.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    return ::open(file.c_str(), flags, 0600);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were taken, the next call starts at byte 4 with 6 to go. After an
        // error, the bytes already written remain in the file.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine::files
