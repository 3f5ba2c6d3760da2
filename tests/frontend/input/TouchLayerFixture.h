#pragma once
// The touch layer on a small game: the update pump and the scene flow running, an 800 x 600
// screen, a build list of empty menu scenes and of levels whose data holds a player input,
// and the "Ctrl" canvas built in code with every named control, dialog, heart and prompt.
// The player, when a test needs one, is the player fixture's real one. Frames are 1/64 s.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/engine/Runtime.h"
#include "frontend/input/TouchControlsRoot.h"
#include "frontend/port/Constant.h"
#include "game/state/GameSettings.h"
#include "game/state/GameState.h"
#include "platform/addons/OnScreenJoystick.h"
#include "platform/assets/Assets.h"
#include "platform/core/App.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/platform/ui/UiFixture.h"

namespace touch_test {

using Frontend::TouchActionButton;
using Frontend::TouchControlsRoot;

// A scene whose data holds a player input: a player scene for the layer.
inline std::string PlayerScene() {
    return R"({"objects":[{"id":1,"name":"Player Input","components":[{"id":2,"type":"Game.PlayerInput"}]}]})";
}

class TouchLayerFixture : public rig_test::PlayerWorldFixture {
protected:
    explicit TouchLayerFixture(std::string scene = "Title Screen") : PlayerWorldFixture(std::move(scene)) {}

    void SetUp() override {
        PlayerWorldFixture::SetUp();
        Frontend::Constant::ResetForTests();
        engine::RegisterUiTypes();
        engine::RegisterAssetTypes();
        engine::Screen::SetSize(800, 600);
        engine::EventSystem::Install();
        std::vector<engine::BuildListEntry> list;
        auto add = [&list](const char* name, const std::string& data) {
            const std::string path = std::string("Scenes/") + name + ".scene";
            engine::Assets::AddFile(path, data);
            list.push_back({name, path});
        };
        const std::string empty = R"({"objects":[]})";
        add("Title Screen", empty);
        add("World Map", empty);
        add("Melee Level", PlayerScene());
        add("Gun Level", PlayerScene());
        add("Extras", empty);
        add("Ctrl Scene", R"({"objects":[{"id":1,"name":"Ctrl","rect":{},"components":[{"id":2,"type":"Engine.Canvas"}]},)"
                          R"({"id":3,"name":"Panel","parent":1,"rect":{}}]})");
        engine::SceneManager::SetBuildList(list);
        Framework::Runtime::Initialize();
        Game::GameState::RuntimeInitializeOnLoad();
        engine::SceneObject::Create("Constant").Add<Frontend::Constant>();
    }
    void TearDown() override {
        PlayerWorldFixture::TearDown();
        Frontend::Constant::ResetForTests();
        engine::App::ResetForTests();
    }

    static engine::RectTransform& Rect(engine::Transform& parent, const std::string& name,
                                       const engine::uitest::RectPlan& plan = {}) {
        return engine::uitest::MakeRect(parent, name, plan);
    }
    static engine::Text& Label(engine::Transform& parent, const std::string& name,
                               const engine::uitest::RectPlan& plan = {}) {
        return Rect(parent, name, plan).Owner().Add<engine::Text>();
    }

