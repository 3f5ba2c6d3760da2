/*
 * Finds the touch controls by name, decides which of them the scene shows, and steps the dialogs,
 * hearts and guided prompts every frame. Creation and each scene load run the same sequence:
 * RefreshBindings finds the objects and builds a new touch provider, RefreshState installs a
 * provider, and ResetForwardPrompt restarts the guide. The guide is a chain of flags and deadlines
 * shared by the Refresh steps, where a time of -1 means that none is set. References are looked up
 * at each use and may be empty, so a scene without some control skips its step.
 */
#include "frontend/input/TouchControlsRoot.h"

#include <initializer_list>
#include <string>

#include "frontend/port/Constant.h"
#include "frontend/ui/TutorialManager.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/KeyboardInputProvider.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/Music.h"
#include "game/state/TutorialPrompt.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Startup.h"
#include "platform/scene/SubtreeWalk.h"
#include "platform/ui/Button.h"

namespace Frontend {

namespace {

// Scene and object names are compared whole and with case, so these must match the scene data
// exactly.
constexpr std::string_view kMeleeLevel = "Melee Level";
constexpr std::string_view kTitleScreen = "Title Screen";
constexpr std::string_view kWorldMap = "World Map";
constexpr std::string_view kCtrl = "Ctrl";
// The host's screen code of the back-confirmation dialog.
constexpr int32_t kBackDialogHostState = 4;

// Compares the object's own flag and calls SetActive only on a change, so the per-frame steps can
// call this freely. A null object is ignored.
void SetVisible(engine::SceneObject* object, bool visible) {
    if (object && object->IsActiveFlag() != visible) object->SetActive(visible);
}

void SetVisible(const engine::Ref<engine::SceneObject>& object, bool visible) { SetVisible(object.TryGet(), visible); }

void SetListVisible(const std::vector<engine::Ref<engine::SceneObject>>& list, bool visible) {
    for (const engine::Ref<engine::SceneObject>& object : list) SetVisible(object, visible);
}

// The list's object (each list holds at most one); null when none or gone.
engine::SceneObject* First(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    return list.empty() ? nullptr : list.front().TryGet();
}

void ClearButton(const engine::Ref<TouchActionButton>& button) {
    if (TouchActionButton* b = button.TryGet()) b->ResetState();
}

// Holds the one scene-load connection of the bootstrap, created at first use and alive until the
// program ends.
engine::Connection& BootstrapConnection() {
    static engine::Connection connection;
    return connection;
}

}  // namespace

// The bootstrap.

void TouchControlsBootstrap::Initialize() {
    engine::Connection& connection = BootstrapConnection();
    // Dropping the previous connection first keeps a single handler even if Initialize runs again;
    // two would run the setup twice per load.
    connection.Disconnect();
    connection = engine::SceneManager::SceneLoaded().Connect([](engine::Scene, engine::LoadMode) { TrySetupControls(); });
    // The first scene has already loaded by this phase, so it is handled here directly and not
    // through the event.
    TrySetupControls();
}

void TouchControlsBootstrap::TrySetupControls() {
    if (const TouchControlsRoot* root = engine::FindFirstActive<TouchControlsRoot>()) {
        const engine::SceneObject* keep = &root->Owner();
        for (engine::Transform* t : engine::FindAll<engine::Transform>(engine::Inactive::Exclude)) {
            engine::SceneObject& object = t->Owner();
            // The live root's object usually bears the same name, so it is told apart by address
            // and spared.
            if (&object != keep && object.Name() == kCtrl) engine::Destroy(engine::Ref<engine::Object>(&object));
        }
        return;
    }
    engine::SceneObject* ctrl = engine::FindActiveByName(kCtrl);
    if (ctrl && !ctrl->Get<TouchControlsRoot>()) ctrl->Add<TouchControlsRoot>();
}

ENGINE_STARTUP(Phase::AfterFirstScene, TouchControlsBootstrap::Initialize);

// Creation and lifetime.

TouchControlsRoot::TouchControlsRoot() = default;
// Copies the base only: bindings, providers and guide state of the copy start at their defaults,
// to be filled when it is created.
TouchControlsRoot::TouchControlsRoot(const TouchControlsRoot& other) : Behaviour(other) {}
TouchControlsRoot::~TouchControlsRoot() = default;

bool TouchControlsRoot::IsTutorialBlockingGameplay() {
    const TouchControlsRoot* root = _instance.TryGet();
    return root && root->_isEnemyWarningPaused;
}

void TouchControlsRoot::OnCreate() {
    // A second root destroys its whole object and returns before it touches anything shared, so
    // the first one keeps the instance, the slot and the scene handler.
    if (_instance && _instance.TryGet() != this) {
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        return;
    }
    _instance = engine::Ref<TouchControlsRoot>(this);
    engine::Input::SetMultiTouchEnabled(true);
    engine::MarkPersistent(Owner());
    engine::Transform& transform = GetTransform();
    const engine::Vec3 scale = transform.LocalScale();
    // Treats a scale vector shorter than 0.00001 as collapsed: (0, 0, 0) becomes (1, 1, 1), while
    // (0.5, 0.5, 0.5), with a squared length of 0.75, is kept.
    if (engine::Vec3::Dot(scale, scale) < 1e-10f) transform.SetLocalScale(VisibleScale);

    // The function captures nothing and looks up the instance at each call, so it answers false
    // once the root is gone.
    Game::GameSlots::Get().isTutorialBlockingGameplay = [] { return IsTutorialBlockingGameplay(); };
    _keyboardInputProvider = std::make_shared<Game::KeyboardInputProvider>();
    engine::SceneManager::SceneLoaded().Connect(engine::Ref<TouchControlsRoot>(this), &TouchControlsRoot::OnSceneLoaded);
    // The order matters: RefreshState installs the provider that RefreshBindings builds, and
    // ResetForwardPrompt shows and hides the prompts found there. The keyboard provider must exist
    // by then too, since RefreshState may pick it.
    RefreshBindings();
    RefreshState();
    ResetForwardPrompt();
}

void TouchControlsRoot::OnDestroyed() {
    // A rejected duplicate leaves here; otherwise its end would reset the input provider and clear
    // the instance that belong to the live root.
    if (_instance.TryGet() != this) return;
    engine::SceneManager::SceneLoaded().Disconnect(engine::Ref<TouchControlsRoot>(this),
                                                    &TouchControlsRoot::OnSceneLoaded);
    Game::GameSettings::ResetInputProvider();
    _instance.Reset();
}

// Binds again first, so that the joystick and button resets reach the objects now in use and no
// press or deflection carries over from the last scene. RefreshState must follow the binding,
// because the touch provider was rebuilt and the new one is not installed yet.
void TouchControlsRoot::OnSceneLoaded(engine::Scene, engine::LoadMode) {
    engine::Input::SetMultiTouchEnabled(true);
    RefreshBindings();
    if (engine::OnScreenJoystick* joystick = _joystick.TryGet()) joystick->Reset();
    ResetAllButtons();
    RefreshState();
    ResetForwardPrompt();
}

// Binding.

engine::Transform* TouchControlsRoot::FindTransform(const engine::Transform& root, std::string_view name) {
    engine::Transform* found = nullptr;
    engine::WalkSubtree(const_cast<engine::Transform&>(root), [&](engine::Transform& t) {
        if (&t != &root && t.Owner().Name() == name) {
            found = &t;
            return engine::WalkStep::Stop;
        }
        return engine::WalkStep::Into;
    });
    return found;
}

// Makes a stand-alone rectangle for a layer that lacks one. With zero offsets the anchors alone
// set its area: a minimum of (0.45, 0) covers the right 55 percent of the parent at full height,
// and (0, 0) covers all of it. The image has alpha 0, so it adds no visible colour.
engine::Transform& TouchControlsRoot::CreatePanel(engine::Transform& parent, const char* name,
                                                  engine::Vec2 anchorMin) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetLayer(Game::Layer::UI);
    object.GetTransform().SetParent(&parent, engine::KeepWorld::No);
    engine::RectTransform& rect = object.Add<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    object.Add<engine::CanvasRenderer>();
    object.Add<engine::Image>().SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    return rect;
}

