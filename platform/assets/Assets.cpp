/*
 * Keeps a process-wide store of assets, with an index of paths in front of it. A request is
 * resolved from a full path or an extensionless alias to an index key; the asset then comes from
 * the cache, or is read and built according to its extension and cached. Paths that fail are
 * remembered so they are not tried again. Two counters tell caches elsewhere when to look again.
 * Reset empties the store but leaves registered loaders in place.
 */
#include "platform/assets/Assets.h"
#include "platform/assets/LoadedText.h"

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/assets/SceneFile.h"
#include "platform/core/FileReport.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/reflect/JsonCodec.h"
#include "platform/scene/SceneManager.h"

namespace engine {

void AssetAccess::Enable(DataAsset& a) { a.OnEnabled(); }

// The flag is set before the hook, so a second call, even from inside the hook, does nothing. The
// handle is released after the hook whether or not it threw.
void AssetAccess::Destroy(DataAsset& a) {
    if (a.destroyed_) return;
    a.destroyed_ = true;
    try {
        a.OnDestroyed();
    } catch (const std::exception& e) {
        Log::Exception(e, &a);
    }
    a.ReleaseHandle();
}

namespace {

using detail::Json;

// When memory is set it wins over the file, even if it holds an empty string.
struct Source {
    std::filesystem::path file;          // on disk, or empty
    std::optional<std::string> memory;   // in-memory contents
};

// files, loaded and failed share the full path as key, and each alias leads to such a key. Ordered
// maps give LoadAll its sorted result. pathOf is keyed by plain addresses and owns nothing.
struct Store {
    std::map<std::string, Source, std::less<>> files;         // by full relative path
    std::map<std::string, std::string, std::less<>> aliases;  // path without extension -> full path
    std::map<std::string, std::unique_ptr<Object>, std::less<>> loaded;
    std::set<std::string, std::less<>> failed;
    std::vector<std::unique_ptr<Object>> memoryAssets;
    std::unordered_map<const Object*, std::string> pathOf;
    std::map<std::string, Assets::Loader, std::less<>> loaders;
    uint64_t epoch = 1;
    uint64_t pathEpoch = 1;
    int resetToken = 0;
};

// Type registration runs inside the initializer of a local static, so it must not call back into
// S() while it runs. The scene callbacks it installs do reach the store, but not until a scene is
// loaded.
Store& S() {
    static Store store;
    static const bool registered = (RegisterAssetTypes(), true);
    (void)registered;
    if (store.resetToken == 0) store.resetToken = ResetHooks::Add([] { Assets::Reset(); });
    return store;
}

// Includes the dot. A dot before the last slash belongs to a folder, so "a.b/c" has no extension,
// while "a/b.tar.gz" gives ".gz".
std::string Extension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

std::string WithoutExtension(std::string_view path) {
    const std::string ext = Extension(path);
    return std::string(path.substr(0, path.size() - ext.size()));
}

std::string Stem(std::string_view path) {
    std::string p = WithoutExtension(path);
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// An exact path wins over an alias. The pointer leads into the store's maps and lasts until that
// entry is erased.
const std::string* Resolve(std::string_view path) {
    Store& s = S();
    if (auto it = s.files.find(path); it != s.files.end()) return &it->first;
    if (auto it = s.aliases.find(path); it != s.aliases.end()) return &it->second;
    return nullptr;
}

void Index(std::string path, Source source) {
    Store& s = S();
    const std::string alias = WithoutExtension(path);
    auto [it, inserted] = s.files.insert_or_assign(path, std::move(source));
    (void)inserted;
    // The first file indexed keeps the short path: after "a/Click.ogg", adding "a/Click.wav"
    // leaves "a/Click" on the .ogg. A file whose full path is the short one gets no competing
    // alias.
    if (alias != path && !s.files.count(alias)) s.aliases.emplace(alias, it->first);
    ++s.epoch;
    ++s.pathEpoch;
}

// Absent (with an error line giving the reason) when the file cannot be read.
std::optional<std::string> ReadSource(const Source& src) {
    if (src.memory) return src.memory;
    std::string text;
    const files::ReadResult read = files::ReadWhole(src.file, text, "the data file");
    // Indexed, so it was there: gone since.
    if (read == files::ReadResult::Missing)
        Log::Error("Could not read the data file " + src.file.string() + ": " + files::ErrorText(ENOENT));
    if (read != files::ReadResult::Read) return std::nullopt;
    return text;
}

// Hands ownership to the store and returns a plain pointer. An asset already held under this path
// is destroyed by the assignment.
Object* Remember(const std::string& path, std::unique_ptr<Object> asset) {
    Store& s = S();
    Object* raw = asset.get();
    s.pathOf[raw] = path;
    if (auto* d = dynamic_cast<DataAsset*>(raw)) AssetAccess::SetPath(*d, path);
    s.loaded[path] = std::move(asset);
    ++s.epoch;
    return raw;
}

// Data assets: {"type": "...", "name": "...", "fields": {...}}.
Object* LoadDataAsset(const std::string& path, const std::string& text) {
    // Marking the path as failed makes later loads return null without reading the file or logging
    // again, until Add puts an asset there or Reset runs.
    auto fail = [&](const std::string& why) -> Object* {
        Log::Error(path + ": " + why);
        S().failed.insert(path);
        return nullptr;
    };
    detail::JsonSyntaxError syntax;
    Json j = detail::ParseJson(text, &syntax);
    if (j.is_discarded()) return fail("not JSON: " + syntax.Describe());
    detail::ReportLoadedTexts(j);
    if (!j.is_object()) return fail("not a data asset (expected a JSON object)");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) return fail("no \"type\"");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return fail("unknown type \"" + typeName + "\"");
    if (!TypeOf<DataAsset>().IsAssignableFrom(*type) || !type->CanCreate())
        return fail("\"" + typeName + "\" is not a data asset type that can be made");
    Object* obj = type->CreateObject();
    // Owned at once, so an exception before the asset is registered still frees it.
    std::unique_ptr<Object> owned(obj);
    std::string name = Stem(path);
    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            Log::Error(path + ": the name must be a string");
    }
    obj->SetName(name);
    // Registered before its fields are read, so that assets may refer to each other.
    Remember(path, std::move(owned));
    // From here on problems are logged but do not undo the load; the asset stays registered with
    // whatever could be read.
    if (auto f = j.find("fields"); f != j.end()) {
        if (!f->is_object()) {
            Log::Error(path + ": \"fields\" must be a JSON object");
        } else {
            class AssetRefs final : public detail::RefCodec {
            public:
                explicit AssetRefs(FileReport& problems) : problems_(problems) {}
                Json WriteRef(const TypeInfo&, const void*) override { return nullptr; }
                void ReadRef(const Json& v, const TypeInfo& refType, void* ref, const std::string& where) override {
                    // An explicit null clears the reference, whereas a malformed or unresolved one
                    // is reported and the field keeps the value it had.
                    if (v.is_null()) {
                        refType.Ref().set(ref, nullptr);
                        return;
                    }
                    auto a = v.is_object() && v.size() == 1 ? v.find("$asset") : v.end();
                    if (a == v.end() || !a->is_string()) {
                        problems_.Error(where + ": a data asset refers only to assets ({\"$asset\": path})");
                        return;
                    }
                    // This recurses. If A refers to B, B is loaded in full, its enable hook
                    // included, before A's next field is read. If B refers back to A, it gets the
                    // A already registered, whose fields are not all filled in yet.
                    Ref<Object> target = Assets::Load(a->get<std::string>(), *refType.Element());
                    if (!target) {
                        problems_.Error(where + ": no " + refType.Element()->FullName() + " asset at \"" +
                                        a->get<std::string>() + "\"");
                        return;
                    }
                    refType.Ref().set(ref, target.TryGet());
                }

            private:
                FileReport& problems_;
            };
            FileReport problems(path);
            AssetRefs refs(problems);
            detail::JsonReadContext ctx;
            ctx.report = [&problems](const std::string& problem) { problems.Error(problem); };
            ctx.refs = &refs;
            ctx.reportUnknownFields = true;
            ctx.clampRanges = true;
            detail::ReadFields(*f, *type, type->FromObject(obj), ctx, name);
        }
    }
    // Enabled last, so that the hook sees the fields. A hook that throws is logged and the asset
    // is kept.
    if (auto* d = dynamic_cast<DataAsset*>(obj)) {
        try {
            AssetAccess::Enable(*d);
        } catch (const std::exception& e) {
            Log::Exception(e, d);
        }
    }
    return obj;
}

// Expects a full path, not an alias. The cache is asked before the index, so a loaded asset is
// returned even after its file has left the index.
Object* LoadCanonical(const std::string& path) {
    Store& s = S();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second.get();
    if (s.failed.count(path)) return nullptr;
    auto src = s.files.find(path);
    if (src == s.files.end()) return nullptr;
    const std::string ext = Extension(path);
    const bool known = ext == ".asset" || ext == ".template" || s.loaders.count(ext);
    // An unknown kind is not marked as failed, so the file becomes loadable once a loader for its
    // extension is registered.
    if (!known) return nullptr;
    std::optional<std::string> text = ReadSource(src->second);
    if (!text) {
        s.failed.insert(path);
        return nullptr;
    }
    if (ext == ".asset") return LoadDataAsset(path, *text);
    if (ext == ".template") {
        auto data = SceneFile::Parse(*text, path);
        if (!data) {
            s.failed.insert(path);
            return nullptr;
        }
        auto t = std::make_unique<Template>(std::move(data));
        t->SetName(Stem(path));
        return Remember(path, std::move(t));
    }
    std::unique_ptr<Object> made;
    try {
        // The check above proved that the entry exists, so the brackets add none. A loader
        // registered for ".asset" or ".template" is not reached, as those kinds have returned by
        // now.
        made = s.loaders[ext](path, *text);
    } catch (const std::exception& e) {
        Log::Error(path + ": " + e.what());
    }
    if (!made) {
        s.failed.insert(path);
        return nullptr;
    }
    if (made->Name().empty()) made->SetName(Stem(path));
    return Remember(path, std::move(made));
}

bool IsOfType(const Object& o, const TypeInfo& type) {
    const TypeInfo* actual = TypeOfInstance(o);
    return actual && type.IsAssignableFrom(*actual);
}

}  // namespace

