#pragma once
// The key-value preference store: strings, int32s and floats under opaque UTF-8 keys.
//
// A key holds one value of one type; Get with a default of another type gives the default.
// Keys are data, never file names: every key lives in one file (or one in-memory text).
// Changes stay in memory until Flush, which writes only when something changed. The desktop
// storage is one JSON file in the XDG data directory, replaced atomically (a temporary file
// of this process's own in the same folder, fsync, rename, fsync of the folder).
//
// Reading keeps every entry it can: an entry it cannot read is dropped with a warning naming
// it; a file of a newer format version is read as far as it goes and is kept as a backup
// before it is first replaced. A text that is not a preference file at all is moved aside
// with an error line and the store starts empty. Keys and string values must be valid UTF-8;
// Set refuses others with an error line. A quit signal during a load or flush ends the
// process at once (see QuitSignals); the stored file stays whole.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Where a store's text is kept.
class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // The stored text; nullopt when nothing has been stored yet.
    virtual std::optional<std::string> Read() = 0;
    // Replaces the stored text as one step; false (with an error line) on failure.
    virtual bool Write(const std::string& text) = 0;
    // Keeps text that did not read back out of the way, so that it is not overwritten.
    virtual void SetAside() = 0;
    // Keeps a copy of `text` under the name `suffix`, replacing an older copy of that name;
    // false (with an error line) on failure.
    virtual bool WriteBackup(const std::string& text, const std::string& suffix) = 0;
    // How messages name the stored text.
    virtual std::string Name() const { return "preferences"; }
};

class FilePreferenceStorage final : public PreferenceStorage {
public:
    explicit FilePreferenceStorage(std::filesystem::path file);
    // preferences.json in the XDG data directory; empty without a home folder.
    static std::filesystem::path DefaultPath();

    // Also removes temporary files that crashed runs left behind.
    std::optional<std::string> Read() override;
    bool Write(const std::string& text) override;
    void SetAside() override;
    // The copy goes beside the file as <file>.<suffix>.
    bool WriteBackup(const std::string& text, const std::string& suffix) override;
    std::string Name() const override { return file_.string(); }
    const std::filesystem::path& Path() const { return file_; }

private:
    void RemoveStaleTemporaryFiles();
    std::filesystem::path file_;
};

// One store over one storage; the program's store is reached through Preferences.
class PreferenceStore {
public:
    explicit PreferenceStore(std::unique_ptr<PreferenceStorage> storage);

    std::string Get(std::string_view key, std::string_view defaultValue);
    std::string Get(std::string_view key, const char* defaultValue) { return Get(key, std::string_view(defaultValue)); }
    int32_t Get(std::string_view key, int32_t defaultValue);
    float Get(std::string_view key, float defaultValue);
    void Get(std::string_view key, double defaultValue) = delete;
    void Get(std::string_view key, bool defaultValue) = delete;

    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, int32_t value);
    void Set(std::string_view key, float value);
    void Set(std::string_view key, double value) = delete;
    void Set(std::string_view key, bool value) = delete;

    bool Has(std::string_view key);
    void Delete(std::string_view key);
    void DeleteAll();
    // Writes the entries when they changed since the last write. False when the write failed
    // (the entries stay in memory and a later flush tries again).
    bool Flush();

    // The text Flush would write.
    std::string Serialize();
    // Parses stored text; nullopt when it is not a preference text at all. Entries that do
    // not read are left out.
    using Entry = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;
    static std::optional<Entries> Parse(std::string_view text);

    // The format version written.
    static constexpr int kFormatVersion = 1;

private:
    // An entry in the sorted run; a deleted one stays as a gap until the next write.
    struct Item {
        std::string key;
        Entry value;
        bool present = true;
    };
    struct Parsed;
    static std::optional<Parsed> ParseText(std::string_view text, const std::string& name, bool report);
    void EnsureLoaded();
    bool CheckText(std::string_view what, std::string_view text) const;
    template <class T>
    void SetEntry(std::string_view key, T value);
    // The entry under `key` in the sorted run (present or a gap), or null.
    Item* FindItem(std::string_view key);
    // The present entry under `key`, or null.
    Entry* Find(std::string_view key);
    // Merges the added entries into the sorted run and closes its gaps.
    void Settle();

    std::unique_ptr<PreferenceStorage> storage_;
    // The entries in key order, walked straight through when written: a hundred thousand of
    // them stay one run in memory instead of a tree of nodes.
    std::vector<Item> items_;
    size_t gaps_ = 0;
    // Keys new since the last write that do not sort after the run, merged in when written.
    Entries added_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The stored text of a newer format version, kept until it is backed up.
    std::optional<std::string> newerText_;
    int newerVersion_ = 0;
    // Room for the next Serialize, from the last one.
    size_t serializedSize_ = 0;
};

// The program's preference store. Main thread only. It uses the desktop file until a test
// installs other storage (see platform/storage/testing.h).
class Preferences {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue);
    static std::string Get(std::string_view key, const char* defaultValue) {
        return Get(key, std::string_view(defaultValue));
    }
    static int32_t Get(std::string_view key, int32_t defaultValue);
    static float Get(std::string_view key, float defaultValue);
    static void Get(std::string_view key, double defaultValue) = delete;
    static void Get(std::string_view key, bool defaultValue) = delete;

    static void Set(std::string_view key, std::string_view value);
    static void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    static void Set(std::string_view key, int32_t value);
    static void Set(std::string_view key, float value);
    static void Set(std::string_view key, double value) = delete;
    static void Set(std::string_view key, bool value) = delete;

    static bool Has(std::string_view key);
    static void Delete(std::string_view key);
    static void DeleteAll();
    static bool Flush();

    // Replaces the store with one over `storage` (read on first use).
    static void UseStorage(std::unique_ptr<PreferenceStorage> storage);
    static PreferenceStore& Store();
};

}  // namespace engine
