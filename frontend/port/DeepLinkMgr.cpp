/*
 * Control runs from the first frame into a routine that alternates between waiting and showing a
 * panel. The routine shares its state with the component through isEnable, timer and currentPanel:
 * ShowPanel records which panel it opened, and IsPanelShowing polls that same reference until the
 * panel is gone. The routines hold a Ref to the component instead of a plain pointer and test it
 * after every wait, since the component can be destroyed while they are suspended.
 */
#include "frontend/port/DeepLinkMgr.h"

#include "frontend/port/ClickRewardPanel.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {

// The pause is counted from the closing of the panel, not from its opening: with timer 5, a panel
// closed at second 12 is followed by the next one at about second 17.
engine::Routine RewardLoop(engine::Ref<DeepLinkMgr> self) {
    while (true) {
        while (self && !self->isEnable) co_yield engine::NextFrame{};
        if (!self) co_return;
        co_yield engine::WaitSeconds{self->timer};
        if (!self) co_return;
        engine::Log::Info("开始显示奖励面板");
        // isEnable may have been cleared during the wait, so it is read again; the loop then
        // returns to idling without showing anything.
        if (!self->isEnable) continue;
        self->ShowPanel();
        while (self && self->IsPanelShowing()) co_yield engine::NextFrame{};
    }
}

// Unlike RewardLoop, this one consults neither isEnable nor timer.
engine::Routine PanelLoop(engine::Ref<DeepLinkMgr> self) {
    while (true) {
        co_yield engine::WaitSeconds{5.0f};
        if (!self) co_return;
        engine::Log::Info("弹激励");
        self->ShowPanel();
        while (self && self->IsPanelShowing()) co_yield engine::NextFrame{};
        if (!self) co_return;
    }
}

}  // namespace

void DeepLinkMgr::OnCreate() {
    // A second copy removes its whole scene object and returns before registering, so the first
    // instance stays the one that instance() hands out.
    if (_instance && _instance.TryGet() != this) {
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        return;
    }
    _instance = engine::Ref<DeepLinkMgr>(this);
    engine::MarkPersistent(Owner());
}

void DeepLinkMgr::OnDestroyed() {
    // Only the registered component clears the reference; the destruction of a duplicate leaves
    // the survivor registered.
    if (_instance.TryGet() == this) _instance.Reset();
}

void DeepLinkMgr::OnFirstFrame() {
    isEnable = false;
    // Orientation is sampled here once and kept. 1920x1080 gives landscape; a square screen fails
    // the strict comparison and counts as portrait.
    isLandscape = engine::Screen::Height() < engine::Screen::Width();
    StartRewardRoutine();
}

void DeepLinkMgr::StartRewardRoutine() {
    // The guard keeps two loops from running side by side and opening the panel twice per period.
    if (!rewardRoutine.IsRunning()) rewardRoutine = StartRoutine(RewardLoop(engine::Ref<DeepLinkMgr>(this)));
}

void DeepLinkMgr::StopRewardRoutine() {
    if (rewardRoutine.IsRunning()) StopRoutine(rewardRoutine);
    rewardRoutine = nullptr;
}

void DeepLinkMgr::ShowPanel() {
    currentPanel = isLandscape ? rewardPanelTemplate.rewardPanel_L : rewardPanelTemplate.rewardPanel_P;
    engine::SceneObject* panel = currentPanel.TryGet();
    if (!panel) {
        engine::Log::Warning("当前方向的奖励面板未赋值", this);
        return;
    }
    panel->SetActive(true);
    if (ClickRewardPanel* tap = panel->Get<ClickRewardPanel>()) {
        tap->OpenPanel();
    } else {
        engine::Log::Warning("ClickRewardPanel 脚本未挂在面板", this);
    }
}

engine::Routine DeepLinkMgr::VideoLoop() { return PanelLoop(engine::Ref<DeepLinkMgr>(this)); }

// A missing panel counts as not showing, so after a failed ShowPanel the loops go on to their next
// wait instead of waiting for a close that cannot come.
bool DeepLinkMgr::IsPanelShowing() const {
    const engine::SceneObject* panel = currentPanel.TryGet();
    return panel && panel->IsActiveInTree();
}

ENGINE_DESCRIBE(DeepLinkMgr::rewardPre) {
    ENGINE_FIELD(rewardPanel_L);
    ENGINE_FIELD(rewardPanel_P);
}

ENGINE_DESCRIBE(DeepLinkMgr) {
    ENGINE_FIELD(timer);
    ENGINE_FIELD(isEnable);
    ENGINE_FIELD(isLandscape);
    ENGINE_FIELD(rewardPanelTemplate);
    ENGINE_FIELD(currentPanel);
    ENGINE_METHOD(StartRewardRoutine);
    ENGINE_METHOD(StopRewardRoutine);
    ENGINE_METHOD(ShowPanel);
}

}  // namespace Frontend