// Reuses a button component that is already there, so binding again at each scene load does not
// stack a second one. Returns null when the panel or the named object is missing.
TouchActionButton* TouchControlsRoot::GetOrAddTouchButton(std::string_view name) const {
    const engine::Transform* panel = _panel.TryGet();
    engine::Transform* t = panel ? FindTransform(*panel, name) : nullptr;
    if (!t) return nullptr;
    TouchActionButton* button = t->Owner().Get<TouchActionButton>();
    return button ? button : &t->Owner().Add<TouchActionButton>();
}

// Tries the names in order of preference and searches the whole panel for one before going on to
// the next. A panel with both "Button (1)" and "Confirm" therefore yields "Button (1)". The first
// name found gets a button component if it has none.
TouchActionButton* TouchControlsRoot::GetPanelButton(const engine::SceneObject* panel,
                                                     std::initializer_list<std::string_view> names) {
    if (!panel) return nullptr;
    for (std::string_view name : names) {
        if (engine::Transform* t = FindTransform(panel->GetTransform(), name)) {
            TouchActionButton* button = t->Owner().Get<TouchActionButton>();
            return button ? button : &t->Owner().Add<TouchActionButton>();
        }
    }
    return nullptr;
}

void TouchControlsRoot::RefreshBindings() {
    engine::Transform& root = GetTransform();
    _canvas = Get<engine::Canvas>();
    engine::Transform* panel = FindTransform(root, "Panel");
    // The panel is created before anything is searched, because the controls and prompts below are
    // looked up under it.
    if (!panel) panel = &CreatePanel(root, "Panel", {0.0f, 0.0f});
    _panel = panel;

    _joystick = panel->Owner().FindInChildren<engine::OnScreenJoystick>(engine::Inactive::Include);
    engine::Transform* area = FindTransform(*panel, "Area");
    if (!area) area = &CreatePanel(*panel, "Area", {0.45f, 0.0f});
    TouchLookArea* lookArea = area->Owner().Get<TouchLookArea>();
    _lookArea = lookArea ? lookArea : &area->Owner().Add<TouchLookArea>();

    _shootButton = GetOrAddTouchButton("ShootButton");
    _shootButtonSecondary = GetOrAddTouchButton("ShootButton (1)");
    _kickButton = GetOrAddTouchButton("KickButton");
    _RightButton = GetOrAddTouchButton("RightButton");
    _jumpButton = GetOrAddTouchButton("JumpButton");
    _interactButton = GetOrAddTouchButton("InteractButton");
    _FullHealth = GetOrAddTouchButton("FullHealth");
    _throwButton = GetOrAddTouchButton("ThrowButton");
    _pauseButton = GetOrAddTouchButton("PauseButton");
    _backButton = GetOrAddTouchButton("back");

    // The dialogs are searched from the root and not from the panel, so they may lie beside it.
    engine::Transform* back = FindTransform(root, "isBack");
    _backConfirmPanel = back ? &back->Owner() : nullptr;
    _backConfirmButton = GetPanelButton(_backConfirmPanel.TryGet(), {"Button (1)", "Confirm", "ConfirmButton"});
    _backCancelButton = GetPanelButton(_backConfirmPanel.TryGet(), {"Button", "Cancel", "CancelButton"});

    engine::Transform* revive = FindTransform(root, "isRefrePanel");
    _revivePanel = revive ? &revive->Owner() : nullptr;
    _reviveConfirmButton =
        GetPanelButton(_revivePanel.TryGet(), {"Button (1)", "refre", "Confirm", "ConfirmButton"});
    _reviveCancelButton = GetPanelButton(_revivePanel.TryGet(), {"Button", "Cancel", "CancelButton"});

    // Runs after the dialog's buttons are bound, since it also clears their latches.
    HideBackConfirmDialog();
    BindHealthPanel();

    BindPromptObjects(_forwardPromptObjects, ForwardPromptObjectName, &ForwardPromptText);
    BindPromptObjects(_kickDoorPromptObjects, KickDoorPromptObjectName, &KickDoorPromptText);
    BindPromptObjects(_kickEnemyPromptObjects, KickEnemyPromptObjectName, &KickEnemyPromptText);
    BindPromptObjects(_stairsPromptObjects, StairsPromptObjectName, &StairsPromptText);
    BindPromptObjects(_noAmmoPromptObjects, NoAmmoPromptObjectName, nullptr);
    BindPromptFrame();
    BindEnemyWarningPanel();

    // Built last, as it takes the controls bound above as they are now; a later change of binding
    // needs a new provider. The back button and its dialog's two buttons are left out because
    // HandleBackButton reads them itself.
    _touchInputProvider = std::make_shared<TouchInputProvider>(
        _joystick.TryGet(), _lookArea.TryGet(), _shootButton.TryGet(), _shootButtonSecondary.TryGet(),
        _kickButton.TryGet(), _RightButton.TryGet(), _jumpButton.TryGet(), _interactButton.TryGet(),
        _FullHealth.TryGet(), _throwButton.TryGet(), _pauseButton.TryGet(), _reviveConfirmButton.TryGet(),
        _reviveCancelButton.TryGet());
}

