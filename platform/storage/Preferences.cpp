/*
 * Loads a JSON text of typed entries on first use, answers lookups and edits from memory, and
 * writes the whole text back on Flush when something changed. EnsureLoaded reads the storage once
 * and turns the text into a run sorted by key. Later keys that sort after the run are appended,
 * others wait in a side map, and deletions leave gaps; Settle folds these together before
 * Serialize writes. The file storage renames a finished temporary file over the target, so a
 * reader finds either the old text or the new one.
 */
#include "platform/storage/Preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <type_traits>

#include "platform/core/FileReport.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Text.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

namespace {

using detail::Json;

// TempNameFor builds names with this mark and RemoveStaleTemporaryFiles takes them apart again, so
// both must agree on what follows it.
constexpr std::string_view kTempMark = ".tmp-";

// <file>.tmp-<pid>-<n>: a name no other process or earlier write of this one uses.
std::filesystem::path TempNameFor(const std::filesystem::path& file) {
    // Process 4321 writing preferences.json gets preferences.json.tmp-4321-0 first and
    // preferences.json.tmp-4321-1 next.
    static std::atomic<uint64_t> counter{0};
    std::string name = file.string();
    name += kTempMark;
    name += text::IntToText(::getpid());
    name += '-';
    name += text::UIntToText(counter.fetch_add(1));
    return name;
}

// Writes `text` to `target` as one step: a fresh temporary file beside it, fsync, rename,
// fsync of the folder. `what` names the file in error lines.
bool ReplaceFile(const std::filesystem::path& target, const std::string& text, std::string_view what) {
    // A bare file name has an empty parent path. The temporary file must share the target's
    // folder, since rename cannot cross file systems.
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (!files::CreatePrivateDirectories(dir, "the folder of " + std::string(what))) return false;
    // The error number is passed in because unlink and close may change errno before the message
    // is built.
    const auto fail = [&](const char* action, const std::filesystem::path& p, int error) {
        Log::Error("Could not " + std::string(action) + " " + std::string(what) + " " + p.string() + ": " +
                   files::ErrorText(error));
        return false;
    };
    std::filesystem::path tmp;
    int fd = -1;
    // Only a name that already exists is worth another try, for example one left by an earlier
    // process with the same id. Each attempt draws a new number; other errors end the loop at
    // once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = TempNameFor(target);
        fd = files::OpenForWriting(tmp, true);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("write", tmp, errno);
    // The data must reach the disk before the rename. Otherwise a power loss could leave the final
    // name on a file with missing contents.
    bool ok = files::WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // close can report a write error that came late. It counts as a failure, but an earlier error
    // keeps its place in the message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("write", tmp, error);
    }
    // Until this call succeeds the old file is untouched, so every failure above leaves the stored
    // text as it was.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(tmp.c_str());
        return fail("replace", target, error);
    }
    // The new name is recorded in the folder, which needs its own fsync to outlast a power loss.
    // The result stays true if this step fails, because the target already holds the new text.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

// ---- file storage -------------------------------------------------------------------

FilePreferenceStorage::FilePreferenceStorage(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FilePreferenceStorage::DefaultPath() {
    const std::filesystem::path dir = paths::DataDirectory();
    // An empty folder stays an empty path, which Read and Write check for. Joining it would give a
    // file in the current folder instead.
    return dir.empty() ? dir : dir / "preferences.json";
}

void FilePreferenceStorage::RemoveStaleTemporaryFiles() {
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    const std::string prefix = file_.filename().string() + std::string(kTempMark);
    const std::string legacy = file_.filename().string() + ".tmp";
    std::error_code ec;
    // The error_code forms make a missing folder end the loop quietly instead of throwing.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool stale = name == legacy;
        if (name.starts_with(prefix)) {
            // The writer's process id: stale once that process is gone.
            const std::string_view rest = std::string_view(name).substr(prefix.size());
            int32_t pid = 0;
            const size_t dash = rest.find('-');
            // For "4321-0" the id is 4321. Signal 0 delivers nothing and only asks whether the
            // process exists; a failure other than ESRCH, such as EPERM for another user's
            // process, keeps the file. Ids of zero or below are ruled out because kill treats them
            // as process groups.
            stale = dash != std::string_view::npos && text::TryParseInt(rest.substr(0, dash), pid) && pid > 0 &&
                    ::kill(pid, 0) != 0 && errno == ESRCH;
        }
        // ENOENT is no problem here: another process may have removed the same file first.
        if (stale && ::unlink(it->path().c_str()) != 0 && errno != ENOENT)
            Log::Error("Could not remove the stale temporary file " + it->path().string() + ": " +
                       files::ErrorText(errno));
    }
}

