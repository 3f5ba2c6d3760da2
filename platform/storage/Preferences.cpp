#include "platform/storage/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

namespace {

using detail::Json;

constexpr int kFormatVersion = 1;

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// ---- file storage -------------------------------------------------------------------

FilePreferenceStorage::FilePreferenceStorage(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FilePreferenceStorage::DefaultPath() { return paths::DataDirectory() / "preferences.json"; }

std::optional<std::string> FilePreferenceStorage::Read() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return std::nullopt;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Could not open the preference file " + file_.string());
        return std::string();
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FilePreferenceStorage::Write(const std::string& text) {
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path tmp = file_.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Could not write the preference file " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written) {
        Log::Error("Could not write the preference file " + tmp.string() + ": " + writeError);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        Log::Error("Could not replace the preference file " + file_.string() + ": " + ErrnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void FilePreferenceStorage::SetAside() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside;
    for (int i = 0;; ++i) {
        std::string name = file_.string() + ".corrupt-" + text::IntToText(stamp);
        if (i > 0) {
            name += '-';
            name += text::IntToText(i);
        }
        aside = name;
        std::error_code ec;
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        Log::Error("Could not move the unreadable preference file aside: " + ec.message());
    else
        Log::Error("The preference file could not be read and was moved to " + aside.string());
}

// ---- store --------------------------------------------------------------------------

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {}

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    entries_.clear();
    dirty_ = false;
    if (!storage_) return;
    std::optional<std::string> text = storage_->Read();
    if (!text) return;
    if (auto parsed = Parse(*text)) {
        entries_ = std::move(*parsed);
        return;
    }
    Log::Error("The stored preferences are not readable; starting with none");
    storage_->SetAside();
}

std::optional<PreferenceStore::Entries> PreferenceStore::Parse(std::string_view text) {
    Json j = detail::ParseJson(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto version = j.find("version");
    auto entries = j.find("entries");
    if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion)
        return std::nullopt;
    if (entries == j.end() || !entries->is_object()) return std::nullopt;
    Entries out;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const Json& e = it.value();
        if (!e.is_object() || e.size() != 1) return std::nullopt;
        const auto item = e.begin();
        if (item.key() == "int") {
            if (!item->is_number_integer()) return std::nullopt;
            if (item->is_number_unsigned()) {
                if (item->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
            } else {
                const int64_t v = item->get<int64_t>();
                if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            }
            out[it.key()] = static_cast<int32_t>(item->get<int64_t>());
        } else if (item.key() == "float") {
            float f = 0;
            if (item->is_null() || !detail::ReadFloat(*item, f)) return std::nullopt;
            out[it.key()] = f;
        } else if (item.key() == "string") {
            if (!item->is_string()) return std::nullopt;
            out[it.key()] = item->get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string PreferenceStore::Serialize() {
    EnsureLoaded();
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
        Json e = Json::object();
        if (const auto* i = std::get_if<int32_t>(&value))
            e["int"] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            e["float"] = detail::WriteFloat(*f);
        else
            e["string"] = std::get<std::string>(value);
        entries[key] = std::move(e);
    }
    Json root = Json::object();
    root["version"] = kFormatVersion;
    root["entries"] = std::move(entries);
    // Replacement characters for invalid UTF-8 keep a stray byte from blocking the write.
    return root.dump(1, '\t', false, Json::error_handler_t::replace);
}

std::string PreferenceStore::Get(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int32_t PreferenceStore::Get(std::string_view key, int32_t defaultValue) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float PreferenceStore::Get(std::string_view key, float defaultValue) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it != entries_.end())
        if (const auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

template <class T>
void PreferenceStore::SetEntry(std::string_view key, T value) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry(std::move(value)));
    } else {
        Entry next(std::move(value));
        if (it->second == next) return;
        it->second = std::move(next);
    }
    dirty_ = true;
}

void PreferenceStore::Set(std::string_view key, std::string_view value) { SetEntry(key, std::string(value)); }
void PreferenceStore::Set(std::string_view key, int32_t value) { SetEntry(key, value); }
void PreferenceStore::Set(std::string_view key, float value) { SetEntry(key, value); }

bool PreferenceStore::Has(std::string_view key) {
    EnsureLoaded();
    return entries_.find(key) != entries_.end();
}

void PreferenceStore::Delete(std::string_view key) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    EnsureLoaded();
    if (!dirty_) return true;
    if (!storage_) return false;
    if (!storage_->Write(Serialize())) return false;
    dirty_ = false;
    return true;
}

// ---- the program's store -------------------------------------------------------------

namespace {
std::unique_ptr<PreferenceStore>& Global() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore& Preferences::Store() {
    auto& s = Global();
    if (!s) s = std::make_unique<PreferenceStore>(
                std::make_unique<FilePreferenceStorage>(FilePreferenceStorage::DefaultPath()));
    return *s;
}

void Preferences::UseStorage(std::unique_ptr<PreferenceStorage> storage) {
    Global() = std::make_unique<PreferenceStore>(std::move(storage));
}

std::string Preferences::Get(std::string_view key, std::string_view d) { return Store().Get(key, d); }
int32_t Preferences::Get(std::string_view key, int32_t d) { return Store().Get(key, d); }
float Preferences::Get(std::string_view key, float d) { return Store().Get(key, d); }
void Preferences::Set(std::string_view key, std::string_view v) { Store().Set(key, v); }
void Preferences::Set(std::string_view key, int32_t v) { Store().Set(key, v); }
void Preferences::Set(std::string_view key, float v) { Store().Set(key, v); }
bool Preferences::Has(std::string_view key) { return Store().Has(key); }
void Preferences::Delete(std::string_view key) { Store().Delete(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Flush() { return Store().Flush(); }

}  // namespace engine
