#pragma once
// Tracks the loaded scene's name and offers a home action straight to the title screen.
#include <string>
#include <string_view>

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class CTRLUI final : public engine::Behaviour {
    ENGINE_TYPE(CTRLUI, engine::Behaviour, "Game.CTRLUI");

public:
    std::string currentSceneName;

    // Unpauses the game and loads "Title Screen" directly, outside the scene flow.
    void GoHome();
    const std::string& GetCurrentSceneName() const noexcept { return currentSceneName; }
    void OnSceneChanged(std::string_view) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadMode mode);
};

}  // namespace Frontend