    // The layer's canvas with its controls; with `withPanel` false, only the canvas.
    engine::SceneObject& MakeCtrl(bool withPanel = true) {
        engine::SceneObject& ctrl = engine::SceneObject::Create("Ctrl");
        ctrl.Add<engine::RectTransform>();
        ctrl.Add<engine::Canvas>().SetRenderMode(engine::Canvas::kOverlay);
        ctrl_ = &ctrl;
        if (!withPanel) return ctrl;
        engine::Transform& root = ctrl.GetTransform();
        engine::Transform& panel = Rect(root, "Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        Rect(panel, "Joystick").Owner().Add<engine::OnScreenJoystick>();
        engine::Transform& buttons = Rect(panel, "Buttons");
        for (const char* name : {"ShootButton", "ShootButton (1)", "KickButton", "RightButton", "JumpButton",
                                 "InteractButton", "FullHealth", "ThrowButton", "PauseButton", "back"})
            Rect(buttons, name);
        engine::Transform& dialog = Rect(root, "isBack");
        Rect(dialog, "Button");
        Rect(dialog, "Button (1)");
        engine::Transform& revive = Rect(root, "isRefrePanel");
        Rect(revive, "refre");
        Rect(revive, "Cancel");
        engine::Transform& health = Rect(root, "health");
        for (int i = 0; i < 3; ++i) {
            engine::Transform& slot = Rect(health, "Heart " + std::to_string(i));
            Rect(slot, "Image (1)");
            Rect(slot, "Image");
        }
        Label(panel, "前进", {.anchored = {0, -200}, .size = {300, 40}}).SetText("forward");
        Label(panel, "按踢击踹开门", {.anchored = {0, -150}, .size = {320, 40}});
        Label(panel, "tu4", {.anchored = {0, -100}, .size = {340, 40}});
        Label(panel, "tu5", {.anchored = {0, -50}, .size = {360, 40}});
        Label(panel, "没子弹提醒", {.anchored = {0, 0}, .size = {200, 40}}).SetText("no bullets");
        Rect(panel, "底框").Owner().Add<engine::Image>().SetPreserveAspect(true);
        engine::Transform& warning = Rect(panel, "TU3");
        Label(warning, "tu3", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchored = {0, -20},
                               .size = {400, 120}});
        Rect(warning, "continue").Owner().Add<engine::Button>();
        return ctrl;
    }
    // The player on a floor, with its input handling when asked.
    rig_test::PlayerParts MakeStandingPlayer(bool withInput = false) {
        Floor();
        return MakePlayer({}, withInput);
    }
    // Gives the canvas its root the way the start-up hook does.
    TouchControlsRoot& Start() {
        Frontend::TouchControlsBootstrap::Initialize();
        TouchControlsRoot* root = ctrl_ ? ctrl_->Get<TouchControlsRoot>() : nullptr;
        EXPECT_NE(root, nullptr);
        return *root;
    }

    // The first object of that name below the layer's canvas.
    engine::SceneObject& Part(std::string_view name) const {
        engine::Transform* t = TouchControlsRoot::FindTransform(ctrl_->GetTransform(), name);
        if (!t) throw std::runtime_error("no part " + std::string(name));
        return t->Owner();
    }
    TouchActionButton& Button(std::string_view name) const {
        TouchActionButton* button = Part(name).Get<TouchActionButton>();
        if (!button) throw std::runtime_error("no touch button on " + std::string(name));
        return *button;
    }
    bool Shown(std::string_view name) const { return Part(name).IsActiveInTree(); }
    static void Press(TouchActionButton& button) {
        engine::PointerEventData data;
        button.OnPointerDown(data);
    }
    static void Release(TouchActionButton& button) {
        engine::PointerEventData data;
        button.OnPointerUp(data);
    }
    // Presses and releases between two frames.
    static void Tap(TouchActionButton& button) {
        Press(button);
        Release(button);
    }

    std::string ActiveScene() const { return engine::SceneManager::ActiveScene().Name(); }
    // Changes scene through the scene flow and waits until the change is over.
    void ChangeScene(const char* scene) {
        Game::GameState::ChangeScene(scene, std::nullopt);
        for (int i = 0; i < 400 && Game::GameState::IsChangingScene(); ++i) Frames(1);
        EXPECT_FALSE(Game::GameState::IsChangingScene());
        EXPECT_EQ(ActiveScene(), scene);
    }
    void Load(const char* scene, engine::LoadMode mode = engine::LoadMode::Single) {
        ASSERT_TRUE(engine::SceneManager::Load(scene, mode));
        Frames(1);
    }

    engine::SceneObject* ctrl_ = nullptr;
};

}  // namespace touch_test
