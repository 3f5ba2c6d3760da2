/*
 * Keeps the build list, turns load requests into scenes and raises the scene signals. Load queues
 * a request that RunDirect carries out, at once when outside a frame and otherwise in the
 * scene-load phase, while LoadAsync queues an op that Step advances over several of those phases.
 * Both end in LoadNow, which unloads, creates and builds. The loading flag is held meanwhile, so
 * requests made by hooks are queued rather than nested. Start is a separate path for the first
 * scene, with the startup hooks run around it.
 */
#include "platform/scene/SceneManager.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/reflect/JsonCodec.h"
#include "platform/scene/FrameLoop.h"

namespace engine {

namespace {

// The entry is a position in the build list, so RunDirect checks it against the list's size at the
// time it runs.
struct Request {
    size_t entry;
    LoadMode mode;
};

struct State {
    std::vector<BuildListEntry> list;
    // Finished ops stay here until a reset, so a Ref to one can still be read after its load.
    std::vector<std::unique_ptr<SceneLoadOp>> ops;
    std::vector<Request> direct;  // loads waiting for the scene-load phase
    std::map<std::string, std::shared_ptr<const void>, std::less<>> parsed;
    SceneFileLoader loader;
    // Held by pointer so that a reset drops the subscribers by replacing the signal; a reference
    // taken before the reset must not be used after it.
    std::unique_ptr<Signal<Scene, LoadMode>> loaded = std::make_unique<Signal<Scene, LoadMode>>();
    std::unique_ptr<Signal<Scene, Scene>> activeChanged = std::make_unique<Signal<Scene, Scene>>();
    std::unique_ptr<Signal<Scene>> unloaded = std::make_unique<Signal<Scene>>();
    int readingFrames = 1;
    bool loading = false;
    int slot = 0;
    int resetToken = 0;
};

// The reset hook is registered on first use, with a nonzero token marking that as done. A reset
// leaves the loader and the frame slot in place.
State& St() {
    static State state;
    if (state.resetToken == 0)
        state.resetToken = ResetHooks::Add([] {
            State& s = St();
            s.list.clear();
            s.ops.clear();
            s.direct.clear();
            s.parsed.clear();
            s.loaded = std::make_unique<Signal<Scene, LoadMode>>();
            s.activeChanged = std::make_unique<Signal<Scene, Scene>>();
            s.unloaded = std::make_unique<Signal<Scene>>();
            s.readingFrames = 1;
            s.loading = false;
        });
    return state;
}

std::optional<size_t> Find(std::string_view name) {
    const auto& list = St().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return i;
    return std::nullopt;
}

// A null result is cached too, so a path that failed is not tried again until the loader or the
// build list is replaced, or a reset runs.
std::shared_ptr<const void> Parsed(const std::string& path) {
    State& s = St();
    if (auto it = s.parsed.find(path); it != s.parsed.end()) return it->second;
    std::shared_ptr<const void> data;
    if (s.loader.parse && s.loader.build)
        data = s.loader.parse(path);
    else
        Log::Error("No scene-file reader is installed; the scene " + path + " loads empty");
    s.parsed[path] = data;
    return data;
}

void Build(const std::shared_ptr<const void>& data, Scene scene) {
    if (data) St().loader.build(data.get(), scene);
}

// The scene-load phase counts as outside the frame, since scenes may be replaced there and a load
// need not wait.
bool InFrame() {
    const FramePhase p = FrameLoop::Phase();
    return p != FramePhase::Idle && p != FramePhase::SceneLoad;
}

}  // namespace

void SceneManager::SetSceneFileLoader(SceneFileLoader loader) {
    St().loader = std::move(loader);
    St().parsed.clear();
}

void SceneManager::SetBuildList(std::vector<BuildListEntry> entries) {
    St().list = std::move(entries);
    St().parsed.clear();
}

// All or nothing: the new list is installed only after every entry has passed, so a failure leaves
// the old one in use.
bool SceneManager::LoadBuildList(std::string_view json, std::string_view fileName) {
    using detail::Json;
    detail::JsonSyntaxError syntax;
    Json j = detail::ParseJson(json, &syntax);
    auto bad = [&](const std::string& why) {
        Log::Error(std::string(fileName) + ": " + why);
        return false;
    };
    if (j.is_discarded()) return bad("not JSON: " + syntax.Describe());
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return bad("not a build list (expected {\"scenes\": [...]})");
    std::vector<BuildListEntry> entries;
    for (const Json& e : j["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") ||
            !e["path"].is_string())
            return bad("every scene needs a \"name\" and a \"path\"");
        BuildListEntry entry{e["name"].get<std::string>(), e["path"].get<std::string>()};
        // Find returns the first match, so a second entry of the same name could never be reached
        // by name.
        for (const auto& other : entries)
            if (other.name == entry.name) return bad("the scene \"" + entry.name + "\" is listed twice");
        entries.push_back(std::move(entry));
    }
    SetBuildList(std::move(entries));
    return true;
}

