/*
 * Reads the active scene's name at creation, then replaces it on each SceneLoaded signal until the
 * component is destroyed.
 */
#include "frontend/port/CTRLUI.h"

#include "game/state/GameState.h"
#include "platform/core/Log.h"

namespace Frontend {

void CTRLUI::OnCreate() {
    currentSceneName = engine::SceneManager::ActiveScene().Name();
    engine::SceneManager::SceneLoaded().Connect(engine::Ref<CTRLUI>(this), &CTRLUI::OnSceneLoaded);
}

void CTRLUI::OnDestroyed() {
    // Must name the same target and method as the Connect call in OnCreate.
    engine::SceneManager::SceneLoaded().Disconnect(engine::Ref<CTRLUI>(this), &CTRLUI::OnSceneLoaded);
}

// The load mode is ignored, so a signalled load of either kind replaces the name.
void CTRLUI::OnSceneLoaded(engine::Scene scene, engine::LoadMode) {
    currentSceneName = scene.Name();
    engine::Log::Info("当前场景: " + currentSceneName);
}

void CTRLUI::GoHome() {
    // A direct load would keep a paused game paused on the title screen.
    Game::GameState::ClearPausedFlag();
    engine::SceneManager::Load("Title Screen");
}

ENGINE_DESCRIBE(CTRLUI) {
    ENGINE_FIELD(currentSceneName);
    ENGINE_METHOD(GoHome);
}

}  // namespace Frontend