// Takes each direct child of "health" as one heart, in child order, which is the order
// RefreshHealthUI fills them. The images are found by name first, then by position: a slot with
// two children of other names uses child 0 as bright and child 1 as dark.
void TouchControlsRoot::BindHealthPanel() {
    engine::Transform* health = FindTransform(GetTransform(), "health");
    _healthPanel = health ? &health->Owner() : nullptr;
    _heartSlots.clear();
    if (!health) return;
    for (engine::Transform* slot : health->Children()) {
        HeartSlot heart;
        engine::Transform* bright = slot->FindChild("Image");
        engine::Transform* dark = slot->FindChild("Image (1)");
        if (!bright && slot->ChildCount() >= 1) bright = &slot->Child(0);
        if (!dark && slot->ChildCount() >= 2) dark = &slot->Child(1);
        if (bright) heart.BrightHeart = &bright->Owner();
        if (dark) heart.DarkHeart = &dark->Owner();
        _heartSlots.push_back(heart);
    }
}

// Clears the list first, so a prompt absent from this scene leaves it empty. A null text keeps the
// label's own wording, as for the out-of-ammo reminder; otherwise the label is replaced, if the
// object itself carries one.
void TouchControlsRoot::BindPromptObjects(PromptList& list, std::string_view name, const std::string_view* text) const {
    list.clear();
    const engine::Transform* panel = _panel.TryGet();
    engine::Transform* t = panel ? FindTransform(*panel, name) : nullptr;
    if (!t) return;
    list.emplace_back(&t->Owner());
    if (engine::Text* label = t->Owner().Get<engine::Text>(); label && text) label->SetText(*text);
}

