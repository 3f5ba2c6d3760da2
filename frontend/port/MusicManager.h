#pragma once
// The sound on/off switch: the stored "music" key sets the output volume and the icons.
#include <cstdint>

#include "platform/object/Object.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class MusicManager final : public engine::Behaviour {
    ENGINE_TYPE(MusicManager, engine::Behaviour, "Game.MusicManager");

public:
    engine::Ref<engine::SceneObject> music_on;
    engine::Ref<engine::SceneObject> music_off;

    void setMusic(int32_t num);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Frontend
