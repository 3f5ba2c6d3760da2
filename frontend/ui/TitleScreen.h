#pragma once
// The title screen: applies the stored settings when it starts and leads to the world map.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Frontend {

class TitleScreen final : public engine::Behaviour {
    ENGINE_TYPE(TitleScreen, engine::Behaviour, "Game.TitleScreen");

public:
    // Bound to the start button: the world map, unless the console is open.
    void OnClick_Start();

    engine::Ref<SoundManager::EffectSoundBank> _gameStartSound;
    engine::AudioMixer _mixer;

protected:
    // Applies the stored quality and resolution (once per run) and the stored volumes, and
    // tells the host app that the title screen is up.
    void OnFirstFrame() override;
};

}  // namespace Frontend
