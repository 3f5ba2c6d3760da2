/*
 * Forwards the engine's component hooks to static callback lists, and answers questions about the
 * platform and its directories. Initialize records the starting scene, connects to the
 * scene-change and quit events and puts three pump components on one object; from then on the
 * engine drives the pumps, and each hook raises its matching list. The start-up facts live in one
 * RuntimeState behind State(), which the reset hook clears together with the lists so that
 * Initialize can run again. The directory getters pick a path by platform and hand it to Finish,
 * which creates it.
 */
#include "framework/engine/Runtime.h"

#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/core/App.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Startup.h"

namespace Framework {

// ---------------------------------------------------------------------------------------------
// Callback lists

template <class Change>
void RuntimeCallbackList::Modify(Change change) {
    std::shared_ptr<const List> replaced;  // freed after the lock: its callbacks may own anything
    std::lock_guard lock(mutex_);
    // The change is made on a copy, so a raise holding the old snapshot keeps iterating an
    // unchanged vector. When the change returns false or something throws up to here, slot_ stays
    // as it was.
    auto next = slot_ ? std::make_shared<List>(*slot_) : std::make_shared<List>();
    if (!change(*next)) return;
    replaced = std::move(slot_);
    // slot_ was just moved from and is null, so an emptied list stays null. Count and Raise read
    // null as "no subscribers".
    if (!next->empty()) slot_ = std::move(next);
}

RuntimeCallbackToken RuntimeCallbackList::Add(Function function, Callback callback) {
    // Ids start at 1, so the 0 of a default token names no subscription. The counter is bumped
    // outside the lock: two threads adding at once may land in the list in the opposite order of
    // their ids, so an id tells identity, not position.
    const uint64_t id = nextId_.fetch_add(1, std::memory_order_relaxed);
    Modify([&](List& list) {
        list.push_back(Entry{id, function, callback});
        return true;
    });
    return RuntimeCallbackToken{id};
}

void RuntimeCallbackList::Unsubscribe(Function function) {
    // Entries made from a callable store a null function. Without this test a null argument would
    // match the last of them and remove it.
    if (!function) return;
    Modify([&](List& list) {
        // Searches from the back: with A, B, A subscribed, removing A leaves A, B. The condition
        // tests i before decrementing it, so the unsigned index ends at 0 without wrapping inside
        // the loop.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].function == function) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    });
}

void RuntimeCallbackList::Unsubscribe(RuntimeCallbackToken token) {
    if (token.id == 0) return;
    Modify([&](List& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == token.id) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    });
}

bool RuntimeCallbackList::IsEmpty() const noexcept { return Count() == 0; }

int RuntimeCallbackList::Count() const noexcept {
    std::lock_guard lock(mutex_);
    return slot_ ? static_cast<int>(slot_->size()) : 0;
}

void RuntimeCallbackList::Raise() const {
    std::shared_ptr<const List> list;
    {
        // The lock covers only the pointer copy. Held during the calls, it would deadlock a
        // subscriber that changes this list, because the mutex is not recursive. The copied
        // pointer keeps the snapshot alive, so a subscriber removed during the raise is still
        // called if its turn has not come yet.
        std::lock_guard lock(mutex_);
        list = slot_;
    }
    if (!list) return;
    for (const Entry& e : *list) {
        try {
            if (e.function)
                e.function();
            else
                e.callback();
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
        } catch (...) {
            engine::Log::Write(engine::LogLevel::Exception, "unknown exception");
        }
    }
}

void RuntimeCallbackList::Clear() noexcept {
    // Declared before the lock and so destroyed after the unlock: a captured object's destructor
    // may use this list again without deadlock.
    std::shared_ptr<const List> replaced;
    std::lock_guard lock(mutex_);
    replaced = std::move(slot_);
}

// ---------------------------------------------------------------------------------------------
// State

namespace {

constexpr const char* kNotInitialized = "Runtime is not initialized. Make sure Runtime is only accessed in Play Mode.";
constexpr const char* kPumpName = "Runtime Update Pump";
// Hidden in the hierarchy, not saved (editor or build), not editable, not unloaded.
constexpr auto kPumpFlags = static_cast<engine::ObjectFlags>(61);

// Facts of one run. startingScene stays valid only until another scene becomes active, and
// isShuttingDown, once set, is lowered only by the reset hook.
struct RuntimeState {
    engine::Scene startingScene;
    bool isShuttingDown = false;
    bool isInitialized = false;
    engine::Connection sceneChanged;
    engine::Connection quitting;
};

RuntimeState& State() {
    // Built on first use, so it is ready even for code that runs during the static initialisation
    // of another source file.
    static RuntimeState state;
    return state;
}

void OnQuitting() { State().isShuttingDown = true; }

void MarkPumpObject(engine::SceneObject& object) {
    engine::MarkPersistent(object);
    object.SetFlags(kPumpFlags);
}

// Each of the three pumps raises AwakeCallback from its own OnCreate, so a subscriber must expect
// one call per pump, not one per start-up. The other lists are each raised from one hook of one
// pump.
class RuntimeUpdatePump final : public engine::Behaviour {
protected:
    void OnCreate() override {
        Runtime::AwakeCallback.Raise();
        MarkPumpObject(Owner());
    }
    void OnEnabled() override { Runtime::OnEnableCallback.Raise(); }
    void OnDisabled() override { Runtime::OnDisableCallback.Raise(); }
    void OnFirstFrame() override { Runtime::StartCallback.Raise(); }
    void OnFixedStep() override { Runtime::FixedUpdateCallback.Raise(); }
    void OnFrame() override { Runtime::UpdateCallback.Raise(); }
    void OnLateFrame() override { Runtime::LateUpdateCallback.Raise(); }
    void OnGuiEvent() override { Runtime::OnGUICallback.Raise(); }
    void OnBeforeCull() override { Runtime::OnPreCullCallback.Raise(); }
    void OnBeforeRender() override { Runtime::OnPreRenderCallback.Raise(); }
    void OnAfterRender() override { Runtime::OnPostRenderCallback.Raise(); }
};

class RuntimeEarlyUpdatePump final : public engine::Behaviour {
protected:
    void OnCreate() override {
        Runtime::AwakeCallback.Raise();
        MarkPumpObject(Owner());
    }
    void OnFrame() override { Runtime::BeforeUpdateCallback.Raise(); }
    void OnLateFrame() override { Runtime::BeforeLateUpdateCallback.Raise(); }
};

class RuntimeLateUpdatePump final : public engine::Behaviour {
protected:
    void OnCreate() override {
        Runtime::AwakeCallback.Raise();
        MarkPumpObject(Owner());
    }
    void OnFrame() override { Runtime::AfterUpdateCallback.Raise(); }
    void OnLateFrame() override { Runtime::AfterLateUpdateCallback.Raise(); }
};

// These orders, not the order of the Add calls in Initialize, place the pumps. Within a frame the
// lists run as BeforeUpdate, Update, AfterUpdate, then the three late lists in the same pattern.
ENGINE_EXECUTION_ORDER(RuntimeEarlyUpdatePump, INT_MIN);
ENGINE_EXECUTION_ORDER(RuntimeLateUpdatePump, INT_MAX);

// The reset hook walks this table. A list added to Runtime must be entered here too, or its
// subscribers survive a reset.
RuntimeCallbackList* const kAllLists[] = {
    &Runtime::AwakeCallback,        &Runtime::OnEnableCallback,         &Runtime::StartCallback,
    &Runtime::OnDisableCallback,    &Runtime::FixedUpdateCallback,      &Runtime::BeforeUpdateCallback,
    &Runtime::UpdateCallback,       &Runtime::AfterUpdateCallback,      &Runtime::BeforeLateUpdateCallback,
    &Runtime::LateUpdateCallback,   &Runtime::AfterLateUpdateCallback,  &Runtime::OnGUICallback,
    &Runtime::OnPreCullCallback,    &Runtime::OnPreRenderCallback,      &Runtime::OnPostRenderCallback,
};

// The constant exists for the side effect of registering the hook during static initialisation.
[[maybe_unused]] const int kResetToken = engine::ResetHooks::Add([] {
    RuntimeState& s = State();
    // Both handlers are cut off before the state is overwritten, so neither event can write into
    // the fresh state.
    s.sceneChanged.Disconnect();
    s.quitting.Disconnect();
    s = RuntimeState{};
    for (RuntimeCallbackList* list : kAllLists) list->Clear();
});

std::string Env(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Callers therefore see unset and empty as the same thing.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string DocumentsFolder() {
    // A set XDG_DOCUMENTS_DIR wins. Otherwise a HOME of /home/user gives /home/user/Documents.
    std::string docs = Env("XDG_DOCUMENTS_DIR");
    if (!docs.empty()) return docs;
    return Runtime::AppendDirectory(Env("HOME"), "Documents");
}

std::string Finish(std::string path) {
    // Each platform branch of the getters yields a non-empty path, so an empty one means that no
    // branch was taken.
    if (path.empty()) path = engine::App::PersistentDataPath().string();
    engine::files::CreatePrivateDirectories(path, "the directory");
    return path;
}

}  // namespace

ENGINE_STARTUP(Phase::BeforeFirstScene, Runtime::Initialize);

// ---------------------------------------------------------------------------------------------
// Runtime

void Runtime::Initialize() {
    RuntimeState& s = State();
    if (s.isInitialized) return;
    // Recorded before the handler is connected, so OnActiveSceneChanged has a real scene to
    // compare with.
    s.startingScene = engine::SceneManager::ActiveScene();
    s.sceneChanged = engine::SceneManager::ActiveSceneChanged().Connect(&Runtime::OnActiveSceneChanged);
    engine::SceneObject& pump = engine::SceneObject::Create(kPumpName);
    pump.Add<RuntimeUpdatePump>();
    pump.Add<RuntimeEarlyUpdatePump>();
    pump.Add<RuntimeLateUpdatePump>();
    s.quitting = engine::FrameLoop::Quitting().Connect(&OnQuitting);
    // Set last: code that runs inside the calls above still gets false, and a logged error, from
    // CheckInitialized.
    s.isInitialized = true;
}

bool Runtime::CheckInitialized() {
    if (State().isInitialized) return true;
    engine::Log::Error(kNotInitialized);
    return false;
}

bool Runtime::IsShuttingDown() { return CheckInitialized() && State().isShuttingDown; }

bool Runtime::StartedInThisSceneFromEditor() {
    // CheckInitialized comes first so that a call made too early is logged, even outside the
    // editor.
    return CheckInitialized() && IsEditor() && State().startingScene.IsValid();
}

void Runtime::OnActiveSceneChanged(engine::Scene /*fromScene*/, engine::Scene toScene) {
    RuntimeState& s = State();
    // One-way: starting in A, a change to B clears startingScene, and a later return to A does not
    // restore it. A change event that names A itself leaves it alone. This relies on a default
    // Scene being invalid.
    if (s.startingScene.IsValid() && !(s.startingScene == toScene)) s.startingScene = engine::Scene();
}

bool Runtime::IsWindows() { return false; }
bool Runtime::IsOSX() { return false; }
// Any platform the engine reports as Desktop counts as Linux, which sends the directory getters
// down their Linux branch there.
bool Runtime::IsLinux() { return engine::App::Platform() == engine::AppPlatform::Desktop; }
bool Runtime::IsAndroid() { return engine::App::Platform() == engine::AppPlatform::Android; }
bool Runtime::IsIOS() { return false; }
bool Runtime::IsWebGL() { return engine::App::Platform() == engine::AppPlatform::Web; }
bool Runtime::IsEditor() { return engine::App::IsEditor(); }
// The Windows and OSX queries are constant, so this comes down to a desktop platform outside the
// editor.
bool Runtime::IsStandalone() { return !IsEditor() && (IsWindows() || IsOSX() || IsLinux()); }
bool Runtime::IsDebug() { return engine::App::IsDebugBuild(); }
bool Runtime::IsMobile() { return IsAndroid() || IsIOS(); }
bool Runtime::IsConsole() { return false; }
bool Runtime::IsPlaying() { return engine::App::IsPlaying(); }

std::string Runtime::GetGeneralStorageDirectory(bool includeCompanyName) {
    std::string path;
    if (IsWindows())
        path = GetWindowsPath("", includeCompanyName);
    else if (IsOSX())
        path = GetOSXApplicationSupportPath("", includeCompanyName);
    else if (IsLinux())
        path = GetLinuxSaveDirectory(includeCompanyName);
    return Finish(std::move(path));
}

// On Linux the result is the same directory as GetGeneralStorageDirectory gives, so files of both
// kinds share it and their names must not clash.
std::string Runtime::GetSaveDirectory(bool includeCompanyName) {
    std::string path;
    if (IsWindows())
        path = GetWindowsPath("Saves", includeCompanyName);
    else if (IsOSX())
        path = GetOSXApplicationSupportPath("Saves", includeCompanyName);
    else if (IsLinux())
        path = GetLinuxSaveDirectory(includeCompanyName);
    return Finish(std::move(path));
}

std::string Runtime::GetConfigDirectory(bool includeCompanyName) {
    std::string path;
    if (IsWindows())
        path = GetWindowsPath("Config", includeCompanyName);
    else if (IsOSX())
        path = GetOSXApplicationSupportPath("Config", includeCompanyName);
    else if (IsLinux())
        path = GetLinuxConfigDirectory(includeCompanyName);
    return Finish(std::move(path));
}

std::string Runtime::GetLogDirectory(bool includeCompanyName) {
    std::string path;
    if (IsWindows())
        path = GetWindowsPath("Logs", includeCompanyName);
    else if (IsOSX())
        path = GetOSXLogsPath(includeCompanyName);
    else if (IsLinux())
        path = GetLinuxLogDirectory(includeCompanyName);
    return Finish(std::move(path));
}

std::string Runtime::GetWindowsPath(const std::string& subdirectory, bool includeCompanyName) {
    // With documents in /home/user/Documents, product Demo, no company and subdirectory Saves, the
    // result is /home/user/Documents/My Games/Demo/Saves.
    std::string path = AppendDirectory(DocumentsFolder(), "My Games");
    path = AppendProductPath(path, includeCompanyName);
    return AppendDirectory(path, subdirectory);
}

std::string Runtime::GetOSXApplicationSupportPath(const std::string& subdirectory, bool includeCompanyName) {
    std::string path = AppendDirectory(Env("HOME"), "Library");
    path = AppendDirectory(path, "Application Support");
    path = AppendProductPath(path, includeCompanyName);
    return AppendDirectory(path, subdirectory);
}

std::string Runtime::GetOSXLogsPath(bool includeCompanyName) {
    std::string path = AppendDirectory(Env("HOME"), "Library");
    path = AppendDirectory(path, "Logs");
    return AppendProductPath(path, includeCompanyName);
}

std::string Runtime::GetLinuxSaveDirectory(bool includeCompanyName) {
    std::string path = Env("XDG_DATA_HOME");
    // The two levels need two calls, because AppendDirectory drops slashes and would turn
    // ".local/share" into ".localshare". A HOME of /home/user with company Studio and product Demo
    // gives /home/user/.local/share/Studio/Demo.
    if (path.empty()) path = AppendDirectory(AppendDirectory(Env("HOME"), ".local"), "share");
    return AppendProductPath(path, includeCompanyName);
}

std::string Runtime::GetLinuxConfigDirectory(bool includeCompanyName) {
    std::string path = Env("XDG_CONFIG_HOME");
    if (path.empty()) path = AppendDirectory(Env("HOME"), ".config");
    return AppendProductPath(path, includeCompanyName);
}

std::string Runtime::GetLinuxLogDirectory(bool includeCompanyName) {
    return AppendProductPath("/var/log", includeCompanyName);
}

std::string Runtime::AppendProductPath(const std::string& path, bool includeCompanyName) {
    std::string out = path;
    // The company becomes the outer level, so the products of one company sit side by side.
    if (includeCompanyName) out = AppendDirectory(out, engine::App::CompanyName());
    return AppendDirectory(out, engine::App::ProductName());
}

std::string Runtime::AppendDirectory(const std::string& path, const std::string& dir) {
    if (dir.empty()) return path;
    std::string clean;
    clean.reserve(dir.size());
    for (char c : dir)
        if (c != '\0' && c != '/') clean += c;
    // A name made up only of dropped characters adds no level, just like an empty one.
    if (clean.empty()) return path;
    // The name holds no slash by now, so it can neither add several levels nor, as an absolute
    // path would, replace the path on its left. A name such as A/B ends up as the single level AB.
    return (std::filesystem::path(path) / clean).string();
}

}  // namespace Framework
