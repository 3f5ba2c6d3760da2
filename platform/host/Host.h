#pragma once
// The host call interface: typed calls by method name into the activity that hosts the game
// on Android, and messages from the host to named scene objects.
//
// Calls are synchronous, on the main thread. On this desktop platform there is no host:
// Host() is null and callers answer as they do off Android.
//
// PostHostMessage may be called from any thread. Messages queue and are delivered on the main
// thread in the frame's host-message phase, in posting order (per posting thread), to the
// active object of exactly the receiver's name, through the method registered under the
// message's name (see platform/scene/Messages.h). A missing receiver or method is a warning at
// delivery; posting never logs (log sinks expect the main thread). Each delivery is contained.
// Posts after the game quit are dropped. Keys and arguments are opaque strings.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Installs the message delivery (frame slot and quit watch); main thread, idempotent.
void RegisterHostTypes();

using HostArg = std::variant<int, std::string>;

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual bool CallBool(std::string_view method) = 0;
    virtual int CallInt(std::string_view method) = 0;
    virtual std::string CallString(std::string_view method) = 0;
    virtual void CallVoid(std::string_view method, std::span<const HostArg> args) = 0;
};

// The hosting activity, or null (always null on desktop builds).
HostActivity* Host();
// Installs the host (tests' fakes); null removes it. Main thread.
void SetHost(HostActivity* host);

void PostHostMessage(std::string receiver, std::string method, std::optional<std::string> arg);

// Messages waiting for delivery.
size_t PendingHostMessages();

}  // namespace engine