std::optional<std::string> FilePreferenceStorage::Read() {
    if (file_.empty()) {
        Log::Error("Could not read the preference file: there is no home folder; nothing is stored");
        return std::nullopt;
    }
    RemoveStaleTemporaryFiles();
    std::string text;
    switch (files::ReadWhole(file_, text, "the preference file")) {
        case files::ReadResult::Missing: return std::nullopt;
        // Unreadable counts as not a preference text: it is set aside, never overwritten.
        case files::ReadResult::Failed: return std::string();
        case files::ReadResult::Read: break;
    }
    return text;
}

bool FilePreferenceStorage::Write(const std::string& text) {
    if (file_.empty()) {
        Log::Error("Could not write the preference file: there is no home folder");
        return false;
    }
    return ReplaceFile(file_, text, "the preference file");
}

bool FilePreferenceStorage::WriteBackup(const std::string& text, const std::string& suffix) {
    // The suffix "version-2" gives preferences.json.version-2.
    const std::filesystem::path backup = file_.string() + "." + suffix;
    if (!ReplaceFile(backup, text, "the preference backup")) return false;
    Log::Warning("The preference file of a newer version is kept as " + backup.string());
    return true;
}

void FilePreferenceStorage::SetAside() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside;
    // Finds a free name, since rename would replace an existing file. A second file set aside
    // within the same second gets "-1" after the stamp, a third "-2".
    for (int i = 0;; ++i) {
        std::string name = file_.string() + ".corrupt-" + text::IntToText(stamp);
        if (i > 0) {
            name += '-';
            name += text::IntToText(i);
        }
        aside = name;
        std::error_code ec;
        // A failed check counts as "does not exist", so an error ends the search rather than
        // prolonging it.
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

struct PreferenceStore::Parsed {
    std::vector<Item> items;
    // Kept in 64 bits so that a version beyond the int range still reads as a newer one.
    int64_t version = 0;
};

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {}

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a load that fails is not tried again on every access.
    loaded_ = true;
    items_.clear();
    added_.clear();
    gaps_ = 0;
    dirty_ = false;
    newerText_.reset();
    // Without storage the store works in memory only, and Flush returns false once there are
    // changes.
    if (!storage_) return;
    // A kill now leaves the stored file as it is.
    PromptExitScope promptExit;
    std::optional<std::string> text = storage_->Read();
    if (!text) return;
    if (auto parsed = ParseText(*text, storage_->Name(), true)) {
        items_ = std::move(parsed->items);
        if (parsed->version > kFormatVersion) {
            // The number only names the backup, so a huge version is capped rather than refused.
            newerVersion_ = static_cast<int>(std::min<int64_t>(parsed->version, INT32_MAX));
            // The original text is held whole because entries this version could not read are
            // absent from items_ and would be lost at the next write.
            newerText_ = std::move(*text);
        }
        return;
    }
    Log::Error("The stored preferences are not readable; starting with none");
    storage_->SetAside();
}

std::optional<PreferenceStore::Entries> PreferenceStore::Parse(std::string_view text) {
    auto parsed = ParseText(text, "preferences", false);
    if (!parsed) return std::nullopt;
    Entries entries;
    // The items arrive in key order, so the hint at the end spares a tree search for each one.
    for (Item& item : parsed->items) entries.emplace_hint(entries.end(), std::move(item.key), std::move(item.value));
    return entries;
}

