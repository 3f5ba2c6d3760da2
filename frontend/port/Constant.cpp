/*
 * Keeps one HostBridge for the whole process and connects the game to it. Constant::OnCreate
 * builds the bridge from the component's fields and installs slot functions that forward game
 * requests to it. The bridge then works in one of three ways: fixed answers in test mode, calls to
 * the platform host on Android, or its own field values elsewhere. Rewards and purchases pass
 * their callbacks through rewardEvent and orderEvent.
 */
#include "frontend/port/Constant.h"

#include <array>
#include <memory>

#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/scene/FrameLoop.h"

namespace Frontend {

namespace {

// The static owns the bridge and is empty until the first Constant is created. Being local to a
// function, it is constructed on first use and does not depend on the order of static
// initialization.
std::unique_ptr<HostBridge>& Bridge() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

const char* Word(bool value) { return value ? "True" : "False"; }

void Log(std::string_view line) { engine::Log::Info(line); }

}  // namespace

void HostEvent::Invoke() const {
    // Iterates over a copy because a listener may change the list: a reward callback that calls
    // openVideo again removes all listeners, which would invalidate a loop over listeners_ itself.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const std::function<void()>& listener : listeners) {
        // Calling an empty std::function would throw.
        if (listener) listener();
    }
}

// Decides for each call whether the host is used; past this test, callers may use engine::Host()
// without a null check.
bool HostBridge::UsesHost() const {
    return !isTest && engine::App::Platform() == engine::AppPlatform::Android && engine::Host() != nullptr;
}

bool HostBridge::getReward() {
    // The logged value is the one held before the host is asked, so it can differ from the one
    // returned. The other getters that log a value do the same.
    Log(std::string("getReward：") + Word(bReward));
    if (isTest) return false;
    // The host's answer is kept in the field; off the host the field still holds the value copied
    // from Constant.
    if (UsesHost()) bReward = engine::Host()->CallBool("getReward");
    return bReward;
}

bool HostBridge::getOrder() {
    Log(std::string("getOrder：") + Word(bOrder));
    if (isTest) return false;
    if (UsesHost()) bOrder = engine::Host()->CallBool("getOrder");
    return bOrder;
}

std::string HostBridge::getChannel() {
    Log("getChannel：" + sChannel);
    if (isTest) return "none";
    if (UsesHost()) sChannel = engine::Host()->CallString("getChannel");
    return sChannel;
}

int32_t HostBridge::getAge() {
    Log("getAge：" + std::to_string(nAge));
    if (isTest) return 18;
    if (UsesHost()) nAge = engine::Host()->CallInt("getAge");
    return nAge;
}

int32_t HostBridge::getStatus() {
    Log("getStatus" + std::to_string(nStatus));
    if (isTest) return 0;
    if (UsesHost()) nStatus = engine::Host()->CallInt("getStatus");
    return nStatus;
}

bool HostBridge::getAdProj() {
    Log(std::string("getAdProj") + Word(bAdProj));
    if (isTest) return false;
    if (UsesHost()) bAdProj = engine::Host()->CallBool("getAdProj");
    return bAdProj;
}

int32_t HostBridge::getPlan() {
    Log("getPlan" + std::to_string(nPlan));
    if (isTest) return 0;
    if (UsesHost()) nPlan = engine::Host()->CallInt("getPlan");
    return nPlan;
}

std::string HostBridge::getRuanZhu() {
    Log("getRuanZhu");
    if (isTest) return {};
    // Unlike the getters above, the answer is not kept in a field, and without a host a fixed name
    // is returned.
    if (UsesHost()) return engine::Host()->CallString("getRuanZhu");
    return "Velmora";
}

std::string HostBridge::getSoftware() {
    Log("getSoftware");
    if (isTest || !UsesHost()) return {};
    return engine::Host()->CallString("getSoftware");
}

void HostBridge::openVideo(std::function<void()> call) {
    // At most one callback waits at a time, so a second request replaces the first one's callback.
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener(std::move(call));
    Log("openVideo");
    if (UsesHost()) {
        engine::Host()->CallVoid("openVideo", {});
    } else {
        // Without a host, test mode included, the callback runs before openVideo returns, so
        // callers must be ready for it at once. On the host path it stays registered in
        // rewardEvent and is not run here.
        rewardEvent.Invoke();
    }
}