// A type mismatch empties only this answer; the asset itself stays loaded for later requests.
Ref<Object> Assets::Load(std::string_view path, const TypeInfo& type) {
    const std::string* canonical = Resolve(path);
    if (!canonical) return {};
    const std::string key = *canonical;  // loading may add entries
    Object* o = LoadCanonical(key);
    if (!o || !IsOfType(*o, type)) return {};
    return Ref<Object>(o);
}

std::vector<Ref<Object>> Assets::LoadAll(const TypeInfo& type, std::string_view folder) {
    std::string prefix(folder);
    // The closing slash keeps "My/Sound" from matching "My/SoundFx/a.wav".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Paths are copied out before anything loads, because hooks and loaders may change the index
    // during the walk.
    std::vector<std::string> paths;
    for (const auto& [path, src] : S().files)
        if (path.compare(0, prefix.size(), prefix) == 0) paths.push_back(path);
    std::vector<Ref<Object>> out;
    // A type is known only once its asset exists, so this loads every loadable file under the
    // folder, wanted or not.
    for (const std::string& p : paths)
        if (Object* o = LoadCanonical(p); o && IsOfType(*o, type)) out.emplace_back(o);
    return out;
}

// The short type name is tried as a path, so it matches a file at the top of the index. Failing
// that, the whole index is loaded and the first match in path order is taken.
Ref<Object> Assets::LoadByTypeName(const TypeInfo& type) {
    if (Ref<Object> named = Load(type.Name(), type)) return named;
    std::vector<Ref<Object>> all = LoadAll(type);
    if (!all.empty()) return all.front();
    Log::Error("No asset of type " + type.FullName() + " was found");
    return {};
}