// Faults in the outer structure refuse the whole text, while a fault in one entry costs only that
// entry. With `report` false, Parse gets the same result for its callers.
std::optional<PreferenceStore::Parsed> PreferenceStore::ParseText(std::string_view text, const std::string& name,
                                                                   bool report) {
    FileReport problems(name, report);
    detail::JsonSyntaxError syntax;
    Json j = detail::ParseJson(text, &syntax);
    if (j.is_discarded()) {
        problems.Error("not JSON: " + syntax.Describe());
        return std::nullopt;
    }
    if (!j.is_object()) return std::nullopt;
    auto version = j.find("version");
    auto entries = j.find("entries");
    Parsed out;
    // A missing, fractional or non-positive version means the text is no preference text: 1
    // passes, 0 does not.
    if (version == j.end() || !detail::ReadWholeNumber(*version, out.version) || out.version < 1) return std::nullopt;
    if (entries == j.end() || !entries->is_object()) return std::nullopt;
    if (out.version > kFormatVersion)
        problems.Warning("written by a newer version (format " + text::IntToText(out.version) +
                         "); reading what this version knows");
    // JSON objects keep one member per key, in the file's order: sorted in files this store wrote.
    out.items.reserve(entries->size());
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const Json& e = it.value();
        const auto drop = [&](const std::string& why) {
            problems.Warning("the entry \"" + it.key() + "\" " + why + "; it is dropped");
        };
        // A good entry has exactly one member, which names the type and holds the value, as in
        // {"int": 3}.
        if (!e.is_object() || e.size() != 1) {
            drop("is not {\"int\"|\"float\"|\"string\": value}");
            continue;
        }
        const auto item = e.begin();
        if (item.key() == "int") {
            int64_t v = 0;
            // Read as 64 bits first, so that 3000000000 is recognised as too large instead of
            // being cut to 32 bits.
            if (!detail::ReadWholeNumber(*item, v) || v < INT32_MIN || v > INT32_MAX) {
                drop("holds no 32-bit integer");
                continue;
            }
            out.items.push_back({it.key(), Entry(static_cast<int32_t>(v))});
        } else if (item.key() == "float") {
            float f = 0;
            // null is turned away before ReadFloat is asked, so it never counts as a number here.
            if (item->is_null() || !detail::ReadFloat(*item, f)) {
                drop("holds no number");
                continue;
            }
            out.items.push_back({it.key(), Entry(f)});
        } else if (item.key() == "string") {
            if (!item->is_string()) {
                drop("holds no text");
                continue;
            }
            out.items.push_back({it.key(), Entry(item->get<std::string>())});
        } else {
            drop("is of an unknown kind \"" + item.key() + "\"");
        }
    }
    const auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    // FindItem's binary search and Settle's merge both need this order. The check is one pass, and
    // the sort runs only for text whose keys are out of order.
    if (!std::is_sorted(out.items.begin(), out.items.end(), byKey))
        std::sort(out.items.begin(), out.items.end(), byKey);
    return out;
}

// Written straight as text, laid out as nlohmann's dump with one tab per level: a tree of a
// hundred thousand entries would cost more than the text itself.
std::string PreferenceStore::Serialize() {
    EnsureLoaded();
    // Afterwards items_ holds every live entry in key order with no gaps, so the loop below needs
    // no check of `present`.
    Settle();
    std::string out;
    out.reserve(serializedSize_);
    out += "{\n\t\"version\": ";
    out += text::IntToText(kFormatVersion);
    out += ",\n\t\"entries\": {";
    bool first = true;
    for (const Item& item : items_) {
        out += first ? "\n\t\t" : ",\n\t\t";
        first = false;
        // Set lets only valid UTF-8 in.
        detail::AppendJsonString(out, item.key);
        out += ": {\n\t\t\t";
        if (const auto* i = std::get_if<int32_t>(&item.value)) {
            out += "\"int\": ";
            out += text::IntToText(*i);
        } else if (const auto* f = std::get_if<float>(&item.value)) {
            out += "\"float\": ";
            detail::AppendJsonFloat(out, *f);
        } else {
            out += "\"string\": ";
            detail::AppendJsonString(out, std::get<std::string>(item.value));
        }
        out += "\n\t\t}";
    }
    // With no entries the braces close on the same line as "entries": {}.
    out += first ? "}\n}" : "\n\t}\n}";
    // Leaves an eighth for growth: after 8000 bytes the next call reserves 9000.
    serializedSize_ = out.size() + out.size() / 8;
    return out;
}

bool PreferenceStore::CheckText(std::string_view what, std::string_view value) const {
    if (text::IsValidUtf8(value)) return true;
    std::string shown;
    // The excerpt stops growing once it reaches 60 bytes, so a very long value cannot flood the
    // log.
    for (size_t pos = 0; pos < value.size() && shown.size() < 60;) text::AppendUtf8(shown, text::DecodeUtf8(value, pos));
    Log::Error("A preference " + std::string(what) + " must be valid UTF-8; \"" + shown + "\" is refused");
    return false;
}

// The pointer holds only until items_ grows or Settle rebuilds it.
PreferenceStore::Item* PreferenceStore::FindItem(std::string_view key) {
    const auto before = [](const Item& item, std::string_view k) { return std::string_view(item.key) < k; };
    const auto it = std::lower_bound(items_.begin(), items_.end(), key, before);
    return it != items_.end() && it->key == key ? &*it : nullptr;
}

PreferenceStore::Entry* PreferenceStore::Find(std::string_view key) {
    EnsureLoaded();
    // A key is in the run or in added_, never in both, so a gap already proves that it is absent.
    if (Item* item = FindItem(key)) return item->present ? &item->value : nullptr;
    const auto it = added_.find(key);
    return it == added_.end() ? nullptr : &it->second;
}

