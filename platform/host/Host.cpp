/*
 * Queues messages from other threads and hands them to scene objects on the main thread once per
 * frame. PostHostMessage appends under a mutex; Deliver, installed as a frame slot by
 * RegisterHostTypes, swaps the queue out and sends each message by name. A quit flag set by the
 * frame loop's signal stops further posts until a reset clears it.
 */
#include "platform/host/Host.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Messages.h"

namespace engine {

namespace {

struct Message {
    std::string receiver;
    std::string method;
    std::optional<std::string> arg;
};

struct HostState {
    std::mutex mutex;
    std::vector<Message> queue;      // guarded by mutex
    std::vector<Message> delivering;  // main thread
    std::atomic<bool> quit{false};
    HostActivity* host = nullptr;
    bool installed = false;
};

HostState& S() {
    static HostState state;
    return state;
}

void WatchQuit() {
    FrameLoop::Quitting().Connect([] { S().quit = true; });
}

// Swaps under the lock and sends without it, so a handler may post again without deadlocking; its
// message waits for the next delivery. Both vectors keep their storage.
void Deliver() {
    HostState& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.delivering.swap(s.queue);
    }
    for (Message& m : s.delivering) {
        try {
            // An empty string still counts as an argument; only an absent one selects the call
            // without a value.
            if (m.arg)
                SendToObjectByName(m.receiver, m.method, Value(std::move(*m.arg)));
            else
                SendToObjectByName(m.receiver, m.method);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    s.delivering.clear();
}

}  // namespace

void RegisterHostTypes() {
    HostState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.queue.reserve(64);
    s.delivering.reserve(64);
    WatchQuit();
    FrameLoop::AddSlot(FrameSlot::HostMessages, Deliver);
    // A reset drops undelivered messages, accepts posts again and reconnects the quit watch.
    ResetHooks::Add([] {
        HostState& st = S();
        {
            std::lock_guard lock(st.mutex);
            st.queue.clear();
        }
        st.quit = false;
        WatchQuit();
    });
}

HostActivity* Host() { return S().host; }
void SetHost(HostActivity* host) { S().host = host; }

void PostHostMessage(std::string receiver, std::string method, std::optional<std::string> arg) {
    HostState& s = S();
    if (s.quit) return;
    std::lock_guard lock(s.mutex);
    s.queue.push_back({std::move(receiver), std::move(method), std::move(arg)});
}

size_t PendingHostMessages() {
    HostState& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

}  // namespace engine