Ref<DataAsset> Assets::CreateDataAsset(const TypeInfo& type, std::string name) {
    if (!TypeOf<DataAsset>().IsAssignableFrom(type) || !type.CanCreate())
        throw ArgumentError("Not a data asset type that can be made: " + type.FullName(), "type");
    Object* obj = type.CreateObject();
    auto* asset = dynamic_cast<DataAsset*>(obj);
    obj->SetName(std::move(name));
    Store& s = S();
    // Held until Reset. Having no path, the asset cannot be found by Load or LoadAll.
    s.memoryAssets.emplace_back(obj);
    ++s.epoch;
    try {
        AssetAccess::Enable(*asset);
    } catch (const std::exception& e) {
        Log::Exception(e, asset);
    }
    return Ref<DataAsset>(asset);
}

std::string Assets::PathOf(const Object& asset) {
    auto& m = S().pathOf;
    auto it = m.find(&asset);
    return it == m.end() ? std::string() : it->second;
}

uint64_t Assets::Epoch() noexcept { return S().epoch; }

uint64_t Assets::PathEpoch() noexcept { return S().pathEpoch; }

void Assets::SetDataFolder(const std::filesystem::path& folder) {
    Store& s = S();
    // Entries from disk go and in-memory ones stay. Aliases are rebuilt from those that stay,
    // which therefore keep their short paths ahead of the new folder's files. A new file with the
    // same full path does replace an in-memory entry.
    for (auto it = s.files.begin(); it != s.files.end();) it = it->second.memory ? std::next(it) : s.files.erase(it);
    s.aliases.clear();
    for (const auto& [path, src] : s.files) {
        const std::string alias = WithoutExtension(path);
        if (alias != path) s.aliases.emplace(alias, path);
    }
    std::error_code ec;
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing. Files found before the error are still indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        found.emplace_back(std::filesystem::relative(it->path(), folder, ec).generic_string(), it->path());
    }
    if (ec) Log::Error("Could not read the data folder " + folder.string() + ": " + ec.message());
    for (auto& [rel, file] : found) Index(rel, Source{file, std::nullopt});
    ++s.epoch;
    ++s.pathEpoch;
}