// Merges two sorted sequences in one pass. With a, c (a gap) and e in the run and b and f added,
// the result is a, b, e, f. The contents stay the same, so dirty_ is left alone.
void PreferenceStore::Settle() {
    if (added_.empty() && gaps_ == 0) return;
    std::vector<Item> merged;
    // Ten items with two gaps and three added keys need room for eleven.
    merged.reserve(items_.size() - gaps_ + added_.size());
    const auto takeFirstAdded = [&] {
        // Keys inside a map are const; taking the node out lets the key be moved instead of
        // copied.
        auto node = added_.extract(added_.begin());
        merged.push_back({std::move(node.key()), std::move(node.mapped())});
    };
    for (Item& item : items_) {
        if (!item.present) continue;
        while (!added_.empty() && added_.begin()->first < item.key) takeFirstAdded();
        merged.push_back(std::move(item));
    }
    while (!added_.empty()) takeFirstAdded();
    items_ = std::move(merged);
    gaps_ = 0;
}

std::string PreferenceStore::Get(std::string_view key, std::string_view defaultValue) {
    if (const Entry* e = Find(key))
        if (const auto* s = std::get_if<std::string>(e)) return *s;
    return std::string(defaultValue);
}

int32_t PreferenceStore::Get(std::string_view key, int32_t defaultValue) {
    if (const Entry* e = Find(key))
        if (const auto* v = std::get_if<int32_t>(e)) return *v;
    return defaultValue;
}

float PreferenceStore::Get(std::string_view key, float defaultValue) {
    if (const Entry* e = Find(key))
        if (const auto* v = std::get_if<float>(e)) return *v;
    return defaultValue;
}

template <class T>
void PreferenceStore::SetEntry(std::string_view key, T value) {
    // Both checks come before any change, so a refused call leaves the store as it was.
    if (!CheckText("key", key)) return;
    if constexpr (std::is_same_v<T, std::string>)
        if (!CheckText("value", value)) return;
    EnsureLoaded();
    Entry next(std::move(value));
    if (Item* item = FindItem(key)) {
        // Variants compare their type first, so replacing the int 1 with the float 1 is a change.
        // Setting an equal value leaves dirty_ alone and saves a write.
        if (item->present && item->value == next) return;
        // A deleted key takes its old slot back, so gaps_ must drop by one to match the items not
        // present.
        if (!item->present) --gaps_;
        item->value = std::move(next);
        item->present = true;
    } else if (auto it = added_.find(key); it != added_.end()) {
        if (it->second == next) return;
        it->second = std::move(next);
    } else if (items_.empty() || std::string_view(items_.back().key) < key) {
        // Appending keeps the run sorted at little cost. If it ends at "m", the key "z" goes here
        // while "c" goes to added_. The last item may be a gap; its key still counts for the
        // order.
        items_.push_back({std::string(key), std::move(next)});
    } else {
        // Inserting into the middle of the run would shift every later item, so the key waits for
        // Settle.
        added_.emplace(std::string(key), std::move(next));
    }
    dirty_ = true;
}

void PreferenceStore::Set(std::string_view key, std::string_view value) { SetEntry(key, std::string(value)); }
void PreferenceStore::Set(std::string_view key, int32_t value) { SetEntry(key, value); }
void PreferenceStore::Set(std::string_view key, float value) { SetEntry(key, value); }

bool PreferenceStore::Has(std::string_view key) { return Find(key) != nullptr; }

void PreferenceStore::Delete(std::string_view key) {
    EnsureLoaded();
    if (Item* item = FindItem(key)) {
        if (!item->present) return;
        item->present = false;
        // The key must stay for the binary search, but the value is dropped at once to release a
        // long string.
        item->value = Entry();
        ++gaps_;
    } else if (auto it = added_.find(key); it != added_.end()) {
        added_.erase(it);
    } else {
        // Deleting an unknown key changes nothing and must not cause a write.
        return;
    }
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    // When every item is a gap and nothing was added, the store is already empty.
    if (items_.size() == gaps_ && added_.empty()) return;
    items_.clear();
    added_.clear();
    gaps_ = 0;
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    EnsureLoaded();
    if (!dirty_) return true;
    if (!storage_) return false;
    // A kill now leaves the stored file as it was (or as written, once renamed).
    PromptExitScope promptExit;
    if (newerText_) {
        // The backup must succeed before the newer file is replaced. On failure newerText_ stays,
        // and the next Flush starts with the backup again.
        if (!storage_->WriteBackup(*newerText_, "version-" + text::IntToText(newerVersion_))) return false;
        // Cleared before the write, so if that fails a retry does not repeat the backup.
        newerText_.reset();
    }
    if (!storage_->Write(Serialize())) return false;
    // Reached only after a successful write, so a failed one leaves the changes pending.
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
    // Creating the store reads nothing; the file is first touched when a key is used.
    if (!s) s = std::make_unique<PreferenceStore>(
                std::make_unique<FilePreferenceStorage>(FilePreferenceStorage::DefaultPath()));
    return *s;
}

void Preferences::UseStorage(std::unique_ptr<PreferenceStorage> storage) {
    // The old store is destroyed without a flush, so its unwritten changes are gone and references
    // from Store() no longer hold.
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
