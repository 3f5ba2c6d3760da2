#pragma once
// The touch control layer: the canvas "Ctrl" with the on-screen controls under its child
// "Panel", kept as one persistent layer across scene loads.
//
// TouchControlsBootstrap gives the first active "Ctrl" the layer's root once the first scene
// has loaded, and after every load destroys any other active "Ctrl". The root binds the
// controls by object name (every one optional), builds the touch provider over them and
// installs it in scenes with an active player input, its own keyboard provider elsewhere. Each
// frame it drives the back button and its dialog, the revive panel, the hearts, the
// out-of-ammo reminder and, in "Melee Level", the guided first level: forward prompt, kick-door
// prompt, an enemy warning that holds the game until "continue", kick-enemy prompt and stairs
// prompt, with a frame stretched behind the prompt on display. The guide's timers run on real
// time.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "frontend/input/TouchActionButton.h"
#include "frontend/input/TouchInputProvider.h"
#include "frontend/input/TouchLookArea.h"
#include "platform/addons/OnScreenJoystick.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Button;
}

namespace Game {
class KeyboardInputProvider;
}

namespace Frontend {

// One heart of the row: the bright image shows a life left, the dark one a life lost.
struct HeartSlot {
    ENGINE_TYPE(HeartSlot, engine::NoBase, "Game.HeartSlot");

public:
    engine::Ref<engine::SceneObject> BrightHeart;
    engine::Ref<engine::SceneObject> DarkHeart;
};

class TouchControlsBootstrap {
public:
    TouchControlsBootstrap() = delete;

    // After the first scene: sets up the layer now and after every scene load.
    static void Initialize();
    // With a live root, destroys every other active "Ctrl"; otherwise gives the active "Ctrl"
    // a root when it has none.
    static void TrySetupControls();
};

class TouchControlsRoot final : public engine::Behaviour {
    ENGINE_TYPE(TouchControlsRoot, engine::Behaviour, "Game.TouchControlsRoot");

public:
    static constexpr float ForwardPromptHideDelay = 2.0f;
    static constexpr float ForwardInputThreshold = 0.1f;
    static constexpr std::string_view ForwardPromptObjectName = "前进";
    static constexpr std::string_view ForwardPromptText = "—— 前进 ——";
    static constexpr std::string_view KickDoorPromptObjectName = "按踢击踹开门";
    static constexpr std::string_view KickDoorPromptText = "—— 按踢击踹开门 ——";
    static constexpr std::string_view KickEnemyPromptObjectName = "tu4";
    static constexpr std::string_view KickEnemyPromptText = "—— 在敌人进攻前踢翻敌人 ——";
    static constexpr std::string_view StairsPromptObjectName = "tu5";
    static constexpr std::string_view StairsPromptText = "—— 继续探索房间，找到通往下一层的楼梯 ——";
    static constexpr std::string_view NoAmmoPromptObjectName = "没子弹提醒";
    static constexpr std::string_view PromptFrameObjectName = "底框";
    static constexpr float PromptFrameHorizontalPadding = 140.0f;
    static constexpr float PromptFrameVerticalPadding = 36.0f;
    static constexpr float EnemyWarningDelay = 1.0f;
    static constexpr float StairsPromptDuration = 5.0f;

    static constexpr engine::Vec3 VisibleScale{1.0f, 1.0f, 1.0f};

    TouchControlsRoot();
    // A copy binds afresh.
    TouchControlsRoot(const TouchControlsRoot& other);
    ~TouchControlsRoot() override;

    // The live root; absent when none.
    static engine::Ref<TouchControlsRoot> Instance() { return _instance; }
    // True while the enemy warning of the first level holds the game.
    static bool IsTutorialBlockingGameplay();

    // The warning's "continue": lets the game go on and starts the kick-enemy step unless it
    // was done.
    void ResumeEnemyWarningTutorial();

    // The first transform named `name` below `root` (not `root` itself): children in order,
    // each compared before its own subtree is searched.
    static engine::Transform* FindTransform(const engine::Transform& root, std::string_view name);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    using ButtonRef = engine::Ref<TouchActionButton>;
    using PromptList = std::vector<engine::Ref<engine::SceneObject>>;