void TouchControlsRoot::BindPromptFrame() {
    const engine::Transform* panel = _panel.TryGet();
    engine::Transform* t = panel ? FindTransform(*panel, PromptFrameObjectName) : nullptr;
    // An object that is not a UI rectangle leaves the reference empty, and RefreshPromptFrame then
    // does nothing.
    _promptFrame = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    engine::Image* image = t ? t->Owner().Get<engine::Image>() : nullptr;
    _promptFrameImage = image;
    // The frame takes on the size of each prompt, so its image must stretch freely in both
    // directions.
    if (image) image->SetPreserveAspect(false);
}

// The panel "TU3" and its text "tu3" differ only in case. The references are cleared before the
// early return, so nothing from an earlier binding outlives a scene without a panel.
void TouchControlsRoot::BindEnemyWarningPanel() {
    engine::Transform& root = GetTransform();
    engine::Transform* panel = FindTransform(root, "TU3");
    if (!panel) {
        // The text's parent, unless that is the layer itself: hiding it would hide every control.
        engine::Transform* text = FindTransform(root, "tu3");
        engine::Transform* parent = text ? text->Parent() : nullptr;
        if (parent != &root) panel = parent;
    }
    _enemyWarningPanel = panel ? &panel->Owner() : nullptr;
    _enemyWarningTextRect = nullptr;
    _enemyWarningContinueButton = nullptr;
    if (!panel) return;
    engine::Transform* text = FindTransform(*panel, "tu3");
    _enemyWarningTextRect = text ? dynamic_cast<engine::RectTransform*>(text) : nullptr;
    engine::Transform* resume = FindTransform(*panel, "continue");
    engine::Button* button = resume ? resume->Owner().Get<engine::Button>() : nullptr;
    _enemyWarningContinueButton = button;
    if (button) {
        const engine::Ref<TouchControlsRoot> self(this);
        // Removing the handler first keeps it registered once, however often the same button is
        // bound again.
        button->OnClick().RemoveListener(self, &TouchControlsRoot::ResumeEnemyWarningTutorial);
        button->OnClick().AddListener(self, &TouchControlsRoot::ResumeEnemyWarningTutorial);
    }
    panel->Owner().SetActive(false);
}

// Scene state.

