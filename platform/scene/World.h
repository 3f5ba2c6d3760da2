#pragma once
// Internal: the state behind objects, scenes and the frame loop. Not for use outside
// platform/scene.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/RootList.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Startup.h"

namespace engine::detail {

enum class Pass { Fixed, Frame, Late, Gui, Count };

struct PassEntry {
    int order;
    uint64_t sequence;
    Component* component;
};

struct SceneData {
    uint32_t id = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = true;
    bool persistent = false;
    RootList roots;
};

struct DelayedDestroy {
    Ref<Object> target;
    double due = 0.0;
};

struct SlotEntry {
    int token;
    FrameSlot slot;
    std::function<void()> callback;
    bool removed;
};

struct StartupEntry {
    int token;
    StartupPhase phase;
    std::string name;
    std::function<void()> hook;
    bool ran;
};

// Logs the exception in flight, naming `context`.
inline void LogCurrentException(const Object* context) noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    } catch (...) {
        Log::Write(LogLevel::Exception, "unknown exception", context);
    }
}

// Runs f inside a try/catch that logs with `context`.
template <class F>
void Guarded(const Object* context, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        LogCurrentException(context);
    }
}

class World {
public:
    static World& Get();

    // Objects.
    SceneObject& CreateObject(std::string name);
    // A new object made straight under `parent` (its last child), active or not from the start.
    SceneObject& CreateObject(std::string name, Transform& parent, bool active);
    // An object in no scene: on no root list, found by no lookup, never active in the tree.
    SceneObject& CreateObjectOutsideScenes(std::string name);
    Component& Attach(SceneObject& owner, std::unique_ptr<Component> component, const ComponentType& type);
    Component& ReplaceTransform(SceneObject& owner, Transform& t, std::unique_ptr<Component> component,
                                const ComponentType& type);
    void SetActive(SceneObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void SetParent(Transform& child, Transform* parent, KeepWorld keep);
    void Destroy(Object& object);
    void DestroyAfter(const Ref<Object>& object, float seconds);
    void DestroyNow(Object& object);
    void MarkPersistent(SceneObject& object);

    // Creation batches: components attached while a batch is open get their creation hooks
    // when the outermost batch closes, ordered by key (if asked) and then attach order.
    void BeginCreationBatch(bool orderByKey);
    void EndCreationBatch();

    // Scenes.
    SceneData* FindScene(uint32_t id) noexcept;
    SceneData& CreateScene(std::string name, int buildIndex, bool persistent);
    SceneData& PersistentScene();
    SceneData& ActiveScene();
    void UnloadScene(uint32_t id);
    void MoveToScene(SceneObject& root, SceneData& scene);
    std::vector<std::unique_ptr<SceneData>> scenes;  // in load order
    uint32_t activeScene = 0;
    uint32_t persistentScene = 0;
    uint32_t nextSceneId = 1;

    // Frame.
    bool RunFrame(const FrameOptions& options);
    void RunPass(Pass pass);
    void RunSlot(FrameSlot slot);
    int AddSlot(FrameSlot slot, std::function<void()> callback);
    void RemoveSlot(int token);
    void RaiseAppPause(bool paused);
    void DoQuit();
    FramePhase phase = FramePhase::Idle;
    bool quitRequested = false;
    bool hasQuit = false;
    Signal<> quitting;

    // Start-up hooks.
    std::vector<StartupEntry> startup;
    int nextStartupToken = 1;

    // Everything back to the empty state (tests).
    void Reset();

    // Brings a component's hook state in line with its object and enabled flag: runs
    // OnCreate, OnEnabled or OnDisabled as needed and queues the first-frame step.
    void Sync(Component& c);
    void Invoke(Component& c, Hook hook);

    void (*layerObserver)(SceneObject&) = nullptr;

private:
    World() = default;
    void QueueStart(Component& c);
    void RunFirstFrames();
    void InsertIntoPasses(Component& c);
    void RunDestructionPhase();
    void DestroyObjectNow(SceneObject& root);
    void DestroyComponentNow(Component& c);
    void DetachFromParentOrScene(SceneObject& object);
    // Children live in their root's scene.
    static void SetSceneOfSubtree(SceneObject& root, uint32_t scene);
    void FlushGraveyard();
    void Doom(Object& object);
    void SyncSubtree(size_t begin);
    void RefreshActivity(SceneObject& object);

    // Each pass is a sorted key list with a parallel list of the components it visits.
    std::vector<PassEntry> passes_[static_cast<size_t>(Pass::Count)];
    std::vector<Component*> passItems_[static_cast<size_t>(Pass::Count)];
    std::vector<PassEntry> pendingStart_;
    std::vector<PassEntry> startScratch_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Ref<Component>> activationScratch_;
    std::vector<Ref<Component>> batch_;
    RootList outsideScenes_;  // roots in no scene, owned here
    std::vector<SlotEntry> slots_;
    int nextSlotToken_ = 1;
    int slotIterating_ = 0;
    int passIterating_ = 0;
    int batchDepth_ = 0;
    bool batchByKey_ = false;
    uint64_t nextSequence_ = 1;
};

// Routine host side, implemented in Routine.cpp.
void RoutinesResume();
void RoutinesEndOfFrame();
void RoutinesStopHost(Component& host);
void RoutinesReset();
size_t RoutinesRunningCount();

}  // namespace engine::detail
