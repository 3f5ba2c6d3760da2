/*
 * Forwards the public frame and startup calls to the single World, which holds the slots, the quit
 * flags, the phase and the startup entries. Frame calls pass straight through, while the startup
 * functions work on World's entry list themselves. An entry runs at most once until ResetRan
 * clears its mark.
 */
#include "platform/scene/FrameLoop.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace engine {

using detail::World;

bool FrameLoop::RunFrame(const FrameOptions& options) { return World::Get().RunFrame(options); }
int FrameLoop::AddSlot(FrameSlot slot, std::function<void()> callback) {
    return World::Get().AddSlot(slot, std::move(callback));
}
void FrameLoop::RemoveSlot(int token) { World::Get().RemoveSlot(token); }
void FrameLoop::RaiseGuiEvent() { World::Get().RunPass(detail::Pass::Gui); }
void FrameLoop::RaiseAppPause(bool paused) { World::Get().RaiseAppPause(paused); }
void FrameLoop::RequestQuit() noexcept { World::Get().quitRequested = true; }
bool FrameLoop::QuitRequested() noexcept { return World::Get().quitRequested; }
bool FrameLoop::HasQuit() noexcept { return World::Get().hasQuit; }
// Setting quitRequested first lets hooks run by DoQuit see QuitRequested() as true. A second call
// returns at the hasQuit test.
void FrameLoop::QuitNow() {
    World& w = World::Get();
    if (w.hasQuit) return;
    w.quitRequested = true;
    w.DoQuit();
    w.phase = FramePhase::Idle;
}
Signal<>& FrameLoop::Quitting() { return World::Get().quitting; }
FramePhase FrameLoop::Phase() noexcept { return World::Get().phase; }

int Startup::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    World& w = World::Get();
    const int token = w.nextStartupToken++;
    w.startup.push_back(detail::StartupEntry{token, phase, std::move(name), std::move(hook), false});
    return token;
}

void Startup::Unregister(int token) {
    std::erase_if(World::Get().startup, [token](const detail::StartupEntry& e) { return e.token == token; });
}

// Works from a snapshot of tokens, because a hook may register or unregister entries and so
// invalidate iterators into the list. Entries 3, 5 and 8 run as 8, 5, 3 when Reversed; one
// registered meanwhile waits for another Run.
void Startup::Run(StartupPhase phase, StartupOrder order) {
    World& w = World::Get();
    std::vector<int> tokens;
    for (const auto& e : w.startup)
        if (e.phase == phase && !e.ran) tokens.push_back(e.token);
    if (order == StartupOrder::Reversed) std::reverse(tokens.begin(), tokens.end());
    for (int token : tokens) {
        auto it = std::find_if(w.startup.begin(), w.startup.end(),
                               [token](const detail::StartupEntry& e) { return e.token == token; });
        if (it == w.startup.end() || it->ran) continue;
        // Marked before the call, so a nested Run of this phase skips it.
        it->ran = true;
        auto hook = it->hook;  // the hook may register more hooks
        detail::Guarded(nullptr, hook);
    }
}

void Startup::ResetRan() {
    for (auto& e : World::Get().startup) e.ran = false;
}

}  // namespace engine