void TouchControlsRoot::RefreshState() {
    // An active player input is what marks a scene as playable; it decides the visibility of the
    // controls and the choice of provider.
    const bool playerScene = engine::FindFirstActive<Game::PlayerInput>() != nullptr;
    if (!playerScene)
        if (engine::OnScreenJoystick* joystick = _joystick.TryGet()) joystick->Reset();
    // The canvas is switched only if the panel is gone. Hiding just the panel leaves the root's
    // object active, so its frame steps go on.
    if (engine::Transform* panel = _panel.TryGet()) {
        panel->Owner().SetActive(playerScene);
    } else if (engine::Canvas* canvas = _canvas.TryGet()) {
        canvas->SetEnabled(playerScene);
    }
    RefreshLevelButtons();
    if (playerScene)
        Game::GameSettings::SetInputProvider(_touchInputProvider);
    else
        Game::GameSettings::SetInputProvider(_keyboardInputProvider);
}

// Hides the two shoot buttons and _RightButton in the melee level. The back button needs a scene
// other than the title and a previous scene to return to; when it goes, its dialog closes too, so
// no open question is left behind.
void TouchControlsRoot::RefreshLevelButtons() {
    const std::string& scene = engine::SceneManager::ActiveScene().Name();
    const bool melee = scene == kMeleeLevel;
    SetButtonVisible(_shootButton.TryGet(), !melee);
    SetButtonVisible(_shootButtonSecondary.TryGet(), !melee);
    SetButtonVisible(_RightButton.TryGet(), !melee);
    const bool showBack = scene != kTitleScreen && Game::GameState::CanLoadPreviousScene();
    SetButtonVisible(_backButton.TryGet(), showBack);
    if (!showBack) HideBackConfirmDialog();
}

void TouchControlsRoot::SetButtonVisible(TouchActionButton* button, bool visible) {
    if (!button) return;
    // Resets before hiding, so that a press latched earlier is not consumed once the button is
    // shown again.
    if (!visible) button->ResetState();
    button->Owner().SetActive(visible);
}

// Holds every button reference of the class; a new one must be added here, or its latches survive
// a scene load.
void TouchControlsRoot::ResetAllButtons() {
    for (const ButtonRef* button :
         {&_shootButton, &_shootButtonSecondary, &_kickButton, &_RightButton, &_jumpButton, &_interactButton,
          &_FullHealth, &_throwButton, &_pauseButton, &_backButton, &_backConfirmButton, &_backCancelButton,
          &_reviveConfirmButton, &_reviveCancelButton})
        ClearButton(*button);
}

// Per-frame steps.

void TouchControlsRoot::OnFrame() {
    HandleBackButton();
    HandleKickDoorTutorialAdvance();
    RefreshReviveUI();
    RefreshHealthUI();
    RefreshNoAmmoPrompt();
    RefreshForwardPrompt();
    RefreshKickDoorPrompt();
    RefreshEnemyWarningTutorial();
    RefreshKickEnemyPrompt();
    RefreshStairsPrompt();
    RefreshPromptFrame();
}

void TouchControlsRoot::OnLateFrame() {
    // Written again in every late frame while the warning holds, so a scale set by other code
    // during the frame does not last.
    if (_isEnemyWarningPaused) engine::Time::SetScale(0.0f);
}

void TouchControlsRoot::HandleBackButton() {
    engine::SceneObject* dialog = _backConfirmPanel.TryGet();
    if (dialog && dialog->IsActiveInTree()) {
        // Cancel is asked first, so it wins if both answers were pressed in the same frame. Hiding
        // the dialog then clears both latches, and the losing press cannot act later.
        if (TouchInputProvider::ConsumeButtonPressed(_backCancelButton.TryGet())) {
            HideBackConfirmDialog();
            return;
        }
        if (TouchInputProvider::ConsumeButtonPressed(_backConfirmButton.TryGet())) {
            HideBackConfirmDialog();
            ExecuteBackButtonAction();
            return;
        }
    }
    TouchActionButton* back = _backButton.TryGet();
    // The press is consumed only when the button is visible, since the checks before it end the
    // test early. The reset that follows also drops the hold, so the coming pointer up latches no
    // release.
    if (!back || !back->Owner().IsActiveInTree() || !back->ConsumePressed()) return;
    back->ResetState();
    // Without a dialog in the scene there is nothing to confirm, and back acts at once.
    if (!dialog) {
        ExecuteBackButtonAction();
        return;
    }
    // Clears old presses before the dialog opens, so that it is not answered by a tap made
    // earlier.
    ClearButton(_backConfirmButton);
    ClearButton(_backCancelButton);
    dialog->SetActive(true);
    if (HostBridge* bridge = Constant::instance()) bridge->changeState(kBackDialogHostState);
}