void Assets::AddFile(std::string path, std::string contents) { Index(std::move(path), Source{{}, std::move(contents)}); }

Ref<Object> Assets::Add(std::string path, std::unique_ptr<Object> asset) {
    if (!asset) return {};
    // The empty in-memory source is a placeholder: it lets Resolve and LoadAll find the path and
    // survives SetDataFolder. Load takes the asset from the cache and never parses it, though
    // ReadFile returns the empty text.
    Index(path, Source{{}, std::string()});
    S().failed.erase(path);
    return Ref<Object>(Remember(path, std::move(asset)));
}

std::optional<std::string> Assets::ReadFile(std::string_view path) {
    const std::string* canonical = Resolve(path);
    if (!canonical) return std::nullopt;
    // The lookup cannot miss, since Resolve returns a key of files or an alias that leads to one.
    return ReadSource(S().files.find(*canonical)->second);
}

void RegisterAssetTypes() {
    RegisterSceneTypes();
    TypeOf<DataAsset>();
    TypeOf<Template>();
    static const bool loaderInstalled = [] {
        // The scene manager carries the parsed data as an untyped pointer. The cast in the second
        // callback is right only while the first one returns SceneFileData.
        SceneManager::SetSceneFileLoader(SceneFileLoader{
            [](const std::string& path) -> std::shared_ptr<const void> {
                if (std::optional<std::string> text = Assets::ReadFile(path)) return SceneFile::Parse(*text, path);
                Log::Error("The scene file " + path + " is not in the asset store; the scene loads empty");
                return nullptr;
            },
            [](const void* parsed, Scene scene) {
                SceneFile::Build(*static_cast<const SceneFileData*>(parsed), scene);
            }});
        return true;
    }();
    (void)loaderInstalled;
}

namespace {
void (*g_textObserver)(std::string_view) = nullptr;
}  // namespace

void Assets::SetLoadedTextObserver(void (*observer)(std::string_view)) noexcept { g_textObserver = observer; }

// Walks the tree depth first and passes on string values, not object keys: {"name": "Door",
// "tags": ["a", "b"]} reports Door, a and b.
void detail::ReportLoadedTexts(const Json& j) {
    if (!g_textObserver) return;
    if (j.is_string()) {
        g_textObserver(j.get_ref<const std::string&>());
    } else if (j.is_array() || j.is_object()) {
        for (const Json& e : j) ReportLoadedTexts(e);
    }
}

// Replaces an earlier loader for the same extension.
void Assets::RegisterLoader(std::string extension, Loader loader) { S().loaders[std::move(extension)] = std::move(loader); }

void Assets::Reset() {
    Store& s = S();
    // Ownership moves out and the maps are emptied before any hook runs, so a hook that calls the
    // store finds it empty and cannot disturb these loops. All hooks finish before the first asset
    // is freed.
    std::vector<std::unique_ptr<Object>> doomed;
    for (auto& [path, o] : s.loaded) doomed.push_back(std::move(o));
    for (auto& o : s.memoryAssets) doomed.push_back(std::move(o));
    s.loaded.clear();
    s.memoryAssets.clear();
    s.failed.clear();
    s.files.clear();
    s.aliases.clear();
    s.pathOf.clear();
    for (auto& o : doomed)
        if (auto* d = dynamic_cast<DataAsset*>(o.get())) AssetAccess::Destroy(*d);
    doomed.clear();
    // The counters go on rising and never restart, so a cache holding an older value sees the
    // change.
    ++s.epoch;
    ++s.pathEpoch;
}

}  // namespace engine