void HostBridge::pay(int32_t num, std::function<void()> call) {
    // Purchases have their own event, so a video request does not displace a waiting purchase
    // callback.
    orderEvent.RemoveAllListeners();
    orderEvent.AddListener(std::move(call));
    Log("pay" + std::to_string(num));
    if (UsesHost()) {
        const std::array<engine::HostArg, 1> args{num};
        engine::Host()->CallVoid("pay", args);
    } else {
        orderEvent.Invoke();
    }
}

void HostBridge::changeState(int32_t num) {
    Log("changeState" + std::to_string(num));
    // In test mode the state change is still logged but goes no further, whereas showTip returns
    // before logging.
    if (UsesHost()) {
        const std::array<engine::HostArg, 1> args{num};
        engine::Host()->CallVoid("changeState", args);
    }
}

void HostBridge::showTip(const std::string& s) {
    if (isTest) return;
    Log("showTip：" + s);
    if (UsesHost()) {
        const std::array<engine::HostArg, 1> args{s};
        engine::Host()->CallVoid("showTip", args);
    }
}

void HostBridge::clickKF() {
    if (isTest) return;
    Log("clickKF");
    if (UsesHost()) {
        const std::array<engine::HostArg, 3> args{std::string("客服邮箱"), serviceAddress, serviceDialogSetting};
        engine::Host()->CallVoid("openDialog", args);
    }
}

void HostBridge::clickYS() {
    if (isTest) return;
    Log("clickYS");
    if (UsesHost()) engine::Host()->CallVoid("clickYS", {});
}

void HostBridge::moreGame() {
    Log("moreGame");
    if (UsesHost()) engine::Host()->CallVoid("moreGame", {});
}

void HostBridge::wuchu() {
    if (isTest) return;
    Log("wuchu");
    if (UsesHost()) engine::Host()->CallVoid("wuchu", {});
}

void HostBridge::exit() {
    Log("exit");
    // Test mode ends the frame loop directly, since UsesHost is false there and no host could be
    // asked to exit.
    if (isTest) {
        engine::FrameLoop::RequestQuit();
    } else if (UsesHost()) {
        engine::Host()->CallVoid("exit", {});
    }
}

// Null until a Constant has been created and again after ResetForTests. The pointer does not own
// the bridge, so fetch it for each use instead of storing it.
HostBridge* Constant::instance() { return Bridge().get(); }

void Constant::ResetForTests() { Bridge().reset(); }

void Constant::OnCreate() {
    engine::Log::Info("Constant Start");
    // The first Constant wins: a later one, for instance after a scene reload, keeps the existing
    // bridge with its cached answers, and its own field values are not copied.
    if (!Bridge()) {
        auto bridge = std::make_unique<HostBridge>();
        bridge->isTest = isTest;
        bridge->nStatus = nStatus;
        bridge->bAdProj = bAdProj;
        bridge->bReward = bReward;
        bridge->bOrder = bOrder;
        bridge->nPlan = nPlan;
        bridge->sChannel = sChannel;
        bridge->nAge = nAge;
        bridge->serviceAddress = serviceAddress;
        bridge->serviceDialogSetting = serviceDialogSetting;
        Bridge() = std::move(bridge);
    }
    // The game reaches the bridge through its slots; the bridge outlives this component.
    Game::GameSlots::Get().changeHostState = [](int32_t code) {
        // This and the functions below capture nothing and look the bridge up on each call, so
        // they stay valid after this component is destroyed and do nothing when there is no
        // bridge.
        if (HostBridge* bridge = Constant::instance()) bridge->changeState(code);
    };
    Game::ServiceSlots& services = Game::ServiceSlots::Get();
    services.showTip = [](std::string_view text) {
        if (HostBridge* bridge = Constant::instance()) bridge->showTip(std::string(text));
    };
    services.openVideo = [](std::function<void()> reward) {
        if (HostBridge* bridge = Constant::instance()) bridge->openVideo(std::move(reward));
    };
}

ENGINE_DESCRIBE(Constant) {
    ENGINE_FIELD(isTest);
    ENGINE_FIELD(nStatus);
    ENGINE_FIELD(bAdProj);
    ENGINE_FIELD(bReward);
    ENGINE_FIELD(bOrder);
    ENGINE_FIELD(nPlan);
    ENGINE_FIELD(sChannel);
    ENGINE_FIELD(nAge);
    ENGINE_FIELD(serviceAddress);
    ENGINE_FIELD(serviceDialogSetting);
}

}  // namespace Frontend