// Leads to the world map whichever scene came before; the previous scene only decides whether the
// button is shown.
void TouchControlsRoot::ExecuteBackButtonAction() {
    Game::Music::StopMusic();
    // The load bypasses the scene flow, which would otherwise unpause the game.
    Game::GameState::ClearPausedFlag();
    engine::SceneManager::Load(kWorldMap);
}

void TouchControlsRoot::HideBackConfirmDialog() {
    SetVisible(_backConfirmPanel, false);
    ClearButton(_backConfirmButton);
    ClearButton(_backCancelButton);
}

void TouchControlsRoot::RefreshReviveUI() {
    const Game::Player* player = Game::Player::Instance().TryGet();
    // Follows the player's state every frame, so the panel closes by itself after a revival or
    // when the player is gone.
    SetVisible(_revivePanel, player && player->IsDead());
}

void TouchControlsRoot::RefreshHealthUI() {
    const Game::Player* player = Game::Player::Instance().TryGet();
    SetVisible(_healthPanel, player != nullptr);
    if (!player) return;
    const int32_t lives = player->RemainingLives();
    for (size_t i = 0; i < _heartSlots.size(); ++i) {
        // With 2 lives and 3 slots, slots 0 and 1 are bright and slot 2 is dark. The comparison is
        // signed, so a negative count darkens every heart; as an unsigned value it would light
        // them all.
        const bool bright = static_cast<int64_t>(i) < lives;
        SetVisible(_heartSlots[i].BrightHeart, bright);
        SetVisible(_heartSlots[i].DarkHeart, !bright);
    }
}

void TouchControlsRoot::RefreshNoAmmoPrompt() {
    bool show = false;
    if (const Game::Player* player = Game::Player::Instance().TryGet()) {
        const Game::Weapon* weapon = player->GetWeapon();
        if (weapon && weapon->RequiresAmmo() && !weapon->HasSomeAmmo()) {
            const engine::Ref<Game::HoldableObjectType>& type = weapon->GetHoldableObjectType();
            // Limited to these two weapon types; another empty weapon, or one without a type,
            // shows no reminder.
            show = type && (type == Game::HoldableObjectType::Glock() || type == Game::HoldableObjectType::Uzzi());
        }
    }
    SetListVisible(_noAmmoPromptObjects, show);
}

// The guided first level.

bool TouchControlsRoot::IsMeleeLevel() { return engine::SceneManager::ActiveScene().Name() == kMeleeLevel; }

bool TouchControlsRoot::IsKickingTutorialActive() {
    const TutorialText* line = TutorialText::Instance().TryGet();
    // The test for a prompt comes first, so that a line showing nothing is not matched against an
    // empty kicking prompt.
    return line && line->CurrentPrompt() && line->CurrentPrompt() == Game::TutorialPrompt::Kicking();
}

// Accepts either forward stick input or real movement along the facing direction. Facing z, a
// velocity of (0, 0, 2) gives 2 and passes 0.1; (2, 0, 0) gives 0 and (0, 0, -2) gives -2, so side
// steps and retreat do not count.
bool TouchControlsRoot::HasPlayerStartedMovingForward() {
    const Game::Player* player = Game::Player::Instance().TryGet();
    const Game::PlayerMovement* movement = player ? player->Movement() : nullptr;
    if (!movement) return false;
    if (movement->RawInputDirection().z > ForwardInputThreshold) return true;
    const engine::Vec3 forward = player->GetTransform().Forward();
    return engine::Vec3::Dot(movement->MeasuredVelocity(), forward) > ForwardInputThreshold;
}

int32_t TouchControlsRoot::EnemyKickHitCount() {
    const Game::GameplayManager* manager = Game::GameplayManager::Instance().TryGet();
    return manager ? manager->EnemyKickHitCount() : 0;
}

// Puts the guide back to its first step, with only the forward prompt showing, and only in the
// melee level. It must run after binding, as it works on the prompt lists.
void TouchControlsRoot::ResetForwardPrompt() {
    _isWaitingToHideForwardPrompt = false;
    _forwardPromptHideTime = -1.0f;
    _hasShownEnemyWarningTutorial = false;
    _isEnemyWarningPaused = false;
    // Starts from the present state, so that the first frame does not take an inactive tutorial
    // for one that has just ended.
    _wasKickDoorTutorialActive = IsKickingTutorialActive();
    _wasKickButtonPressed = false;
    _enemyWarningShowTime = -1.0f;
    _isKickEnemyPromptActive = false;
    _hasCompletedKickEnemyPrompt = false;
    _stairsPromptHideTime = -1.0f;
    _kickEnemyPromptStartKickCount = -1;

    SetListVisible(_forwardPromptObjects, IsMeleeLevel());
    SetListVisible(_kickDoorPromptObjects, false);
    SetListVisible(_kickEnemyPromptObjects, false);
    SetListVisible(_stairsPromptObjects, false);
    SetListVisible(_noAmmoPromptObjects, false);
    SetVisible(_enemyWarningPanel, false);
}

