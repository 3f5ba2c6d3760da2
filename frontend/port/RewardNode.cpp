/*
 * Messages from the host enter here by method name. Video and purchase results are passed on to
 * the listeners held by the shared bridge, whereas an order note goes straight into the
 * preferences and needs no bridge.
 */
#include "frontend/port/RewardNode.h"

#include "frontend/port/Constant.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"

namespace Frontend {

namespace {

// Returns null after logging which message was lost; callers then skip the event, and it is not
// queued for later.
HostBridge* BridgeFor(const char* message) {
    HostBridge* bridge = Constant::instance();
    if (!bridge) engine::Log::Warning(std::string(message) + " arrived before the host bridge exists; dropped");
    return bridge;
}

}  // namespace

void RewardNode::OnCreate() { engine::MarkPersistent(Owner()); }

void RewardNode::OnFrame() {
    // Erasing everything on one key press is for development builds only.
    if (engine::App::IsDebugBuild() && engine::Input::GetKeyDown(engine::Key::Delete)) {
        // This also removes keys written by other components, such as "music".
        engine::Preferences::DeleteAll();
    }
}

void RewardNode::RewardSuccess() {
    engine::Log::Info("RewardSuccess");
    if (HostBridge* bridge = BridgeFor("RewardSuccess")) bridge->rewardEvent.Invoke();
}

void RewardNode::buySuccess() {
    engine::Log::Info("buySuccess");
    if (HostBridge* bridge = BridgeFor("buySuccess")) bridge->orderEvent.Invoke();
}

void RewardNode::budan(std::string sNum) {
    engine::Log::Info("budan" + sNum);
    // The number becomes part of the key: "3" stores budan3 = 1. Repeating the message rewrites
    // the same value, so duplicates do no harm.
    engine::Preferences::Set("budan" + sNum, int32_t{1});
}

ENGINE_DESCRIBE(RewardNode) {
    ENGINE_METHOD(RewardSuccess);
    ENGINE_METHOD(buySuccess);
    ENGINE_METHOD(budan);
}

}  // namespace Frontend
