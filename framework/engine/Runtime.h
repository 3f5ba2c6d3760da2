#pragma once
// The framework's start-up and frame pump.
//
// Runtime::Initialize runs once before the first scene (a start-up hook). It creates one
// hidden, persistent object, "Runtime Update Pump", whose three components forward the
// engine's hooks to fifteen static callback lists: an early pump (runs before every other
// component), a plain one (default order) and a late one (after every other component).
// Code without a component of its own subscribes there:
//
//     auto token = Framework::Runtime::UpdateCallback.Subscribe([] { ... });
//     Framework::Runtime::UpdateCallback.Unsubscribe(token);
//     Framework::Runtime::UpdateCallback.Subscribe(&GameState::Step);     // a plain function
//     Framework::Runtime::UpdateCallback.Unsubscribe(&GameState::Step);   // its last occurrence
//
// Subscribing and unsubscribing are safe from any thread and from inside a raise; a raise
// calls the subscribers of the list as it stood when the raise began, in subscription order,
// each inside its own try/catch (a throwing subscriber is logged and the rest still run).
// The three camera lists exist but are never raised: the pump object carries no camera.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"

namespace Framework {

// Names one subscription made with a callable.
struct RuntimeCallbackToken {
    uint64_t id = 0;
    friend bool operator==(const RuntimeCallbackToken&, const RuntimeCallbackToken&) = default;
};

// An ordered list of parameterless callbacks held as an immutable snapshot. Writers build a
// new snapshot and swap it in under a small lock; a raise takes the current snapshot under
// that lock and calls it without one, so it never sees a half change and subscribers may
// change the list while they run.
class RuntimeCallbackList {
public:
    using Callback = std::function<void()>;
    using Function = void (*)();

    constexpr RuntimeCallbackList() noexcept = default;
    RuntimeCallbackList(const RuntimeCallbackList&) = delete;
    RuntimeCallbackList& operator=(const RuntimeCallbackList&) = delete;

    // Appends the callback, even when it is already there (it then runs once per occurrence).
    // A plain function is remembered by its address, for Unsubscribe(function).
    template <class F>
        requires std::is_invocable_v<F&>
    RuntimeCallbackToken Subscribe(F&& callback) {
        if constexpr (std::is_convertible_v<std::decay_t<F>, Function> &&
                      (std::is_pointer_v<std::decay_t<F>> || std::is_function_v<std::remove_reference_t<F>>))
            return Add(static_cast<Function>(callback), {});
        else
            return Add(nullptr, Callback(std::forward<F>(callback)));
    }
    // Removes the last occurrence of the function; nothing when it is absent.
    void Unsubscribe(Function function);
    // Removes that subscription; nothing when it is gone already.
    void Unsubscribe(RuntimeCallbackToken token);

    bool IsEmpty() const noexcept;
    int Count() const noexcept;
    // Calls every subscriber of the current snapshot. Main thread.
    void Raise() const;
    // Drops every subscriber (tests).
    void Clear() noexcept;

private:
    struct Entry {
        uint64_t id;
        Function function;
        Callback callback;
    };
    using List = std::vector<Entry>;
    RuntimeCallbackToken Add(Function function, Callback callback);
    template <class Change>
    void Modify(Change change);

    mutable std::mutex mutex_;
    std::shared_ptr<const List> slot_;
    std::atomic<uint64_t> nextId_{1};
};

class Runtime {
public:
    Runtime() = delete;

    // The start-up operation; the engine runs it before the first scene. A second call
    // returns at once.
    static void Initialize();
    // True once initialised; otherwise logs "Runtime is not initialized. Make sure Runtime is
    // only accessed in Play Mode." and answers false.
    static bool CheckInitialized();
    // Set by the quitting event. Logs (and answers false) before initialisation.
    static bool IsShuttingDown();
    // Always false outside the editor; logs before initialisation.
    static bool StartedInThisSceneFromEditor();
    // The handler of the engine's active-scene-changed event.
    static void OnActiveSceneChanged(engine::Scene fromScene, engine::Scene toScene);

    static constinit inline RuntimeCallbackList AwakeCallback{};
    static constinit inline RuntimeCallbackList OnEnableCallback{};
    static constinit inline RuntimeCallbackList StartCallback{};
    static constinit inline RuntimeCallbackList OnDisableCallback{};
    static constinit inline RuntimeCallbackList FixedUpdateCallback{};
    static constinit inline RuntimeCallbackList BeforeUpdateCallback{};
    static constinit inline RuntimeCallbackList UpdateCallback{};
    static constinit inline RuntimeCallbackList AfterUpdateCallback{};
    static constinit inline RuntimeCallbackList BeforeLateUpdateCallback{};
    static constinit inline RuntimeCallbackList LateUpdateCallback{};
    static constinit inline RuntimeCallbackList AfterLateUpdateCallback{};
    static constinit inline RuntimeCallbackList OnGUICallback{};
    static constinit inline RuntimeCallbackList OnPreCullCallback{};
    static constinit inline RuntimeCallbackList OnPreRenderCallback{};
    static constinit inline RuntimeCallbackList OnPostRenderCallback{};

    // Platform queries, read from the engine each time.
    static bool IsWindows();
    static bool IsOSX();
    static bool IsLinux();
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsWebGL();
    static bool IsEditor();
    static bool IsStandalone();
    static bool IsDebug();
    static bool IsMobile();
    static bool IsConsole();
    static bool IsPlaying();

    // Per-OS directories, created when missing. Another platform falls back to the engine's
    // persistent data path.
    static std::string GetGeneralStorageDirectory(bool includeCompanyName = false);
    static std::string GetSaveDirectory(bool includeCompanyName = false);
    static std::string GetConfigDirectory(bool includeCompanyName = false);
    static std::string GetLogDirectory(bool includeCompanyName = false);
    static std::string GetWindowsPath(const std::string& subdirectory, bool includeCompanyName);
    static std::string GetOSXApplicationSupportPath(const std::string& subdirectory, bool includeCompanyName);
    static std::string GetOSXLogsPath(bool includeCompanyName);
    static std::string GetLinuxSaveDirectory(bool includeCompanyName);
    static std::string GetLinuxConfigDirectory(bool includeCompanyName);
    static std::string GetLinuxLogDirectory(bool includeCompanyName);
    // Appends the company name (when asked) and the product name.
    static std::string AppendProductPath(const std::string& path, bool includeCompanyName);
    // Appends `dir` without the characters that file names cannot hold; an empty result
    // leaves `path` unchanged.
    static std::string AppendDirectory(const std::string& path, const std::string& dir);
};

}  // namespace Framework