// Finds the press by comparing the held state with that of the last frame. ConsumePressed would
// clear the latch of a button that the touch provider holds as well.
void TouchControlsRoot::HandleKickDoorTutorialAdvance() {
    const TouchActionButton* kick = _kickButton.TryGet();
    if (!IsMeleeLevel() || !kick) {
        _wasKickButtonPressed = false;
        return;
    }
    const bool held = kick->IsPressed();
    if (held && !_wasKickButtonPressed && IsKickingTutorialActive()) {
        TutorialManager::DismissPrompt(Game::TutorialPrompt::Kicking());
        // Sets the deadline only if none is pending and the warning has not been shown: a kick at
        // 10.0 s brings the warning at 11.0 s, and further kicks do not move it.
        if (!_hasShownEnemyWarningTutorial && _enemyWarningShowTime < 0.0f)
            _enemyWarningShowTime = engine::Time::UnscaledNow() + EnemyWarningDelay;
    }
    _wasKickButtonPressed = held;
}

void TouchControlsRoot::RefreshForwardPrompt() {
    engine::SceneObject* prompt = First(_forwardPromptObjects);
    if (!prompt) return;
    if (!IsMeleeLevel()) {
        // Outside the level the timer is dropped as well, so it cannot fire in a later visit.
        if (prompt->IsActiveFlag() || _isWaitingToHideForwardPrompt) {
            prompt->SetActive(false);
            _isWaitingToHideForwardPrompt = false;
            _forwardPromptHideTime = -1.0f;
        }
        return;
    }
    // Once hidden, the prompt stays hidden until ResetForwardPrompt shows it again.
    if (!prompt->IsActiveFlag()) return;
    const float now = engine::Time::UnscaledNow();
    // The first forward movement starts the countdown and stopping does not cancel it: movement at
    // 12.0 s hides the prompt at 14.0 s.
    if (!_isWaitingToHideForwardPrompt && HasPlayerStartedMovingForward()) {
        _isWaitingToHideForwardPrompt = true;
        _forwardPromptHideTime = now + ForwardPromptHideDelay;
    }
    if (_isWaitingToHideForwardPrompt && now >= _forwardPromptHideTime) {
        prompt->SetActive(false);
        _isWaitingToHideForwardPrompt = false;
        _forwardPromptHideTime = -1.0f;
    }
}

void TouchControlsRoot::RefreshKickDoorPrompt() {
    SetListVisible(_kickDoorPromptObjects, IsMeleeLevel() && IsKickingTutorialActive());
}

void TouchControlsRoot::RefreshEnemyWarningTutorial() {
    const bool kickingNow = IsKickingTutorialActive();
    if (!IsMeleeLevel()) {
        // Leaving the level must end the hold, or OnLateFrame would go on setting the time scale
        // to 0 elsewhere.
        if (_isEnemyWarningPaused) ResumeEnemyWarningTutorial();
        _enemyWarningShowTime = -1.0f;
        _wasKickButtonPressed = false;
    } else if (!_hasShownEnemyWarningTutorial) {
        const float now = engine::Time::UnscaledNow();
        // Covers a kicking line that ended without the kick press seen above. If that press has
        // already set a deadline, it is kept.
        if (_wasKickDoorTutorialActive && !kickingNow && _enemyWarningShowTime < 0.0f)
            _enemyWarningShowTime = now + EnemyWarningDelay;
        if (!_isEnemyWarningPaused && _enemyWarningShowTime >= 0.0f && now >= _enemyWarningShowTime) {
            _enemyWarningShowTime = -1.0f;
            ShowEnemyWarningTutorial();
        }
    }
    // Updated after the comparison and in every case, so that the next frame sees the change from
    // active to inactive just once.
    _wasKickDoorTutorialActive = kickingNow;
}

