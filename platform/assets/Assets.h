#pragma once
// The asset store: assets by path and type, loaded on first use from an index of the data
// folder (or from in-memory files in tests), and kept for the program.
//
// Paths are keys of the index: the file's path relative to the data folder with '/'
// separators, with or without its extension ("Assets/Resources/Sound Settings.asset",
// "My/Textrues/12"). Paths never leave the index: a path that is not a key loads nothing.
//
// Kinds by extension: ".asset" data assets (see docs/data-files.md), ".template" object
// templates, ".scene" scenes (read by the scene manager). Other modules register loaders for
// their own kinds (platform/audio: ".wav" and ".ogg" clips, ".mixer" mixers).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"

namespace engine {

class Assets {
public:
    // The asset at `path` when it is (or derives from) `type`; absent when there is no such
    // asset or it is of another type. A file that does not load gives an error line.
    static Ref<Object> Load(std::string_view path, const TypeInfo& type);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return RefCast<T>(Load(path, TypeOf<T>()));
    }

    // Every asset of `type` under `folder` ("" for all), sorted by path; the same order on
    // every call within a run. Assets made in memory are not included.
    static std::vector<Ref<Object>> LoadAll(const TypeInfo& type, std::string_view folder = "");
    template <class T>
    static std::vector<Ref<T>> LoadAll(std::string_view folder = "") {
        std::vector<Ref<T>> out;
        for (const Ref<Object>& r : LoadAll(TypeOf<T>(), folder)) out.push_back(RefCast<T>(r));
        return out;
    }

    // The asset stored under T's short type name, else the first asset of type T, else
    // absent with an error line.
    static Ref<Object> LoadByTypeName(const TypeInfo& type);
    template <class T>
    static Ref<T> LoadByTypeName() {
        return RefCast<T>(LoadByTypeName(TypeOf<T>()));
    }

    // A new data asset in memory, named `name`; its enable hook has run when this returns.
    static Ref<DataAsset> CreateDataAsset(const TypeInfo& type, std::string name = "");
    template <class T>
    static Ref<T> CreateDataAsset(std::string name = "") {
        return RefCast<T>(CreateDataAsset(TypeOf<T>(), std::move(name)));
    }

    // The path a stored asset was loaded from; empty for other objects.
    static std::string PathOf(const Object& asset);
    // Rises whenever assets are added, loaded or dropped, so that caches can notice.
    static uint64_t Epoch() noexcept;
    // Rises whenever what a path loads may have changed: files were indexed, or stored assets
    // were dropped or replaced. Loading does not raise it.
    static uint64_t PathEpoch() noexcept;

    // Indexes the files under `folder` (replacing the previous index; loaded assets stay).
    static void SetDataFolder(const std::filesystem::path& folder);
    // Adds an in-memory file to the index (tests, tools).
    static void AddFile(std::string path, std::string contents);
    // Adds a ready-made asset under `path`; the store owns it.
    static Ref<Object> Add(std::string path, std::unique_ptr<Object> asset);
    // The raw contents of an indexed file, or nullopt.
    static std::optional<std::string> ReadFile(std::string_view path);

    // One observer of every string read from a scene, template or data file (the fonts
    // register their code points); null removes it.
    static void SetLoadedTextObserver(void (*observer)(std::string_view text)) noexcept;

    // Makes an asset from a file's contents; null when it cannot (the loader logs why).
    using Loader = std::function<std::unique_ptr<Object>(const std::string& path, const std::string& contents)>;
    // `extension` with its dot, e.g. ".clip".
    static void RegisterLoader(std::string extension, Loader loader);

    // Destroys every asset (running data assets' destruction hooks) and empties the index.
    static void Reset();
};

// Registers the store's own types (Engine.DataAsset, Engine.Template) and the object model's,
// and installs the scene manager's scene-file reader; the store does it before it reads any
// data.
void RegisterAssetTypes();

}  // namespace engine
