#pragma once
// The splash scene "health" of mainland store editions: shows the rights holder and the
// registration number of the software, as the host reports them, then loads the next scene.
// A start-up hook makes the program pass through the splash once.
#include <string>

#include "platform/object/Object.h"
#include "platform/scene/SceneTypes.h"

namespace My::script {

class Health final : public engine::Behaviour {
    ENGINE_TYPE(Health, engine::Behaviour, "Game.My.script.Health");

public:
    static constexpr float kShowSeconds = 3.0f;

    // The panel, with the children "Agency" and "Software" carrying text labels.
    engine::Ref<engine::SceneObject> health;
    std::string NextScene;

    // After the first scene loaded: loads "health" unless that is the first scene.
    static void Initialize();
    // Loads the next scene directly.
    void DownHealth();

protected:
    void OnFirstFrame() override;
};

}  // namespace My::script
