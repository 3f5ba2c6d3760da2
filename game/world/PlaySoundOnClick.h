#pragma once
// A button click sound: each click of the first button on the object or below it plays the
// sound in 2D, kept alive across a scene change.
#include "platform/scene/Signal.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class PlaySoundOnClick final : public engine::Behaviour {
    ENGINE_TYPE(PlaySoundOnClick, engine::Behaviour, "Game.PlaySoundOnClick");

public:
    engine::Ref<SoundManager::EffectSoundBank> _sound;

protected:
    void OnCreate() override;

private:
    void OnClicked();
};

}  // namespace Game