const std::vector<BuildListEntry>& SceneManager::BuildList() { return St().list; }
bool SceneManager::CanLoad(std::string_view name) { return Find(name).has_value(); }
int SceneManager::BuildIndexOf(std::string_view name) {
    auto i = Find(name);
    return i ? static_cast<int>(*i) : -1;
}

Signal<Scene, LoadMode>& SceneManager::SceneLoaded() { return *St().loaded; }
Signal<Scene, Scene>& SceneManager::ActiveSceneChanged() { return *St().activeChanged; }
Signal<Scene>& SceneManager::SceneUnloaded() { return *St().unloaded; }

// The floor of 1 also keeps the progress division in Step from dividing by zero.
void SceneManager::SetReadingFrames(int frames) { St().readingFrames = frames < 1 ? 1 : frames; }

Scene SceneManager::ActiveScene() noexcept { return Scenes::Active(); }
bool SceneManager::SetActiveScene(Scene scene) {
    const Scene from = Scenes::Active();
    if (!Scenes::SetActive(scene)) return false;
    // Setting the scene that is already active succeeds without raising the signal.
    if (from != scene) St().activeChanged->Raise(from, scene);
    return true;
}
size_t SceneManager::LoadedCount() noexcept { return Scenes::LoadedCount(); }
Scene SceneManager::LoadedAt(size_t index) { return Scenes::LoadedAt(index); }
Scene SceneManager::FindLoaded(const std::string& name) noexcept { return Scenes::FindLoaded(name); }

// For a single load of C over A and B, with A active, the order is: A unloaded, B unloaded, active
// changed from A to C, C loaded. By the last two signals the handle to A names a scene that is
// gone.
Scene SceneManager::LoadNow(const BuildListEntry& entry, int buildIndex, LoadMode mode) {
    State& s = St();
    const bool wasLoading = s.loading;
    s.loading = true;
    std::shared_ptr<const void> data = Parsed(entry.path);
    // Scenes::Active creates an unnamed scene when none is active, so it is asked only when the
    // list is not empty.
    const Scene from = Scenes::LoadedCount() > 0 ? Scenes::Active() : Scene();
    if (mode == LoadMode::Single) {
        // Copied first, because unloading shrinks the list that the indices refer to.
        std::vector<Scene> old;
        for (size_t i = 0; i < Scenes::LoadedCount(); ++i) old.push_back(Scenes::LoadedAt(i));
        for (const Scene& o : old) {
            Scenes::Unload(o);
            s.unloaded->Raise(o);
        }
    }
    const bool hadActive = Scenes::LoadedCount() > 0;
    Scene scene = Scenes::Create(entry.name, buildIndex);
    // Done before Build, so that objects created without naming a scene land in the new one.
    if (mode == LoadMode::Single || !hadActive) Scenes::SetActive(scene);
    Build(data, scene);
    const Scene to = Scenes::Active();
    if (mode == LoadMode::Single || to != from) s.activeChanged->Raise(from, to);
    s.loaded->Raise(scene, mode);
    s.loading = wasLoading;
    return scene;
}

// An unknown override is logged and the first entry is started instead; only an empty build list
// makes this return false.
bool SceneManager::Start(std::optional<std::string> overrideScene, StartupOrder order) {
    State& s = St();
    if (s.list.empty()) {
        Log::Error("The build list is empty: there is no scene to start");
        return false;
    }
    size_t index = 0;
    if (overrideScene) {
        if (auto i = Find(*overrideScene))
            index = *i;
        else
            Log::Error("The starting scene \"" + *overrideScene + "\" is not in the build list; starting \"" +
                       s.list[0].name + "\"");
    }
    // A copy, so it stays good if a startup hook replaces the build list.
    const BuildListEntry entry = s.list[index];
    std::vector<Scene> old;
    for (size_t i = 0; i < Scenes::LoadedCount(); ++i) old.push_back(Scenes::LoadedAt(i));
    // Unlike LoadNow, this raises no unloaded signal.
    for (const Scene& o : old) Scenes::Unload(o);

    s.loading = true;
    Scene scene = Scenes::Create(entry.name, static_cast<int>(index));
    Scenes::SetActive(scene);
    Startup::Run(StartupPhase::BeforeFirstScene, order);
    // Parsed only after the earlier hooks have run, so a loader installed by one of them is the
    // one used.
    Build(Parsed(entry.path), scene);
    s.loaded->Raise(scene, LoadMode::Single);
    s.loading = false;
    Startup::Run(StartupPhase::AfterFirstScene, order);
    RunDirect();  // loads that the hooks asked for
    return true;
}

