#pragma once
// Loading scenes by name from the build list, the active scene and the scene events.
//
// The build list maps scene names to scene files in the asset store, in order; its first
// entry starts the game. Only names in the list load: any other name is refused with an
// error line and never becomes a file path.
//
// Single load, in order: every loaded scene but the persistent one unloads (its objects are
// destroyed with their hooks; SceneUnloaded fires), the new scene's objects are built and
// their creation hooks run (key, then file order), ActiveSceneChanged(from, to) fires, then
// SceneLoaded(scene, Single). An additive load adds the scene and leaves the active scene
// alone unless none was active.
//
// Load() works at once between frames and at the scene-load phase of the frame otherwise.
// LoadAsync() returns an operation whose progress rises to 0.9 over the reading frames (the
// scene-load phase of each frame; one frame unless SetReadingFrames says otherwise); a later
// scene-load phase activates the scene, and the operation is then done with progress 1. A
// later single load drops earlier pending operations (their handles become absent).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Startup.h"

namespace engine {

enum class LoadMode { Single, Additive };

class SceneLoadOp final : public Object {
public:
    float Progress() const noexcept { return progress_; }
    bool IsDone() const noexcept { return done_; }
    const std::string& SceneName() const noexcept { return scene_; }
    LoadMode Mode() const noexcept { return mode_; }
    // The loaded scene once done.
    Scene LoadedScene() const noexcept { return loaded_; }

private:
    friend class SceneManager;
    std::string scene_;
    LoadMode mode_ = LoadMode::Single;
    float progress_ = 0;
    int framesRead_ = 0;
    bool done_ = false;
    Scene loaded_;
};

struct BuildListEntry {
    std::string name;
    std::string path;  // the scene file's asset path
};

// How the scene manager reads scene files; the asset store installs one when it registers
// its types. `Parse` reads and parses the file at an asset path (null, with its own error
// line, when the file is missing or malformed); `Build` makes the parsed file's objects in a
// loaded scene. Parsed files are kept until the next reset.
struct SceneFileLoader {
    std::function<std::shared_ptr<const void>(const std::string& path)> parse;
    std::function<void(const void* parsed, Scene scene)> build;
};

class SceneManager {
public:
    // The build list. LoadBuildList reads {"scenes":[{"name":..., "path":...}, ...]}; false
    // (with an error line, the list unchanged) when the text is not such a list.
    static void SetBuildList(std::vector<BuildListEntry> entries);
    static bool LoadBuildList(std::string_view json, std::string_view fileName = "build list");
    static const std::vector<BuildListEntry>& BuildList();
    static bool CanLoad(std::string_view name);
    // -1 when the name is not in the list.
    static int BuildIndexOf(std::string_view name);

    // Starts the game: the first build-list scene (or `overrideScene`, when it is in the
    // list) is registered, loaded and active with no objects; the before-first-scene hooks
    // run; its objects are built; SceneLoaded fires; the after-first-scene hooks run.
    // False when there is nothing to start.
    // The hooks of each phase run in `order` (tests try both).
    static bool Start(std::optional<std::string> overrideScene = std::nullopt,
                      StartupOrder order = StartupOrder::Registration);

    // False (with an error line) when the name is not in the build list.
    static bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
    // Absent (with an error line) when the name is not in the build list.
    static Ref<SceneLoadOp> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);

    static Scene ActiveScene() noexcept;
    // False when the scene is not loaded (or is the persistent scene).
    static bool SetActiveScene(Scene scene);
    // The loaded scenes in load order, without the persistent scene.
    static size_t LoadedCount() noexcept;
    static Scene LoadedAt(size_t index);
    static Scene FindLoaded(const std::string& name) noexcept;

    static Signal<Scene, LoadMode>& SceneLoaded();
    static Signal<Scene, Scene>& ActiveSceneChanged();
    static Signal<Scene>& SceneUnloaded();

    // Reading frames of an asynchronous load (at least 1).
    static void SetReadingFrames(int frames);

    // Replaces the scene-file reader (kept across resets).
    static void SetSceneFileLoader(SceneFileLoader loader);

private:
    static Scene LoadNow(const BuildListEntry& entry, int buildIndex, LoadMode mode);
    static void DropPendingOps();
    static void Step();
    static void RunDirect();
};

}  // namespace engine
