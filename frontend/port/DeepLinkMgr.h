#pragma once
// The reward-panel scheduler: one instance that survives scene changes and, while enabled,
// shows the reward panel of the screen's orientation every few seconds, waiting each time
// until the panel has been closed. Nothing enables it after its start, so its loop waits.
#include "platform/object/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class DeepLinkMgr final : public engine::Behaviour {
    ENGINE_TYPE(DeepLinkMgr, engine::Behaviour, "Game.DeepLinkMgr");

public:
    // The two panels: landscape and portrait.
    struct rewardPre {
        ENGINE_TYPE(rewardPre, engine::NoBase, "Game.DeepLinkMgr.rewardPre");

    public:
        engine::Ref<engine::SceneObject> rewardPanel_L;
        engine::Ref<engine::SceneObject> rewardPanel_P;
    };

    static engine::Ref<DeepLinkMgr> instance() { return _instance; }

    float timer = 5.0f;
    bool isEnable = false;
    bool isLandscape = false;
    rewardPre rewardPanelTemplate;
    engine::RoutineHandle rewardRoutine;
    engine::Ref<engine::SceneObject> currentPanel;

    // Starts the reward loop unless it runs.
    void StartRewardRoutine();
    void StopRewardRoutine();
    // Shows the panel of the current orientation and opens its tap panel.
    void ShowPanel();
    // Every 5 s of game time: shows the panel and waits until it is closed (unstarted).
    engine::Routine VideoLoop();

    // True while the current panel exists and is shown.
    bool IsPanelShowing() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisabled() override { StopRewardRoutine(); }
    void OnDestroyed() override;

private:
    inline static engine::Ref<DeepLinkMgr> _instance;
};

}  // namespace Frontend