void TouchControlsRoot::ShowEnemyWarningTutorial() {
    // Set on showing and not on closing, so the warning comes up at most once between two resets
    // of the guide.
    _hasShownEnemyWarningTutorial = true;
    _isEnemyWarningPaused = true;
    SetVisible(_enemyWarningPanel, true);
}

void TouchControlsRoot::ResumeEnemyWarningTutorial() {
    _isEnemyWarningPaused = false;
    SetVisible(_enemyWarningPanel, false);
    if (_hasCompletedKickEnemyPrompt) return;
    _isKickEnemyPromptActive = true;
    // Takes the count as it stands now, so kicks landed before this moment do not complete the
    // step.
    _kickEnemyPromptStartKickCount = EnemyKickHitCount();
}

void TouchControlsRoot::RefreshKickEnemyPrompt() {
    engine::SceneObject* prompt = First(_kickEnemyPromptObjects);
    if (!prompt) return;
    if (!IsMeleeLevel()) {
        _isKickEnemyPromptActive = false;
        _kickEnemyPromptStartKickCount = -1;
        SetVisible(prompt, false);
        return;
    }
    SetVisible(prompt, _isKickEnemyPromptActive);
    // A start count of 3 is passed at 4. The step then ends for good until the next reset and
    // hands over to the stairs prompt, with a deadline 5 seconds away.
    if (!_isKickEnemyPromptActive || EnemyKickHitCount() <= _kickEnemyPromptStartKickCount) return;
    _isKickEnemyPromptActive = false;
    _hasCompletedKickEnemyPrompt = true;
    SetVisible(prompt, false);
    SetListVisible(_stairsPromptObjects, true);
    _stairsPromptHideTime = engine::Time::UnscaledNow() + StairsPromptDuration;
}

void TouchControlsRoot::RefreshStairsPrompt() {
    engine::SceneObject* prompt = First(_stairsPromptObjects);
    if (!prompt) return;
    if (IsMeleeLevel()) {
        // In the level the prompt stays as it is while no deadline is set or the deadline lies
        // ahead. Elsewhere it is hidden at once.
        if (_stairsPromptHideTime < 0.0f || engine::Time::UnscaledNow() < _stairsPromptHideTime) return;
    }
    SetVisible(prompt, false);
    _stairsPromptHideTime = -1.0f;
}

// Frames one prompt at a time. The warning's text comes first, then the lists in the order given,
// so the stairs prompt goes before the ammo reminder. A candidate without a UI rectangle is passed
// over, and with none left the frame is hidden.
void TouchControlsRoot::RefreshPromptFrame() {
    engine::RectTransform* frame = _promptFrame.TryGet();
    if (!frame) return;
    engine::RectTransform* prompt = nullptr;
    const engine::SceneObject* warning = _enemyWarningPanel.TryGet();
    if (warning && warning->IsActiveInTree()) prompt = _enemyWarningTextRect.TryGet();
    if (!prompt) {
        for (const PromptList* list : {&_stairsPromptObjects, &_noAmmoPromptObjects, &_kickEnemyPromptObjects,
                                       &_kickDoorPromptObjects, &_forwardPromptObjects}) {
            engine::SceneObject* object = First(*list);
            if (object && object->IsActiveInTree()) {
                prompt = dynamic_cast<engine::RectTransform*>(&object->GetTransform());
                if (prompt) break;
            }
        }
    }
    SetVisible(&frame->Owner(), prompt != nullptr);
    if (!prompt) return;
    frame->SetAnchorMin(prompt->AnchorMin());
    frame->SetAnchorMax(prompt->AnchorMax());
    frame->SetPivot(prompt->Pivot());
    frame->SetAnchoredPosition(prompt->AnchoredPosition());
    // The padding is the total for both sides: a prompt of 400 by 60 gives 540 by 96, which adds
    // 70 left and right and 18 above and below when the pivot is central.
    frame->SetSizeDelta(prompt->Size() + engine::Vec2{PromptFrameHorizontalPadding, PromptFrameVerticalPadding});
}

ENGINE_DESCRIBE(HeartSlot) {
    ENGINE_FIELD(BrightHeart);
    ENGINE_FIELD(DarkHeart);
}

// Describes only the continue handler; the references to controls are not listed, as they are
// found by name at run time.
ENGINE_DESCRIBE(TouchControlsRoot) { ENGINE_METHOD(ResumeEnemyWarningTutorial); }

}  // namespace Frontend