    void OnSceneLoaded(engine::Scene scene, engine::LoadMode mode);

    // Binding.
    void RefreshBindings();
    engine::Transform& CreatePanel(engine::Transform& parent, const char* name, engine::Vec2 anchorMin);
    TouchActionButton* GetOrAddTouchButton(std::string_view name) const;
    static TouchActionButton* GetPanelButton(const engine::SceneObject* panel,
                                             std::initializer_list<std::string_view> names);
    void BindHealthPanel();
    void BindPromptObjects(PromptList& list, std::string_view name, const std::string_view* text) const;
    void BindPromptFrame();
    void BindEnemyWarningPanel();

    // Scene state.
    void RefreshState();
    void RefreshLevelButtons();
    static void SetButtonVisible(TouchActionButton* button, bool visible);
    void ResetAllButtons();

    // Per-frame steps.
    void HandleBackButton();
    void ExecuteBackButtonAction();
    void HideBackConfirmDialog();
    void RefreshReviveUI();
    void RefreshHealthUI();
    void RefreshNoAmmoPrompt();

    // The guided first level.
    void ResetForwardPrompt();
    void HandleKickDoorTutorialAdvance();
    void RefreshForwardPrompt();
    void RefreshKickDoorPrompt();
    void RefreshEnemyWarningTutorial();
    void ShowEnemyWarningTutorial();
    void RefreshKickEnemyPrompt();
    void RefreshStairsPrompt();
    void RefreshPromptFrame();
    static bool IsKickingTutorialActive();
    static bool HasPlayerStartedMovingForward();
    static int32_t EnemyKickHitCount();
    static bool IsMeleeLevel();

    inline static engine::Ref<TouchControlsRoot> _instance;

    engine::Ref<engine::Canvas> _canvas;
    // The panel's transform (a UI rectangle in scene data); the controls are searched below it.
    engine::Ref<engine::Transform> _panel;
    engine::Ref<engine::OnScreenJoystick> _joystick;
    engine::Ref<TouchLookArea> _lookArea;
    ButtonRef _shootButton;
    ButtonRef _shootButtonSecondary;
    ButtonRef _kickButton;
    ButtonRef _RightButton;
    ButtonRef _jumpButton;
    ButtonRef _interactButton;
    ButtonRef _FullHealth;
    ButtonRef _throwButton;
    ButtonRef _pauseButton;
    ButtonRef _backButton;
    engine::Ref<engine::SceneObject> _backConfirmPanel;
    ButtonRef _backConfirmButton;
    ButtonRef _backCancelButton;
    engine::Ref<engine::SceneObject> _revivePanel;
    ButtonRef _reviveConfirmButton;
    ButtonRef _reviveCancelButton;
    engine::Ref<engine::SceneObject> _healthPanel;
    std::vector<HeartSlot> _heartSlots;
    PromptList _forwardPromptObjects;
    PromptList _kickDoorPromptObjects;
    PromptList _kickEnemyPromptObjects;
    PromptList _stairsPromptObjects;
    PromptList _noAmmoPromptObjects;
    engine::Ref<engine::SceneObject> _enemyWarningPanel;
    engine::Ref<engine::Button> _enemyWarningContinueButton;
    engine::Ref<engine::RectTransform> _enemyWarningTextRect;
    engine::Ref<engine::RectTransform> _promptFrame;
    engine::Ref<engine::Image> _promptFrameImage;
    std::shared_ptr<TouchInputProvider> _touchInputProvider;
    std::shared_ptr<Game::KeyboardInputProvider> _keyboardInputProvider;

    // The guided level, reset at every scene load.
    bool _isWaitingToHideForwardPrompt = false;
    float _forwardPromptHideTime = -1.0f;
    bool _hasShownEnemyWarningTutorial = false;
    bool _isEnemyWarningPaused = false;
    bool _wasKickDoorTutorialActive = false;
    bool _wasKickButtonPressed = false;
    float _enemyWarningShowTime = -1.0f;
    bool _isKickEnemyPromptActive = false;
    bool _hasCompletedKickEnemyPrompt = false;
    float _stairsPromptHideTime = -1.0f;
    int32_t _kickEnemyPromptStartKickCount = -1;
};

}  // namespace Frontend
