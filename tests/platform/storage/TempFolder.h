/*
 * Gives a test a uniquely named directory that lives as long as its object, and a helper that
 * reads a whole file as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace storage_test {

class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& under) {
        std::string pattern = (under / "storage-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, hence the mutable string. On failure it
        // returns null and the path stays empty.
        if (const char* p = ::mkdtemp(pattern.data())) path_ = p;
    }
    ~TempFolder() {
        // The error_code overload reports a failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object may still use it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace storage_test