void SceneManager::DropPendingOps() {
    auto& ops = St().ops;
    std::erase_if(ops, [](const std::unique_ptr<SceneLoadOp>& op) { return !op->done_; });
}

bool SceneManager::Load(std::string_view name, LoadMode mode) {
    auto index = Find(name);
    if (!index) {
        Log::Error("The scene \"" + std::string(name) + "\" is not in the build list and cannot be loaded");
        return false;
    }
    State& s = St();
    // A single load cancels asynchronous loads that have not finished, at the time of the request;
    // direct loads already queued still run before it.
    if (mode == LoadMode::Single) DropPendingOps();
    s.direct.push_back({*index, mode});
    if (s.slot == 0) s.slot = FrameLoop::AddSlot(FrameSlot::SceneLoad, [] { SceneManager::Step(); });
    if (!InFrame() && !s.loading) RunDirect();
    return true;
}

Ref<SceneLoadOp> SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
    auto index = Find(name);
    if (!index) {
        Log::Error("The scene \"" + std::string(name) + "\" is not in the build list and cannot be loaded");
        return {};
    }
    State& s = St();
    if (mode == LoadMode::Single) DropPendingOps();
    if (s.slot == 0) s.slot = FrameLoop::AddSlot(FrameSlot::SceneLoad, [] { SceneManager::Step(); });
    auto op = std::make_unique<SceneLoadOp>();
    // The name is kept, not the position, and is looked up again at activation, so the op survives
    // a reordered build list.
    op->scene_ = s.list[*index].name;
    op->mode_ = mode;
    Ref<SceneLoadOp> ref(op.get());
    s.ops.push_back(std::move(op));
    return ref;
}

void SceneManager::RunDirect() {
    State& s = St();
    if (s.loading) return;
    // Loads asked for by the hooks of a load run after it; a bound keeps a scene that loads
    // itself on every load from stalling the frame (the rest waits for the next phase).
    for (int round = 0; round < 16 && !s.direct.empty(); ++round) {
        std::vector<Request> batch;
        // Swapping empties the queue, so loads requested while this batch runs are collected for
        // the next round.
        batch.swap(s.direct);
        for (const Request& r : batch)
            if (r.entry < s.list.size()) LoadNow(s.list[r.entry], static_cast<int>(r.entry), r.mode);
    }
}

// Runs in the scene-load phase: direct loads first, then the asynchronous ones.
void SceneManager::Step() {
    State& s = St();
    if (s.loading) return;
    RunDirect();
    // Asynchronous loads: reading frames, then activation in a later phase.
    std::vector<Ref<SceneLoadOp>> pending;
    // Collected as Refs because a hook run by LoadNow may add or drop ops; ones added now wait for
    // the next Step.
    for (auto& op : s.ops)
        if (!op->done_) pending.emplace_back(op.get());
    for (const Ref<SceneLoadOp>& ref : pending) {
        SceneLoadOp* op = ref.TryGet();
        if (!op) continue;  // dropped by a single load meanwhile
        if (op->framesRead_ < s.readingFrames) {
            ++op->framesRead_;
            // With three reading frames the progress goes 0.3, 0.6, 0.9, and the load itself
            // happens in the fourth Step, which sets 1.
            op->progress_ = 0.9f * static_cast<float>(op->framesRead_) / static_cast<float>(s.readingFrames);
            continue;
        }
        auto index = Find(op->scene_);
        // The op stays pending, and the name is looked up again in the next Step.
        if (!index) continue;
        const Scene loaded = LoadNow(s.list[*index], static_cast<int>(*index), op->mode_);
        // Fetched again, since a hook that asked for a single load has dropped this op, which was
        // not yet marked done.
        if ((op = ref.TryGet()) != nullptr) {
            op->loaded_ = loaded;
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    // Picks up the direct loads that hooks of the asynchronous ones asked for, without waiting a
    // frame.
    RunDirect();
}

}  // namespace engine
