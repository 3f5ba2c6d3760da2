#pragma once
// The bridge to the Android host activity. Every operation either answers from built-in values
// (test mode, or any platform other than Android) or calls the host's method of that name and
// uses its result at once.
//
// The bridge's state lives for the whole program: the first Constant component fills it from
// its settings and Constant::instance() refers to it from then on, also after that
// component's scene has gone; later components leave it unchanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/SceneTypes.h"

namespace Frontend {

// A list of parameterless callbacks.
class HostEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const noexcept { return listeners_.size(); }
    // Runs a copy of the list, so a listener may replace the listeners.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

class HostBridge {
public:
    bool isTest = true;
    int32_t nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    bool bOrder = false;
    int32_t nPlan = 0;
    std::string sChannel = "xiaomi";
    int32_t nAge = 8;
    // The customer-service address and the dialog's third argument (build settings).
    std::string serviceAddress;
    std::string serviceDialogSetting;
    HostEvent rewardEvent;
    HostEvent orderEvent;

    bool getReward();
    bool getOrder();
    std::string getChannel();
    int32_t getAge();
    int32_t getStatus();
    bool getAdProj();
    int32_t getPlan();
    std::string getRuanZhu();
    std::string getSoftware();
    void openVideo(std::function<void()> call);
    void pay(int32_t num, std::function<void()> call);
    void changeState(int32_t num);
    void showTip(const std::string& s);
    void clickKF();
    void clickYS();
    void moreGame();
    void wuchu();
    void exit();
    void openNativeIcon() {}
    void closeNativeIcon() {}

private:
    // True when the host is to be called: not test mode, on Android, with a host.
    bool UsesHost() const;
};

class Constant final : public engine::Behaviour {
    ENGINE_TYPE(Constant, engine::Behaviour, "Game.Constant");

public:
    // The bridge every caller uses; null until the first Constant was created.
    static HostBridge* instance();
    // Forgets the bridge (tests).
    static void ResetForTests();

    bool isTest = true;
    int32_t nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    bool bOrder = false;
    int32_t nPlan = 0;
    std::string sChannel = "xiaomi";
    int32_t nAge = 8;
    std::string serviceAddress;
    std::string serviceDialogSetting;

protected:
    void OnCreate() override;
};

}  // namespace Frontend
