#pragma once
// Whole-file reads and the safe ways to make folders and files. Every failure but a missing
// file is one error line naming the file and the reason.
//
// Folders the game makes are private (mode 0700). Files it writes are opened without
// following a symbolic link at the last step, close-on-exec, and new ones exclusively, so
// that nobody can point the game's writes at another file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::files {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole regular file into `out`. `what` names the file in the error line
// ("the preference file").
ReadResult ReadWhole(const std::filesystem::path& file, std::string& out, std::string_view what = "the file");

// Creates the folder and any missing parents with mode 0700; true when it exists as a
// folder afterwards. An empty path (no home folder) fails.
bool CreatePrivateDirectories(const std::filesystem::path& folder, std::string_view what = "the folder");
// The same without an error line: false with the errno value in `error`.
bool MakePrivateDirectories(const std::filesystem::path& folder, int& error);

// Opens a file for writing with mode 0600 for a new one: O_NOFOLLOW and O_CLOEXEC always,
// and O_CREAT | O_EXCL when `exclusive`, else O_CREAT | O_TRUNC. -1 with errno set on failure.
int OpenForWriting(const std::filesystem::path& file, bool exclusive);

// Writes everything, retrying short writes and interruptions; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// The reason text of an errno value.
std::string ErrorText(int error);

}  // namespace engine::files
